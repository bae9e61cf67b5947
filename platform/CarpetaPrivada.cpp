#include "platform/CarpetaPrivada.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/// The login name of user `uid`, or its number where it has none.
QString nombreDeUsuario(uid_t uid)
{
    std::vector<char> espacio(16384);
    struct passwd datos {};
    struct passwd* hallado = nullptr;
    if (::getpwuid_r(uid, &datos, espacio.data(), espacio.size(), &hallado) == 0 && hallado)
        return QString::fromLocal8Bit(hallado->pw_name);
    return QString::number(uid);
}

/// Why `ruta`, which `que` says what it is, cannot be the private folder,
/// and what the user can do: remove it, when it is the user's own; else ask
/// its owner (in /tmp another user may have made it first) or the
/// administrator to.
QString rechazo(const QString& ruta, const QString& que, uid_t dueno)
{
    const QString salida = QStringLiteral("dé a XDG_RUNTIME_DIR una carpeta en la que solo usted pueda entrar.");
    const QString queHacer = dueno == ::geteuid()
        ? QStringLiteral("Bórrelo, o %1").arg(salida)
        : QStringLiteral("Pida al usuario \"%1\" o al administrador del equipo que la borre, o %2")
              .arg(nombreDeUsuario(dueno), salida);
    return QStringLiteral("La carpeta %1 %2, así que no puede ser la carpeta privada de este usuario. %3")
        .arg(ruta, que, queHacer);
}

/// How a refusal names the owner of what stands in the folder's place:
/// "suyo" for the user's own, the user's name in quotes for another's.
QString deQuien(uid_t dueno)
{
    return dueno == ::geteuid() ? QStringLiteral("suyo")
                                : QStringLiteral("del usuario \"%1\"").arg(nombreDeUsuario(dueno));
}

} // namespace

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
    if (S_ISLNK(info.st_mode)) {
        error = rechazo(ruta, QStringLiteral("es un enlace simbólico %1").arg(deQuien(info.st_uid)), info.st_uid);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = rechazo(ruta, QStringLiteral("es un archivo %1, no una carpeta").arg(deQuien(info.st_uid)),
                        info.st_uid);
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = rechazo(ruta,
                        QStringLiteral("pertenece al usuario \"%1\", no a \"%2\"")
                            .arg(nombreDeUsuario(info.st_uid), nombreDeUsuario(::geteuid())),
                        info.st_uid);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(nativa.constData(), 0700) != 0) {
        error = QStringLiteral("No se puede proteger la carpeta %1").arg(ruta);
        return false;
    }
    return true;
}
