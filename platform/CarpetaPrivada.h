#pragma once

#include <QString>

/// The per-user folder that holds the link's endpoints and the claimed
/// window titles. Every program of the system finds it by one rule, so that
/// programs started from different terminals meet: "vescora" inside the
/// user's runtime folder when XDG_RUNTIME_DIR is set, otherwise the fixed
/// folder "/tmp/vescora-<user id>". Only its owner may enter it.
class CarpetaPrivada
{
public:
    /// The folder for this user's session, made ready by `prepara`, or an
    /// empty text (with `error` set) when it cannot be had.
    static QString deSesion(QString& error);

    /// The folder the rule gives for the runtime folder `runtime` (the value
    /// of XDG_RUNTIME_DIR; empty when it is unset). Touches nothing.
    static QString rutaDeSesion(const QString& runtime);

    /// Makes sure `ruta` exists as a real folder (not a link) owned by this
    /// user with no access for anyone else, creating it with mode 0700 when
    /// missing. Returns false (with `error` set) when that cannot be had; a
    /// folder owned by someone else is refused, never changed, and the
    /// error names its owner and what the user can do.
    static bool prepara(const QString& ruta, QString& error);
};
