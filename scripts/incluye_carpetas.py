#!/usr/bin/env python3
"""Makes every project include name its folder from the repository root.

    #include "Ejecutor.h"          ->  #include "core/Ejecutor.h"
    #include "../core/Maquina.h"   ->  #include "core/Maquina.h"

The repository root is the only include directory of the project's own
headers (no folder adds its own), so an include by bare name finds only a
header beside the including file; the rewritten lines build from anywhere.
Only includes in quotes that name a file of the repository change; generated
files (*.moc, ui_*.h) and system headers stay as they are. A bare name is
looked up first beside the including file, then among all headers of the
repository; a name that more than one header carries is reported and left
alone. The order of the lines does not change.

Usage: scripts/incluye_carpetas.py [--comprueba] [repository]
  --comprueba  changes nothing; lists what would change and fails when
               anything would (for a check after merging other work).
  --help       shows this text. Any other option changes nothing and fails.
"""

import os
import re
import sys

CARPETAS_EXCLUIDAS = {".git", "build"}
EXTENSIONES = (".h", ".cpp")
INCLUDE = re.compile(r'^(\s*#\s*include\s+")([^"]+)(".*)$')


def archivos(raiz):
    for carpeta, subcarpetas, nombres in os.walk(raiz):
        subcarpetas[:] = sorted(d for d in subcarpetas
                                if d not in CARPETAS_EXCLUIDAS and not d.startswith("build"))
        for nombre in sorted(nombres):
            if nombre.endswith(EXTENSIONES):
                yield os.path.relpath(os.path.join(carpeta, nombre), raiz)


def resuelve(raiz, incluyente, nombre, por_nombre):
    """The root-relative path that `nombre` names from `incluyente`, or None."""
    carpeta = os.path.dirname(incluyente)
    junto = os.path.normpath(os.path.join(carpeta, nombre))
    if os.path.isfile(os.path.join(raiz, junto)) and not junto.startswith(".."):
        return junto
    if "/" in nombre and os.path.isfile(os.path.join(raiz, nombre)):
        return os.path.normpath(nombre)
    if "/" not in nombre:
        candidatos = por_nombre.get(nombre, [])
        if len(candidatos) == 1:
            return candidatos[0]
        if len(candidatos) > 1:
            raise LookupError(f"{incluyente}: \"{nombre}\" could be any of {', '.join(candidatos)}")
    return None


def main(argv):
    if "--help" in argv or "-h" in argv:
        print(__doc__.strip())
        return 0
    # An option mistyped must not start a rewrite the user did not ask for.
    desconocidas = [a for a in argv if a.startswith("-") and a != "--comprueba"]
    if desconocidas:
        print(f"unknown option {desconocidas[0]}\n\n{__doc__.strip()}", file=sys.stderr)
        return 2
    comprueba = "--comprueba" in argv
    args = [a for a in argv if not a.startswith("--")]
    raiz = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))

    todos = list(archivos(raiz))
    por_nombre = {}
    for ruta in todos:
        if ruta.endswith(".h"):
            por_nombre.setdefault(os.path.basename(ruta), []).append(ruta)

    cambiados = 0
    dudas = []
    for ruta in todos:
        completa = os.path.join(raiz, ruta)
        with open(completa, encoding="utf-8") as f:
            lineas = f.read().split("\n")
        nuevas = []
        for linea in lineas:
            m = INCLUDE.match(linea)
            if m:
                try:
                    destino = resuelve(raiz, ruta, m.group(2), por_nombre)
                except LookupError as e:
                    dudas.append(str(e))
                    destino = None
                if destino and destino.replace(os.sep, "/") != m.group(2):
                    linea = m.group(1) + destino.replace(os.sep, "/") + m.group(3)
            nuevas.append(linea)
        if nuevas != lineas:
            cambiados += 1
            if comprueba:
                print(ruta)
            else:
                with open(completa, "w", encoding="utf-8") as f:
                    f.write("\n".join(nuevas))
    for d in dudas:
        print("ambiguous:", d, file=sys.stderr)
    if comprueba:
        return 1 if cambiados or dudas else 0
    print(f"{cambiados} files rewritten")
    return 1 if dudas else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
