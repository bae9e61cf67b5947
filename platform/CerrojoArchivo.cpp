#include "platform/CerrojoArchivo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct flock cerrojoEntero(CerrojoArchivo::Modo modo)
{
    struct flock cerrojo {};
    cerrojo.l_type = modo == CerrojoArchivo::Modo::Exclusivo ? F_WRLCK : F_RDLCK;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = 0;
    cerrojo.l_len = 0; // the whole file
    return cerrojo;
}

std::runtime_error fallo(const char* que, const QString& ruta)
{
    return std::runtime_error(std::string(que) + " " + QFile::encodeName(ruta).toStdString() + ": "
                              + std::strerror(errno));
}

} // namespace

CerrojoArchivo::CerrojoArchivo(QString ruta, int descriptor, Modo modo)
    : rutaArchivo(std::move(ruta))
    , descriptor(descriptor)
    , modo(modo)
{
}

CerrojoArchivo::~CerrojoArchivo()
{
    // Remove the file while still holding the lock, so that nobody can lock
    // a file that is about to vanish; `toma` checks for that case anyway.
    if (modo == Modo::Exclusivo)
        ::unlink(QFile::encodeName(rutaArchivo).constData());
    ::close(descriptor);
}

std::unique_ptr<CerrojoArchivo> CerrojoArchivo::toma(const QString& ruta, Modo modo)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    for (;;) {
        const int fd = ::open(nativa.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            throw fallo("No se puede abrir", ruta);
        struct flock cerrojo = cerrojoEntero(modo);
        if (::fcntl(fd, F_OFD_SETLK, &cerrojo) != 0) {
            const int causa = errno;
            ::close(fd);
            if (causa == EAGAIN || causa == EACCES)
                return nullptr;
            errno = causa;
            throw fallo("No se puede bloquear", ruta);
        }
        // The holder before us may have removed the file between our open
        // and our lock: then we hold a lock on a file nobody will find.
        struct stat abierto {};
        struct stat enRuta {};
        if (::fstat(fd, &abierto) == 0 && ::stat(nativa.constData(), &enRuta) == 0
            && abierto.st_dev == enRuta.st_dev && abierto.st_ino == enRuta.st_ino)
            return std::unique_ptr<CerrojoArchivo>(new CerrojoArchivo(ruta, fd, modo));
        ::close(fd);
    }
}

bool CerrojoArchivo::ocupado(const QString& ruta, Modo modo)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // no file: nobody holds it
    struct flock cerrojo = cerrojoEntero(modo);
    const bool hay = ::fcntl(fd, F_OFD_GETLK, &cerrojo) == 0 && cerrojo.l_type != F_UNLCK;
    ::close(fd);
    return hay;
}
