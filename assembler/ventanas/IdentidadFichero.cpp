/*
 * Takes a path's file identity with `stat`, following symbolic links, and compares a stored
 * identity with the file that stands at a path now; a path that is empty or cannot be read gives
 * an identity that does not exist.
 */
#include "assembler/ventanas/IdentidadFichero.h"

#include <QFile>

#include <sys/stat.h>

IdentidadFichero IdentidadFichero::de(const QString& ruta)
{
    IdentidadFichero f;
    struct stat datos {};
    // Through a symbolic link: the file a save would replace.
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return f;
    f.hay = true;
    f.dispositivo = datos.st_dev;
    f.nodo = datos.st_ino;
    f.tamano = datos.st_size;
    f.segundos = datos.st_mtim.tv_sec;
    f.nanosegundos = datos.st_mtim.tv_nsec;
    return f;
}

bool IdentidadFichero::otroEn(const QString& ruta) const
{
    const IdentidadFichero ahora = de(ruta);
    // A missing file never counts as another, so the result is false then.
    return ahora.existe() && ahora != *this;
}
