/*
 * Builds NodoArchivo values from stat, lstat, fstatat and fstat results, keeping only device and
 * inode. The llevaA overloads compare the node of an open descriptor with that of a name whose
 * last symbolic link is not followed, so a name replaced by another file or by a link after
 * opening compares unequal.
 */
#include "platform/NodoArchivo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

NodoArchivo nodoDe(const struct stat& info)
{
    return NodoArchivo{info.st_dev, info.st_ino};
}

} // namespace

std::optional<NodoArchivo> NodoArchivo::deRuta(const QString& ruta, bool sigueEnlaces)
{
    struct stat info {};
    const QByteArray nativa = QFile::encodeName(ruta);
    if ((sigueEnlaces ? ::stat(nativa.constData(), &info) : ::lstat(nativa.constData(), &info)) != 0)
        return std::nullopt;
    return nodoDe(info);
}

std::optional<NodoArchivo> NodoArchivo::en(int carpeta, const QByteArray& nombre)
{
    struct stat info {};
    if (::fstatat(carpeta, nombre.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return nodoDe(info);
}

std::optional<NodoArchivo> NodoArchivo::deDescriptor(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return std::nullopt;
    return nodoDe(info);
}

bool NodoArchivo::llevaA(const QString& ruta, int descriptor)
{
    const auto abierto = deDescriptor(descriptor);
    // A failed fstat gives false before the name is looked at; a name that cannot be found gives
    // none, which never equals a found node.
    return abierto && deRuta(ruta, false) == abierto;
}

bool NodoArchivo::llevaA(int carpeta, const QByteArray& nombre, int descriptor)
{
    const auto abierto = deDescriptor(descriptor);
    return abierto && en(carpeta, nombre) == abierto;
}
