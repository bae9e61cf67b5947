#include "CarpetaPrivada.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString CarpetaPrivada::deSesion(QString& error)
{
    // Qt checks that the runtime folder belongs to the user and is private.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) {
        error = QStringLiteral("No hay carpeta privada de ejecución para el usuario");
        return QString();
    }
    const QString ruta = QDir(base).filePath(QStringLiteral("vescora"));
    if (!prepara(ruta, error))
        return QString();
    return ruta;
}

bool CarpetaPrivada::prepara(const QString& ruta, QString& error)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    if (::mkdir(nativa.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("No se puede crear la carpeta %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::lstat(nativa.constData(), &info) != 0) {
        error = QStringLiteral("No se puede examinar la carpeta %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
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
