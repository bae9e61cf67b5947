#pragma once

#include <QString>

/// Icon of a message box.
enum class IconoMensaje {
    Ninguno,
    Critico,     ///< stop sign: errors
    Exclamacion, ///< warning: analysis errors and refusals
    Informacion, ///< notices
    Pregunta,    ///< questions
};

/// A message for the user, as a message box shows it: logic returns it and
/// a window shows it (`ServicioDialogos::muestra`).
struct Aviso {
    QString texto;
    IconoMensaje icono = IconoMensaje::Ninguno;
    QString titulo;

    bool operator==(const Aviso&) const = default;
};
