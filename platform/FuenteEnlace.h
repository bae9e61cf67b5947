#pragma once

#include "platform/CerrojoArchivo.h"
#include "platform/CredencialPar.h"
#include "platform/MensajeEnlace.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class ConexionEnlace;
class EscuchaEnlace;

/// The source side of the window-to-window data link: a program publishes
/// named items under topics of its service name, and clients on the same
/// machine and of the same user hold automatic links on them.
///
/// Every call of `fija` reaches every client linked to the item once, in the
/// order of the calls, whatever the text (an empty text or the same text
/// again included). A client gets the item's current value as soon as it
/// links. A poke from a client sets the item, reaches every linked client
/// (the poker too) and is then reported through `pokeado`.
///
/// The endpoint is a local socket in the per-user folder, open to this user
/// only; a peer of another user is refused, malformed messages are dropped,
/// and a client that vanishes is forgotten. Topic and item names are matched
/// without regard to case.
///
/// What a flood of clients can cost is bounded: at most `maxClientes` are
/// served (further connections are closed at once), the source keeps
/// listening when the process runs out of descriptors, and the bytes waiting
/// for clients that do not read are capped per client and for all together;
/// past the total cap the client furthest behind is cut off first.
class FuenteEnlace : public QObject
{
    Q_OBJECT

public:
    /// Clients served at once.
    static constexpr int maxClientes = 64;
    /// Bytes that may wait for all clients together.
    static constexpr qint64 atrasoTotalMaximo = 32 * 1024 * 1024;

    /// A source for `servicio` (the program's name) in the private folder
    /// `carpeta`. The peer's user id is read with `lector`.
    FuenteEnlace(QString carpeta, QString servicio, CredencialPar::LectorUid lector, QObject* padre = nullptr);
    /// As above, reading the peer's user id from the kernel.
    FuenteEnlace(QString carpeta, QString servicio, QObject* padre = nullptr);
    ~FuenteEnlace() override;

    /// The socket a service listens on inside `carpeta`.
    static QString rutaSocket(const QString& carpeta, const QString& servicio);

    /// Starts serving. Fails (false and `error`) when the folder is not
    /// private, another program already serves this name, or the socket
    /// cannot be made.
    bool abre(QString& error);
    /// Whether the source is serving.
    bool abierta() const;
    /// The service name.
    const QString& servicio() const { return nombreServicio; }

    /// Publishes an item with its initial value; links and pokes name only
    /// published items.
    void publica(const QString& tema, const QString& item, const QString& valorInicial = QString());
    /// The item's value; empty when not published.
    QString valor(const QString& tema, const QString& item) const;
    /// Sets the item and sends the value to every linked client. Returns
    /// false, changing nothing, when the item is not published or the text
    /// is too long for the link.
    bool fija(const QString& tema, const QString& item, const QString& texto);

    /// Connected clients.
    int clientes() const { return int(conexiones.size()); }
    /// Clients linked to the item.
    int enlazados(const QString& tema, const QString& item) const;
    /// Bytes waiting to be written to all clients together.
    qint64 atrasoTotal() const;

Q_SIGNALS:
    /// A client poked `texto` into the item; the item already holds it and
    /// the linked clients have been sent it.
    void pokeado(const QString& tema, const QString& item, const QString& texto);
    /// A client of this user connected.
    void clienteAceptado();
    /// A client went away and was forgotten.
    void clienteOlvidado();
    /// A peer of another user (or one the kernel could not name) was refused.
    void parRechazado();
    /// A connection was closed at once: `maxClientes` were served already,
    /// or the process had no descriptor to spare for it.
    void conexionSobrante();
    /// A malformed message from a client was dropped.
    void mensajeDescartado();

private:
    using Clave = QPair<QString, QString>;
    struct Item {
        QString valor;
        QList<ConexionEnlace*> enlazados; ///< in the order they linked
    };

    static Clave claveDe(const QString& tema, const QString& item);
    void nuevaConexion(qintptr descriptor);
    /// Sends bytes to one client, first cutting off the clients furthest
    /// behind while the total backlog would pass its cap. `total` is the
    /// backlog as last counted, kept up to date.
    bool entrega(ConexionEnlace* conexion, const QByteArray& bytes, qint64& total);
    bool entrega(ConexionEnlace* conexion, const MensajeEnlace& mensaje);
    void atiende(ConexionEnlace* conexion, const MensajeEnlace& mensaje);
    void olvida(ConexionEnlace* conexion);
    void rechaza(ConexionEnlace* conexion, const MensajeEnlace& mensaje, const QString& motivo);

    QString carpeta;
    QString nombreServicio;
    CredencialPar::LectorUid lectorUid;
    std::unique_ptr<CerrojoArchivo> cerrojoServicio;
    EscuchaEnlace* servidor = nullptr;
    QHash<Clave, Item> items;
    QList<ConexionEnlace*> conexiones;
};
