#include "platform/EscrituraArchivo.h"

#include "platform/ArchivoProvisional.h"
#include "platform/ErrorSistema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString mensaje(const char* accion, const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede %1 el archivo %2: %3")
        .arg(QLatin1String(accion), ruta, ErrorSistema::textoPara(codigo, ruta));
}

/// Writes every byte; a short write goes on where it stopped, so the next
/// call gives the reason it stopped. False with errno set on failure.
bool escribeTodo(int descriptor, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(descriptor, p, size_t(std::min<qint64>(resta, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

/// Syncs and closes; false with errno set when either fails. The
/// descriptor is closed in every case.
bool terminaArchivo(int descriptor)
{
    if (::fsync(descriptor) != 0) {
        const int codigo = errno;
        ::close(descriptor);
        errno = codigo;
        return false;
    }
    return ::close(descriptor) == 0 || errno == EINTR;
}

/// Syncs the folder that holds a file, so that its new name is on the disk
/// too. A folder that cannot be synced does not undo the write.
void sincronizaCarpeta(const QString& ruta)
{
    QString motivo;
    EscrituraArchivo::sincroniza(QFileInfo(ruta).absolutePath(), motivo);
}

bool escribeNuevo(const QString& ruta, const QByteArray& bytes, QString& error)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int descriptor = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = mensaje("crear", ruta, errno);
        return false;
    }
    if (!escribeTodo(descriptor, bytes)) {
        const int codigo = errno;
        ::close(descriptor);
        ::unlink(nombre.constData());
        error = mensaje("escribir", ruta, codigo);
        return false;
    }
    if (!terminaArchivo(descriptor)) {
        const int codigo = errno;
        ::unlink(nombre.constData());
        error = mensaje("escribir", ruta, codigo);
        return false;
    }
    sincronizaCarpeta(ruta);
    return true;
}

bool sustituye(const QString& ruta, const QByteArray& bytes, QString& error)
{
    const QString final = ArchivoProvisional::destinoFinal(ruta);
    const QByteArray destino = QFile::encodeName(final);
    struct stat viejo;
    const bool existe = ::stat(destino.constData(), &viejo) == 0;
    if (existe && S_ISDIR(viejo.st_mode)) {
        error = mensaje("crear", ruta, EISDIR);
        return false;
    }
    // A file the user may not write is not replaced behind his back.
    if (existe && ::access(destino.constData(), W_OK) != 0) {
        error = mensaje("escribir", ruta, errno);
        return false;
    }

    const auto nuevo = ArchivoProvisional::crea(final);
    if (!nuevo) {
        error = mensaje("crear", ruta, errno);
        return false;
    }
    // The new file keeps the permissions of the one it replaces. Failing,
    // the new file goes when `nuevo` does.
    if (!escribeTodo(nuevo->descriptor(), bytes)
        || !nuevo->termina(existe ? viejo.st_mode & 07777 : ArchivoProvisional::permisosNuevos())
        || !nuevo->coloca(true)) {
        error = mensaje("escribir", ruta, errno);
        return false;
    }
    return true;
}

} // namespace

bool EscrituraArchivo::escribe(const QString& ruta, const QByteArray& bytes, QString& error, Modo modo)
{
    return modo == Modo::Nuevo ? escribeNuevo(ruta, bytes, error) : sustituye(ruta, bytes, error);
}

bool EscrituraArchivo::sincroniza(const QString& ruta, QString& motivo)
{
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    const bool bien = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (!bien)
        motivo = ErrorSistema::texto(errno);
    if (descriptor >= 0)
        ::close(descriptor);
    return bien;
}
