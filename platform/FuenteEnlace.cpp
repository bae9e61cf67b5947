/*
 * Serves named items to local clients of the same user over a Unix socket. abre() makes the folder
 * private, takes an exclusive file lock for the service name so only one process serves it, and
 * then listens through EscuchaEnlace. Each accepted descriptor passes the client cap and the
 * peer's user check in nuevaConexion before it is wrapped in a ConexionEnlace. Messages from
 * clients reach atiende(), which links clients or applies pokes. fija() encodes a value once and
 * sends it to every linked client through entrega(), which keeps the backlog of all clients
 * together under its cap by cutting off the slowest clients. When a connection closes, olvida()
 * removes it from the client list and from every item.
 */
#include "platform/FuenteEnlace.h"

#include "platform/CarpetaPrivada.h"
#include "platform/CodecEnlace.h"
#include "platform/ConexionEnlace.h"
#include "platform/EscuchaEnlace.h"
#include "platform/RegistroTitulos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <stdexcept>

#include <unistd.h>

FuenteEnlace::FuenteEnlace(QString carpeta, QString servicio, CredencialPar::LectorUid lector, QObject* padre)
    : QObject(padre)
    , carpeta(std::move(carpeta))
    , nombreServicio(std::move(servicio))
    , lectorUid(std::move(lector))
{
}

FuenteEnlace::FuenteEnlace(QString carpeta, QString servicio, QObject* padre)
    : FuenteEnlace(std::move(carpeta), std::move(servicio), &CredencialPar::uidDe, padre)
{
}

FuenteEnlace::~FuenteEnlace()
{
    // The listener is closed here explicitly, so its socket file is removed.
    if (servidor)
        servidor->cierra(); // removes the socket file
}

QString FuenteEnlace::rutaSocket(const QString& carpeta, const QString& servicio)
{
    // The file name is "enlace-" followed by the first 16 hex digits of the SHA-256 of the UTF-8
    // service name, so it has the same length for any name; only the folder's length can push the
    // path past the limit.
    const QByteArray digesto = QCryptographicHash::hash(servicio.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(carpeta).filePath(QStringLiteral("enlace-") + QString::fromLatin1(digesto.left(16)));
}

bool FuenteEnlace::abre(QString& error)
{
    if (servidor)
        return true;
    if (!CarpetaPrivada::prepara(carpeta, error))
        return false;
    const QString ruta = rutaSocket(carpeta, nombreServicio);
    // This check comes before the lock, so a path that is too long fails without claiming the
    // service.
    if (QFile::encodeName(ruta).size() > EscuchaEnlace::longitudMaxima) {
        error = QStringLiteral("La ruta del enlace es demasiado larga: %1").arg(ruta);
        return false;
    }
    try {
        const QString archivo = RegistroTitulos(carpeta).archivoDe(QStringLiteral("servicio"), nombreServicio);
        // A null lock means another process already holds the claim; a thrown runtime_error
        // becomes the message instead.
        cerrojoServicio = CerrojoArchivo::toma(archivo, CerrojoArchivo::Modo::Exclusivo);
    } catch (const std::runtime_error& e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    if (!cerrojoServicio) {
        error = QStringLiteral("Otro programa ya sirve el enlace de %1").arg(nombreServicio);
        return false;
    }
    // Holding the service's claim, any socket left here is a dead source's:
    // listening replaces it.
    auto* nuevo = new EscuchaEnlace(this);
    QString motivo;
    if (!nuevo->escucha(ruta, motivo)) {
        error = QStringLiteral("No se puede abrir el enlace de %1: %2").arg(nombreServicio, motivo);
        delete nuevo;
        // The claim is released on failure, so a later try can take it again.
        cerrojoServicio.reset();
        return false;
    }
    servidor = nuevo;
    connect(servidor, &EscuchaEnlace::conexion, this, &FuenteEnlace::nuevaConexion);
    connect(servidor, &EscuchaEnlace::sinDescriptores, this, &FuenteEnlace::conexionSobrante);
    return true;
}

bool FuenteEnlace::abierta() const
{
    return servidor != nullptr;
}

FuenteEnlace::Clave FuenteEnlace::claveDe(const QString& tema, const QString& item)
{
    // Case folding makes "Precio" and "PRECIO" the same key.
    return {tema.toCaseFolded(), item.toCaseFolded()};
}

void FuenteEnlace::publica(const QString& tema, const QString& item, const QString& valorInicial)
{
    // Publishing again replaces only the value, because operator[] keeps the existing list of
    // linked clients.
    items[claveDe(tema, item)].valor = valorInicial;
}

QString FuenteEnlace::valor(const QString& tema, const QString& item) const
{
    const auto it = items.constFind(claveDe(tema, item));
    return it == items.cend() ? QString() : it->valor;
}

int FuenteEnlace::enlazados(const QString& tema, const QString& item) const
{
    const auto it = items.constFind(claveDe(tema, item));
    return it == items.cend() ? 0 : int(it->enlazados.size());
}

bool FuenteEnlace::fija(const QString& tema, const QString& item, const QString& texto)
{
    const auto it = items.find(claveDe(tema, item));
    if (it == items.end())
        return false;
    const std::optional<QByteArray> bytes
        = CodecEnlace::codifica({MensajeEnlace::Tipo::Dato, tema, item, texto});
    // Encoding happens before the value is stored, so text the link cannot carry leaves the item
    // unchanged.
    if (!bytes)
        return false;
    it->valor = texto;
    // A send may cut off a client that no longer reads, which removes it from
    // the list: walk a copy.
    const QList<ConexionEnlace*> destinos = it->enlazados;
    // The backlog is counted once for all the sends, and entrega keeps it up to date.
    qint64 total = atrasoTotal();
    for (ConexionEnlace* conexion : destinos)
        entrega(conexion, *bytes, total);
    return true;
}

void FuenteEnlace::nuevaConexion(qintptr descriptor)
{
    // Connections over the cap are closed before the peer's user id is even read.
    if (conexiones.size() >= maxClientes) {
        ::close(int(descriptor));
        Q_EMIT conexionSobrante();
        return;
    }
    if (!CredencialPar::aceptable(lectorUid(descriptor), CredencialPar::uidPropio())) {
        ::close(int(descriptor));
        Q_EMIT parRechazado();
        return;
    }
    auto* socket = new QLocalSocket;
    // When the socket does not take the descriptor, it is closed here by hand.
    if (!socket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    auto* conexion = new ConexionEnlace(socket, this);
    conexiones.append(conexion);
    connect(conexion, &ConexionEnlace::recibido, this,
            [this, conexion](const MensajeEnlace& mensaje) { atiende(conexion, mensaje); });
    connect(conexion, &ConexionEnlace::descartado, this, &FuenteEnlace::mensajeDescartado);
    // cerrada leads to olvida, which removes the connection from every item.
    connect(conexion, &ConexionEnlace::cerrada, this, [this, conexion] { olvida(conexion); });
    Q_EMIT clienteAceptado();
}

qint64 FuenteEnlace::atrasoTotal() const
{
    qint64 total = 0;
    for (const ConexionEnlace* conexion : conexiones)
        total += conexion->atraso();
    return total;
}

bool FuenteEnlace::entrega(ConexionEnlace* conexion, const QByteArray& bytes, qint64& total)
{
    // For example, with 31.9 MiB waiting and a 200 KiB message, the backlog is counted again. If
    // it would still pass 32 MiB, the client furthest behind is cut off and the backlog is counted
    // again. The loop stops early when no client has anything waiting, and the message is then
    // sent anyway.
    if (total + bytes.size() > atrasoTotalMaximo) {
        // What the clients have taken since the total was counted no longer
        // waits; count again, then cut off the clients furthest behind
        // while it would still pass the cap.
        for (total = atrasoTotal(); total + bytes.size() > atrasoTotalMaximo; total = atrasoTotal()) {
            ConexionEnlace* lenta = nullptr;
            for (ConexionEnlace* c : std::as_const(conexiones))
                if (c->atraso() > 0 && (!lenta || c->atraso() > lenta->atraso()))
                    lenta = c;
            if (!lenta)
                break;
            // Cutting the client off removes it at once, so the next count no longer includes its
            // backlog.
            lenta->corta(); // forgotten at once (olvida)
        }
    }
    if (!conexion->enviaBytes(bytes))
        return false;
    // The total grows only when the send succeeds.
    total += bytes.size();
    return true;
}

bool FuenteEnlace::entrega(ConexionEnlace* conexion, const MensajeEnlace& mensaje)
{
    const std::optional<QByteArray> bytes = CodecEnlace::codifica(mensaje);
    qint64 total = atrasoTotal();
    // When encoding fails, nothing is sent; each call counts the backlog afresh.
    return bytes && entrega(conexion, *bytes, total);
}

void FuenteEnlace::atiende(ConexionEnlace* conexion, const MensajeEnlace& mensaje)
{
    const auto it = items.find(claveDe(mensaje.tema, mensaje.item));
    switch (mensaje.tipo) {
    case MensajeEnlace::Tipo::Enlaza:
        if (it == items.end()) {
            rechaza(conexion, mensaje, QStringLiteral("No existe el elemento"));
            return;
        }
        // Linking twice does not add the client again, but it is sent the current value each time.
        if (!it->enlazados.contains(conexion))
            it->enlazados.append(conexion);
        entrega(conexion, MensajeEnlace{MensajeEnlace::Tipo::Dato, mensaje.tema, mensaje.item, it->valor});
        return;
    case MensajeEnlace::Tipo::Poke:
        if (it == items.end()) {
            rechaza(conexion, mensaje, QStringLiteral("No existe el elemento"));
            return;
        }
        // The poke goes through fija, so linked clients have the new value before pokeado is
        // emitted.
        fija(mensaje.tema, mensaje.item, mensaje.texto);
        Q_EMIT pokeado(mensaje.tema, mensaje.item, mensaje.texto);
        return;
    case MensajeEnlace::Tipo::Dato:
    case MensajeEnlace::Tipo::Rechazo:
        // Only a source sends these: a client that does is not speaking the link.
        Q_EMIT mensajeDescartado();
        return;
    }
}

void FuenteEnlace::rechaza(ConexionEnlace* conexion, const MensajeEnlace& mensaje, const QString& motivo)
{
    entrega(conexion, MensajeEnlace{MensajeEnlace::Tipo::Rechazo, mensaje.tema, mensaje.item, motivo});
}

void FuenteEnlace::olvida(ConexionEnlace* conexion)
{
    // A connection already forgotten is ignored, so a repeated cerrada does nothing. deleteLater
    // is used because this runs from the connection's own signal.
    if (!conexiones.removeOne(conexion))
        return;
    for (Item& item : items)
        item.enlazados.removeOne(conexion);
    conexion->deleteLater();
    Q_EMIT clienteOlvidado();
}
