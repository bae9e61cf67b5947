#include "platform/CerrojoArchivo.h"

#include "platform/ErrorSistema.h"
#include "platform/NodoArchivo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

struct flock cerrojo(short tipo, CerrojoArchivo::Tramo tramo)
{
    struct flock c {};
    c.l_type = tipo;
    c.l_whence = SEEK_SET;
    c.l_start = tramo.inicio;
    c.l_len = tramo.largo;
    return c;
}

short tipoDe(CerrojoArchivo::Modo modo)
{
    return modo == CerrojoArchivo::Modo::Exclusivo ? F_WRLCK : F_RDLCK;
}

std::runtime_error fallo(const char* que, const QString& ruta)
{
    return std::runtime_error(QStringLiteral("%1 %2: %3")
                                  .arg(QLatin1String(que), ruta, ErrorSistema::texto(errno))
                                  .toStdString());
}

} // namespace

bool CerrojoArchivo::bloquea(int descriptor, Modo modo, Tramo tramo)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    return ::fcntl(descriptor, F_OFD_SETLK, &c) == 0;
}

bool CerrojoArchivo::esperaYBloquea(int descriptor, Modo modo, Tramo tramo)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    int rc;
    while ((rc = ::fcntl(descriptor, F_OFD_SETLKW, &c)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

bool CerrojoArchivo::ocupado(int descriptor, Modo modo, Tramo tramo)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    return ::fcntl(descriptor, F_OFD_GETLK, &c) == 0 && c.l_type != F_UNLCK;
}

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
        if (!bloquea(fd, modo, {})) {
            const int causa = errno;
            ::close(fd);
            if (causa == EAGAIN || causa == EACCES)
                return nullptr;
            errno = causa;
            throw fallo("No se puede bloquear", ruta);
        }
        // The holder before us may have removed the file between our open
        // and our lock: then we hold a lock on a file nobody will find.
        if (NodoArchivo::llevaA(ruta, fd))
            return std::unique_ptr<CerrojoArchivo>(new CerrojoArchivo(ruta, fd, modo));
        ::close(fd);
    }
}

bool CerrojoArchivo::ocupado(const QString& ruta, Modo modo)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // no file: nobody holds it
    const bool hay = ocupado(fd, modo, {});
    ::close(fd);
    return hay;
}
