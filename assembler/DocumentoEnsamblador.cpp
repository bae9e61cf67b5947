/*
 * Holds the state of the open program and sends saving and opening through `FicheroEnsamblador`.
 * `escribe` writes into the program's folder and changes nothing. `guarda` and `guardaComo` change
 * the name, the folder or the modified mark only after a write succeeds. `abre` reads into a copy
 * of the content and commits the copy, the folder and the name only when the file is read whole.
 */
#include "assembler/DocumentoEnsamblador.h"

#include "assembler/FicheroEnsamblador.h"

#include <QDir>

const QString DocumentoEnsamblador::sinTitulo = QStringLiteral("Sin Título.ass");

QString DocumentoEnsamblador::titulo() const
{
    // The section up to the first dot is used, so "prog.v2.ass" shows as "prog".
    return QStringLiteral("Ensamblador de Vescora [%1]").arg(programaEnsamblador.section(u'.', 0, 0));
}

QString DocumentoEnsamblador::ruta(const QString& nombre) const
{
    return QDir(carpeta).filePath(nombre);
}

bool DocumentoEnsamblador::escribe(const QString& nombre, QString& error, EscrituraArchivo::Modo modo) const
{
    return FicheroEnsamblador::escribe(ruta(nombre), contenido, error, modo);
}

bool DocumentoEnsamblador::guarda(const QString& nombre, bool adoptar, QString& error)
{
    if (!escribe(nombre, error))
        return false;
    if (adoptar) {
        programaEnsamblador = nombre;
        textoModificado = false;
    }
    return true;
}

bool DocumentoEnsamblador::guardaComo(const QString& carpetaNueva, const QString& nombre, QString& error)
{
    // The file is written into the new folder directly, and `carpeta` changes only once that write
    // has succeeded.
    if (!FicheroEnsamblador::escribe(QDir(carpetaNueva).filePath(nombre), contenido, error))
        return false;
    carpeta = carpetaNueva;
    programaEnsamblador = nombre;
    textoModificado = false;
    return true;
}

DocumentoEnsamblador::Apertura DocumentoEnsamblador::abre(const QString& carpetaFichero, const QString& nombre)
{
    Apertura a;
    // Reading into a copy leaves `contenido` untouched on failure. The current base is passed on
    // for files that carry no base line.
    ContenidoEnsamblador leido = contenido;
    QString error;
    switch (FicheroEnsamblador::lee(QDir(carpetaFichero).filePath(nombre), contenido.numeracion, leido, error)) {
    case FicheroEnsamblador::Lectura::Leido:
        contenido = leido;
        carpeta = carpetaFichero;
        programaEnsamblador = nombre;
        textoModificado = false;
        // A default `Apertura` already reports `Abierto`.
        return a;
    case FicheroEnsamblador::Lectura::Incompatible:
        a.resultado = Apertura::Resultado::Incompatible;
        a.titulo = QStringLiteral("Atención");
        break;
    case FicheroEnsamblador::Lectura::Fallo:
        a.resultado = Apertura::Resultado::Fallo;
        a.titulo = QStringLiteral("Error en la Apertura");
        break;
    }
    // Both kinds of failure show the reader's own message.
    a.mensaje = error;
    return a;
}
