#include "platform/EscuchaEnlace.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// How long accepting pauses after a failure other than running out of
/// descriptors, in milliseconds.
constexpr int pausaMs = 100;

/// Connections accepted per wake-up, so that a flood does not hold the
/// event loop.
constexpr int porAviso = 64;

} // namespace

EscuchaEnlace::EscuchaEnlace(QObject* padre)
    : QObject(padre)
{
    reanudacion = new QTimer(this);
    reanudacion->setSingleShot(true);
    reanudacion->setInterval(pausaMs);
    connect(reanudacion, &QTimer::timeout, this, [this] {
        if (aviso)
            aviso->setEnabled(true);
        acepta();
    });
}

EscuchaEnlace::~EscuchaEnlace()
{
    cierra();
}

bool EscuchaEnlace::escucha(const QString& ruta, QString& error)
{
    cierra();
    const QByteArray nombre = QFile::encodeName(ruta);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    if (nombre.size() > longitudMaxima) {
        error = QStringLiteral("La ruta del enlace es demasiado larga: %1").arg(ruta);
        return false;
    }
    std::memcpy(direccion.sun_path, nombre.constData(), size_t(nombre.size()));

    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        error = QStringLiteral("No se puede abrir el enlace: %1").arg(qt_error_string(errno));
        return false;
    }
    // The socket file is made for this user alone (the folder is private
    // as well).
    ::fchmod(s, 0600);
    ::unlink(nombre.constData());
    if (::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) != 0
        || ::chmod(nombre.constData(), 0600) != 0 || ::listen(s, SOMAXCONN) != 0) {
        error = QStringLiteral("No se puede abrir el enlace: %1").arg(qt_error_string(errno));
        ::close(s);
        ::unlink(nombre.constData());
        return false;
    }
    socket = s;
    rutaSocket = nombre;
    reserva();
    aviso = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
    connect(aviso, &QSocketNotifier::activated, this, &EscuchaEnlace::acepta);
    return true;
}

void EscuchaEnlace::cierra()
{
    reanudacion->stop();
    delete aviso;
    aviso = nullptr;
    if (socket >= 0) {
        ::close(socket);
        ::unlink(rutaSocket.constData());
        socket = -1;
    }
    if (reservado >= 0) {
        ::close(reservado);
        reservado = -1;
    }
}

void EscuchaEnlace::reserva()
{
    if (reservado < 0)
        reservado = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void EscuchaEnlace::pausa()
{
    if (aviso)
        aviso->setEnabled(false);
    reanudacion->start();
}

void EscuchaEnlace::acepta()
{
    reserva(); // taken back as soon as a descriptor is free
    for (int i = 0; i < porAviso && socket >= 0; ++i) {
        const int conectado = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (conectado >= 0) {
            Q_EMIT conexion(qintptr(conectado));
            continue;
        }
        const int fallo = errno;
        if (fallo == EAGAIN || fallo == EWOULDBLOCK)
            return; // nothing more is waiting
        if (fallo == EINTR || fallo == ECONNABORTED)
            continue;
        if ((fallo == EMFILE || fallo == ENFILE) && descartaSinDescriptor())
            continue;
        pausa();
        return;
    }
}

bool EscuchaEnlace::descartaSinDescriptor()
{
    // The reserve makes room to take the waiting connection off the queue
    // and close it, so that the socket is not woken for it again and again.
    if (reservado < 0)
        return false;
    ::close(reservado);
    reservado = -1;
    const int sobrante = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (sobrante >= 0)
        ::close(sobrante);
    reserva();
    if (sobrante < 0)
        return false;
    Q_EMIT sinDescriptores();
    return true;
}
