#pragma once

#include <QString>

#include <optional>

/// Icon of a message box.
enum class IconoMensaje {
    Ninguno,
    Critico,     ///< stop sign: errors
    Exclamacion, ///< warning: analysis errors and refusals
    Informacion, ///< notices
    Pregunta,    ///< questions
};

/// Button set of a message box.
enum class BotonesMensaje {
    Aceptar,
    AceptarCancelar,
    SiNo,
    SiNoCancelar,
};

/// The button the user closed a message box with.
enum class RespuestaMensaje {
    Aceptar,
    Cancelar,
    Si,
    No,
};

/// Modal message and input boxes. Windows and the core reach them only
/// through this interface, so tests can read the texts and answer prompts.
class ServicioDialogos
{
public:
    virtual ~ServicioDialogos() = default;

    /// Shows a modal message box and returns the button pressed.
    virtual RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                     BotonesMensaje botones = BotonesMensaje::Aceptar) = 0;

    /// Shows a modal input box. Returns no value when the user cancels,
    /// which is distinct from an empty answer.
    virtual std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                           const QString& porDefecto = QString()) = 0;
};
