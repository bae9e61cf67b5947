/*
 * Takes a write lock, without waiting, on the 512 bytes from offset 2^30 of an image file, as an
 * open-file-description lock on a descriptor that the object owns and closes when destroyed. toma
 * opens the path without following links and sorts each failure into missing, in use or another
 * error. tomaEn locks a descriptor the caller already holds. sigueEn tells whether the path still
 * names the inode that is held.
 */
#include "core/CerrojoImagen.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The bytes SQLite locks in a database file: the pending byte, the reserved
/// byte and the 510 shared bytes that follow, from offset 2^30.
constexpr off_t inicioBytesSqlite = 0x40000000;
constexpr off_t largoBytesSqlite = 512;

} // namespace

CerrojoImagen::CerrojoImagen(int descriptor)
    : fd(descriptor)
{
}

CerrojoImagen::~CerrojoImagen()
{
    ::close(fd);
}

bool CerrojoImagen::tomaEn(int descriptor)
{
    struct flock cerrojo {};
    cerrojo.l_type = F_WRLCK;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = inicioBytesSqlite;
    cerrojo.l_len = largoBytesSqlite;
    // F_OFD_SETLK fails at once instead of waiting, so a conflicting lock shows up as an error
    // here rather than a hang.
    return ::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0;
}

std::unique_ptr<CerrojoImagen> CerrojoImagen::toma(const QString& ruta, Estado& estado, int& codigo)
{
    codigo = 0;
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        codigo = errno;
        estado = codigo == ENOENT ? Estado::Falta : Estado::Fallo;
        return nullptr;
    }
    if (!tomaEn(descriptor)) {
        codigo = errno;
        ::close(descriptor);
        // A conflicting lock gives EAGAIN or EACCES, depending on the system; any other errno is a
        // plain failure with its code kept.
        estado = codigo == EAGAIN || codigo == EACCES ? Estado::EnUso : Estado::Fallo;
        return nullptr;
    }
    estado = Estado::Tomado;
    return std::unique_ptr<CerrojoImagen>(new CerrojoImagen(descriptor));
}

bool CerrojoImagen::sigueEn(const QString& ruta) const
{
    struct stat abierto {};
    struct stat enRuta {};
    // lstat does not follow a link, so a symbolic link now standing at the path counts as another
    // file and the answer is false.
    return ::fstat(fd, &abierto) == 0 && ::lstat(QFile::encodeName(ruta).constData(), &enRuta) == 0
           && abierto.st_dev == enRuta.st_dev && abierto.st_ino == enRuta.st_ino;
}
