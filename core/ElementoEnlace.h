#pragma once

#include <QObject>
#include <QString>

#include <optional>

/// The link item "inOut" that the peripheral programs follow: a text that
/// the port instructions write frames into and clear again, and that a
/// peripheral may overwrite with its reply. Every assignment is announced,
/// in order, even when it repeats the current text, so that a transport can
/// hand each one to the linked peripherals.
///
/// Frames: a read request is the peripheral's name followed by "$·$"; a
/// write is the name, "·$·" and the value of A as a byte readout ("3Fh").
/// Any other non-empty text is a reply.
class ElementoEnlace : public QObject
{
    Q_OBJECT

public:
    explicit ElementoEnlace(QObject* padre = nullptr);

    /// The marker that ends a read request: "$·$".
    static QString marcaLectura();
    /// The marker between name and value in a write frame: "·$·".
    static QString marcaEscritura();

    /// The current text of the item.
    const QString& texto() const { return valor; }
    /// Assigns the item's text and emits cambiado, even when the text is the
    /// one the item already holds.
    void fija(const QString& texto);

    /// The reply rule of the main window: the text becomes the byte readout
    /// to put into register A when, without its leading and trailing
    /// spaces, it is one to four hex digits; the last two digits are kept
    /// (one digit is padded with "0"), in upper case, followed by "h"
    /// ("1f" gives "1Fh", "123" gives "23h"). Anything else, frames and the
    /// empty text included, is not a reply and gives no value.
    static std::optional<QString> respuestaLectura(const QString& texto);

Q_SIGNALS:
    /// The item was assigned; carries the new text.
    void cambiado(const QString& texto);

private:
    QString valor;
};
