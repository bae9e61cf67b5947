#pragma once

#include <QString>

/// The per-user folder that holds the link's endpoints and the claimed
/// window titles: "vescora" inside the user's private runtime folder
/// (XDG_RUNTIME_DIR). Only its owner may enter it.
class CarpetaPrivada
{
public:
    /// The folder for this user's session, or an empty text (with `error`
    /// set) when no private runtime folder is available.
    static QString deSesion(QString& error);

    /// Makes sure `ruta` exists as a real folder (not a link) owned by this
    /// user with no access for anyone else, creating it with mode 0700 when
    /// missing. Returns false (with `error` set) when that cannot be had; a
    /// folder owned by someone else is refused, never changed.
    static bool prepara(const QString& ruta, QString& error);
};
