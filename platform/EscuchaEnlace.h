#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

/// The listening end of a link source: a Unix stream socket at a path, open
/// to this user only, that hands each connection it accepts to its owner.
///
/// It keeps listening whatever an accept fails with. When the process has
/// run out of descriptors, it gives up a descriptor held in reserve for the
/// purpose, accepts the waiting connection and closes it at once, so the
/// queue drains and the socket stays; any other failure pauses accepting
/// for a moment. Connections are accepted again as soon as descriptors are
/// free.
class EscuchaEnlace : public QObject
{
    Q_OBJECT

public:
    explicit EscuchaEnlace(QObject* padre = nullptr);
    /// Stops listening and removes the socket.
    ~EscuchaEnlace() override;

    /// Longest socket path the kernel takes, in bytes.
    static constexpr qsizetype longitudMaxima = 107;

    /// Listens at `ruta`, replacing whatever is there. False (with `error`)
    /// when the socket cannot be made.
    bool escucha(const QString& ruta, QString& error);
    /// Stops listening and removes the socket.
    void cierra();
    bool escuchando() const { return socket >= 0; }

Q_SIGNALS:
    /// A connection was accepted. The receiver owns the descriptor (a
    /// connected, non-blocking stream socket) and must close it.
    void conexion(qintptr descriptor);
    /// A connection was accepted and closed at once: the process had no
    /// descriptor to spare for it.
    void sinDescriptores();

private:
    void acepta();
    /// Accepts one waiting connection with the reserve descriptor and closes
    /// it; false when that cannot be done.
    bool descartaSinDescriptor();
    /// Opens the reserve descriptor when it is not held.
    void reserva();
    void pausa();

    int socket = -1;
    int reservado = -1;
    QByteArray rutaSocket;
    QSocketNotifier* aviso = nullptr;
    QTimer* reanudacion = nullptr;
};
