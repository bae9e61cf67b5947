#pragma once

#include "platform/CodecEnlace.h"
#include "platform/MensajeEnlace.h"

#include <QObject>

class QLocalSocket;

/// One end of a link connection: sends messages in their wire form and
/// hands on each well-formed message received, in order. Malformed messages
/// are dropped and counted. A peer that falls too far behind in reading is
/// cut off rather than let its backlog grow without bound.
class ConexionEnlace : public QObject
{
    Q_OBJECT

public:
    /// Bytes that may wait to be written before the peer is cut off.
    static constexpr qint64 atrasoMaximo = 8 * 1024 * 1024;

    /// Takes over a connected socket (it becomes this object's child).
    explicit ConexionEnlace(QLocalSocket* socket, QObject* padre = nullptr);

    /// Queues a message. Returns false when the message is too large for
    /// the link or the connection is closed or had to be cut off.
    bool envia(const MensajeEnlace& mensaje);
    /// Queues a message already in its wire form; false as for `envia`.
    bool enviaBytes(const QByteArray& bytes);
    /// Writes everything queued without returning to the event loop first.
    void vacia();
    /// Closes the connection; `cerrada` follows once.
    void cierra();
    /// Drops the connection at once with whatever waits to be written;
    /// `cerrada` follows once.
    void corta();
    /// Bytes queued for the peer that it has not taken yet.
    qint64 atraso() const;
    /// Whether the connection is still open.
    bool abierta() const;
    /// Messages from the peer dropped as malformed so far.
    int descartados() const { return codec.descartados(); }
    /// The socket.
    QLocalSocket* socket() const { return conexion; }

Q_SIGNALS:
    /// A well-formed message arrived.
    void recibido(const MensajeEnlace& mensaje);
    /// A malformed message from the peer was dropped.
    void descartado();
    /// The connection ended (peer gone, closed, or cut off).
    void cerrada();

private:
    void lee();
    void terminada();

    QLocalSocket* conexion;
    CodecEnlace codec;
    bool avisada = false;
};
