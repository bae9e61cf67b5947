/*
 * Connects to a source's local socket in the private folder, checks that the peer runs as this
 * user, then hands the socket to a ConexionEnlace and sends a link request for one topic and item.
 * Incoming messages are filtered to that topic and item, ignoring case; data becomes `dato`, and a
 * refusal becomes `rechazado` followed by closing the connection. The connection's `cerrada` is
 * passed on as `cerrado`. `enlaza` fails whenever `conexion` is already set.
 */
#include "platform/ClienteEnlace.h"

#include "platform/ConexionEnlace.h"
#include "platform/FuenteEnlace.h"

#include <QLocalSocket>

namespace {

/// Longest wait for a local source to accept, in milliseconds.
constexpr int esperaConexion = 5000;

} // namespace

// `lector` is called with the connected socket's descriptor; the constructor below passes
// CredencialPar::uidDe.
ClienteEnlace::ClienteEnlace(QString carpeta, CredencialPar::LectorUid lector, QObject* padre)
    : QObject(padre)
    , carpeta(std::move(carpeta))
    , lectorUid(std::move(lector))
{
}

ClienteEnlace::ClienteEnlace(QString carpeta, QObject* padre)
    : ClienteEnlace(std::move(carpeta), &CredencialPar::uidDe, padre)
{
}

ClienteEnlace::~ClienteEnlace() = default;

bool ClienteEnlace::enlaza(const QString& servicio, const QString& temaEnlace, const QString& itemEnlace,
                           QString& error)
{
    if (conexion) {
        error = QStringLiteral("El enlace ya está abierto");
        return false;
    }
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(FuenteEnlace::rutaSocket(carpeta, servicio));
    // This blocks for up to five seconds. On failure the socket is deleted at once, because no
    // connection object owns it yet.
    if (!socket->waitForConnected(esperaConexion)) {
        error = QStringLiteral("%1 no responde al enlace: %2").arg(servicio, socket->errorString());
        delete socket;
        return false;
    }
    // A socket whose peer is not this user is aborted, dropping anything unsent, before any
    // message goes out.
    if (!CredencialPar::aceptable(lectorUid(socket->socketDescriptor()), CredencialPar::uidPropio())) {
        error = QStringLiteral("El enlace de %1 pertenece a otro usuario").arg(servicio);
        socket->abort();
        delete socket;
        return false;
    }
    // These are stored before the request is sent, so that `recibe` can compare every later
    // message against them.
    tema = temaEnlace;
    item = itemEnlace;
    // ConexionEnlace reparents the socket to itself, so from here on the connection owns it.
    conexion = new ConexionEnlace(socket, this);
    connect(conexion, &ConexionEnlace::recibido, this, &ClienteEnlace::recibe);
    connect(conexion, &ConexionEnlace::cerrada, this, &ClienteEnlace::cerrado);
    conexion->envia({MensajeEnlace::Tipo::Enlaza, tema, item, QString()});
    return true;
}

bool ClienteEnlace::pokea(const QString& texto)
{
    // This is false without a connection, when the body exceeds the codec's cap, when the link is
    // closed, or when the backlog overflows.
    return conexion && conexion->envia({MensajeEnlace::Tipo::Poke, tema, item, texto});
}

void ClienteEnlace::vacia()
{
    if (conexion)
        conexion->vacia();
}

bool ClienteEnlace::enlazado() const
{
    return conexion && conexion->abierta();
}

void ClienteEnlace::recibe(const MensajeEnlace& mensaje)
{
    // Only the item this client linked to is of interest.
    if (mensaje.tema.compare(tema, Qt::CaseInsensitive) != 0 || mensaje.item.compare(item, Qt::CaseInsensitive) != 0)
        return;
    // Any other kind for this item is ignored.
    if (mensaje.tipo == MensajeEnlace::Tipo::Dato) {
        Q_EMIT dato(mensaje.texto);
    } else if (mensaje.tipo == MensajeEnlace::Tipo::Rechazo) {
        Q_EMIT rechazado(mensaje.texto);
        // Closing after the signal means the connection's `cerrada`, forwarded as `cerrado`,
        // follows `rechazado`.
        conexion->cierra();
    }
}
