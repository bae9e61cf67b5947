#pragma once

#include "platform/CredencialPar.h"
#include "platform/MensajeEnlace.h"

#include <QObject>
#include <QString>

class ConexionEnlace;

/// The client side of the window-to-window data link: an automatic link on
/// one item of a running source. Every value the source sends arrives
/// through `dato`, in order, starting with the item's value at the moment
/// the link opens; `pokea` sends a text back into the item.
///
/// The source must run as the same user: a socket held by anyone else is
/// not trusted.
class ClienteEnlace : public QObject
{
    Q_OBJECT

public:
    /// A client working in the private folder `carpeta`; the source's user
    /// id is read with `lector`.
    ClienteEnlace(QString carpeta, CredencialPar::LectorUid lector, QObject* padre = nullptr);
    /// As above, reading the source's user id from the kernel.
    explicit ClienteEnlace(QString carpeta, QObject* padre = nullptr);
    ~ClienteEnlace() override;

    /// Opens an automatic link on `item` under `tema` of the source
    /// `servicio`. Returns false (with `error`) when no source of that name
    /// answers or it belongs to another user. A refusal by the source (an
    /// unknown item) arrives later through `rechazado`.
    bool enlaza(const QString& servicio, const QString& tema, const QString& item, QString& error);

    /// Sends `texto` into the linked item. Returns false when the link is
    /// not open or the text is too long for it.
    bool pokea(const QString& texto);

    /// Writes everything queued before returning (for a program about to end).
    void vacia();

    /// Whether the link is open.
    bool enlazado() const;

Q_SIGNALS:
    /// The item's value, as sent by the source.
    void dato(const QString& texto);
    /// The source refused the link.
    void rechazado(const QString& motivo);
    /// The link ended: the source went away or refused it.
    void cerrado();

private:
    void recibe(const MensajeEnlace& mensaje);

    QString carpeta;
    CredencialPar::LectorUid lectorUid;
    ConexionEnlace* conexion = nullptr;
    QString tema;
    QString item;
};
