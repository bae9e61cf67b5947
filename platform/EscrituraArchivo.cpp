#include "platform/EscrituraArchivo.h"

#include "platform/ArchivoProvisional.h"
#include "platform/ErrorSistema.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString mensaje(const char* accion, const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede %1 el archivo %2: %3")
        .arg(QLatin1String(accion), ruta, ErrorSistema::textoPara(codigo, ruta));
}

} // namespace

bool EscrituraArchivo::escribe(const QString& ruta, const QByteArray& bytes, QString& error, Modo modo)
{
    const bool sustituye = modo == Modo::Sustituye;
    const QString final = sustituye ? ArchivoProvisional::destinoFinal(ruta) : ruta;
    const QByteArray destino = QFile::encodeName(final);
    struct stat viejo {};
    const bool existe = (sustituye ? ::stat(destino.constData(), &viejo) : ::lstat(destino.constData(), &viejo)) == 0;
    if (existe && !sustituye) {
        error = mensaje("crear", ruta, EEXIST);
        return false;
    }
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
    if (!nuevo->escribe(bytes) || !nuevo->termina(existe ? viejo.st_mode & 07777 : ArchivoProvisional::permisosNuevos())) {
        error = mensaje("escribir", ruta, errno);
        return false;
    }
    if (!nuevo->coloca(sustituye)) {
        // A name taken meanwhile is told as when it was taken before.
        error = mensaje(errno == EEXIST ? "crear" : "escribir", ruta, errno);
        return false;
    }
    return true;
}
