#pragma once

#include <QString>
#include <QtGlobal>

/// One message of the window-to-window data link. Every message names a
/// topic and an item, as a conversation with a link source does, and carries
/// one text.
struct MensajeEnlace {
    /// What the message asks for or carries.
    enum class Tipo : quint8 {
        Enlaza = 1,  ///< client to source: open an automatic link on the item
        Poke = 2,    ///< client to source: set the item to `texto`
        Dato = 3,    ///< source to client: the item's value is now `texto`
        Rechazo = 4, ///< source to client: the link was refused, `texto` says why
    };

    Tipo tipo = Tipo::Dato;
    QString tema;
    QString item;
    QString texto;

    friend bool operator==(const MensajeEnlace&, const MensajeEnlace&) = default;
};
