/*
 * Adopts a QLocalSocket, feeds its bytes to a CodecEnlace and emits each decoded message as
 * `recibido`, plus one `descartado` per dropped message. `avisada` marks the end of the
 * connection: `terminada` sets it once, after reading any bytes still waiting, and then emits
 * `cerrada`. After that, `abierta` is false and reads and sends stop. A send that would push the
 * unwritten backlog past `atrasoMaximo` aborts the connection instead.
 */
#include "platform/ConexionEnlace.h"

#include <QLocalSocket>

ConexionEnlace::ConexionEnlace(QLocalSocket* socket, QObject* padre)
    : QObject(padre)
    , conexion(socket)
{
    conexion->setParent(this);
    connect(conexion, &QLocalSocket::readyRead, this, &ConexionEnlace::lee);
    connect(conexion, &QLocalSocket::disconnected, this, &ConexionEnlace::terminada);
    connect(conexion, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        // An error while still connected does not end the connection.
        if (conexion->state() != QLocalSocket::ConnectedState)
            terminada();
    });
    // Bytes may already be waiting.
    if (conexion->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &ConexionEnlace::lee, Qt::QueuedConnection);
}

bool ConexionEnlace::abierta() const
{
    return !avisada && conexion->state() == QLocalSocket::ConnectedState;
}

bool ConexionEnlace::envia(const MensajeEnlace& mensaje)
{
    const std::optional<QByteArray> bytes = CodecEnlace::codifica(mensaje);
    return bytes && enviaBytes(*bytes);
}

bool ConexionEnlace::enviaBytes(const QByteArray& bytes)
{
    if (!abierta())
        return false;
    // The check counts the new bytes too, so a peer that stops reading is cut off once its backlog
    // would pass the limit.
    if (conexion->bytesToWrite() + bytes.size() > atrasoMaximo) {
        // The peer does not read: let it go rather than hold its backlog.
        corta();
        return false;
    }
    return conexion->write(bytes) == bytes.size();
}

void ConexionEnlace::vacia()
{
    // Each round waits at most one second. The loop stops on a failed wait or when the connection
    // closes.
    while (abierta() && conexion->bytesToWrite() > 0)
        if (!conexion->waitForBytesWritten(1000))
            break;
}

void ConexionEnlace::cierra()
{
    // `disconnectFromServer` tries to write what is queued first, whereas `corta` aborts and
    // discards it.
    if (conexion->state() == QLocalSocket::ConnectedState)
        conexion->disconnectFromServer();
    terminada();
}

void ConexionEnlace::corta()
{
    conexion->abort();
    terminada();
}

qint64 ConexionEnlace::atraso() const
{
    return abierta() ? conexion->bytesToWrite() : 0;
}

void ConexionEnlace::lee()
{
    if (avisada)
        return;
    codec.alimenta(conexion->readAll());
    int antes = codec.descartados();
    // The `descartado` signals for drops that came before a message are emitted ahead of it, which
    // keeps them in order.
    while (std::optional<MensajeEnlace> mensaje = codec.siguiente()) {
        for (; antes < codec.descartados(); ++antes)
            Q_EMIT descartado();
        Q_EMIT recibido(*mensaje);
        // A handler may have called `cierra` or `corta`; messages still buffered are then left
        // undelivered.
        if (avisada)
            return; // a handler closed the connection
    }
    for (; antes < codec.descartados(); ++antes)
        Q_EMIT descartado();
}

void ConexionEnlace::terminada()
{
    if (avisada)
        return;
    // Whatever the peer sent before it went still counts.
    if (conexion->bytesAvailable() > 0)
        lee();
    if (avisada)
        return;
    avisada = true;
    Q_EMIT cerrada();
}
