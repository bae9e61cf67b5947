#!/usr/bin/env bash
# The set-up command, run by an ordinary user where there is no sudo (a
# Debian installed with a root password has none). With packages missing it
# installs nothing: it names them and the one command, su -c '...', that
# installs them as root, and ends with a failure; that command installs
# exactly those packages. With none missing it needs no root, and ends with
# success. dpkg-query and apt-get are stood in for, and the PATH holds no
# sudo. Run as root, the ordinary user is nobody.
#   tst_dependencias_sin_sudo.sh DEPS.SH
set -euo pipefail
source "$(dirname "$0")/comun.sh"
nueva_prueba
trap recoge EXIT
chmod 755 "$trabajo"

# The script and its stand-ins, where every user finds them; the PATH is
# the stand-ins' folder alone.
cp "$1" "$trabajo/deps.sh"
mkdir "$trabajo/bin"
cat >"$trabajo/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
# The package is the last argument: installed unless FALTAN names it.
paquete=${!#}
if [[ " $FALTAN " == *" $paquete "* ]]; then
  echo "dpkg-query: no packages found matching $paquete" >&2
  exit 1
fi
printf 'install ok installed'
EOF
cat >"$trabajo/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$REGISTRO"
EOF
for herramienta in bash env id; do
  ln -s "$(command -v "$herramienta")" "$trabajo/bin/$herramienta"
done
chmod 755 "$trabajo/bin" "$trabajo/deps.sh" "$trabajo/bin/dpkg-query" "$trabajo/bin/apt-get"
[ ! -e "$trabajo/bin/sudo" ] || falla "The stand-ins' folder holds a sudo."
registro="$trabajo/registro"

usuario=()
if [ "$(id -u)" -eq 0 ]; then
  usuario=(runuser -u nobody --)
else
  echo "Not root: the script runs as $(id -un)."
fi

# The packages apt-get was told to install, sorted, one line: the words
# after "install" that are not options.
instalados() {
  local linea palabra lista=()
  while read -r linea; do
    [[ $linea =~ (^|\ )install\ (.*)$ ]] || continue
    for palabra in ${BASH_REMATCH[2]}; do
      [[ $palabra == -* ]] || lista+=("$palabra")
    done
  done <"$registro"
  printf '%s\n' "${lista[@]}" | sort | tr '\n' ' '
}

fallos=0
# name | packages missing | status (0, or "fallo" for any failure)
caso() {
  local nombre=$1 faltan=$2 estado=$3 salida obtenido=0 orden= lineas esperados
  : >"$registro"
  chmod 666 "$registro"
  salida=$("${usuario[@]}" env -i PATH="$trabajo/bin" FALTAN="$faltan" REGISTRO="$registro" \
    "$trabajo/deps.sh" 2>&1) || obtenido=$?
  local problemas=()
  if [ "$estado" = 0 ]; then
    [ "$obtenido" = 0 ] || problemas+=("ended with $obtenido, not 0")
    [ ! -s "$registro" ] || problemas+=("ran apt-get: $(tr '\n' ';' <"$registro")")
  else
    [ "$obtenido" != 0 ] || problemas+=("ended with success")
    [ ! -s "$registro" ] || problemas+=("ran apt-get itself: $(tr '\n' ';' <"$registro")")
    lineas=$(grep -c "su -c '" <<<"$salida" || true)
    [ "$lineas" = 1 ] || problemas+=("gave $lineas su -c commands, not one")
    [[ $salida =~ su\ -c\ \'([^\']*)\' ]] && orden=${BASH_REMATCH[1]}
    # The command, run as it is given, installs exactly the missing ones.
    if [ -n "$orden" ]; then
      : >"$registro"
      env -i PATH="$trabajo/bin" REGISTRO="$registro" bash -c "$orden" ||
        problemas+=("its command failed: $orden")
      esperados=$(printf '%s\n' $faltan | sort | tr '\n' ' ')
      [ "$(instalados)" = "$esperados" ] ||
        problemas+=("its command installs '$(instalados)', not '$esperados'")
      grep -qx update "$registro" || problemas+=("its command does not update the package lists")
    fi
  fi
  if [ ${#problemas[@]} -gt 0 ]; then
    echo "$nombre: $(printf '%s; ' "${problemas[@]}")it said:" >&2
    sed 's/^/  /' <<<"$salida" >&2
    fallos=$((fallos + 1))
  fi
}

caso faltan_dos "xserver-xephyr openbox" fallo
caso falta_uno "libqt6sql6-sqlite" fallo
caso ninguno "" 0
[ $fallos -eq 0 ] || falla "$fallos of 3 cases failed."
