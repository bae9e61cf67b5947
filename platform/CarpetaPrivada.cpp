#include "platform/CarpetaPrivada.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString CarpetaPrivada::rutaDeSesion(const QString& runtime)
{
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("vescora"));
    // A fixed name, not a fresh temporary folder: a program started later
    // from another terminal must find the same one. `prepara` refuses it
    // when someone else got there first.
    return QStringLiteral("/tmp/vescora-%1").arg(::geteuid());
}

QString CarpetaPrivada::deSesion(QString& error)
{
    const QString ruta = rutaDeSesion(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!prepara(ruta, error))
        return QString();
    return ruta;
}

bool CarpetaPrivada::prepara(const QString& ruta, QString& error)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    if (::mkdir(nativa.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("No se puede crear la carpeta %1: %2").arg(ruta, qt_error_string(errno));
        return false;
    }
    struct stat info {};
    if (::lstat(nativa.constData(), &info) != 0) {
        error = QStringLiteral("No se puede examinar la carpeta %1: %2").arg(ruta, qt_error_string(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = QStringLiteral("%1 no es una carpeta").arg(ruta);
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = QStringLiteral("La carpeta %1 pertenece a otro usuario").arg(ruta);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(nativa.constData(), 0700) != 0) {
        error = QStringLiteral("No se puede proteger la carpeta %1").arg(ruta);
        return false;
    }
    return true;
}
