#pragma once

/// What Qt itself writes to standard error that no user can act on.
///
/// Qt looks for its runtime folder as every application starts (whether it
/// runs in a sandbox), and when XDG_RUNTIME_DIR is unset, as after
/// `su - student`, it complains of it on standard error. The system never
/// uses that folder: its private folder follows a rule of its own
/// (CarpetaPrivada), which needs no XDG_RUNTIME_DIR. Every other message
/// goes on as before.
class MensajesQt
{
public:
    /// Silences Qt's complaints about its runtime folder for the rest of the
    /// process. Called before the application object is made.
    static void prepara();
};
