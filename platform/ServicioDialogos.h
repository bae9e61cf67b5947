#pragma once

#include "platform/Aviso.h"
#include "platform/Pregunta.h"

#include <QString>

#include <optional>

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

/// Modal message and input boxes. Only windows use them, through this
/// interface, so tests can read the texts and answer prompts; logic returns
/// an `Aviso` or a `Pregunta` for a window to show or ask.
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

    /// Shows a message a piece of logic returned, with an Aceptar button.
    void muestra(const Aviso& aviso) { mensaje(aviso.texto, aviso.icono, aviso.titulo); }
    /// Shows the message box after which a program ends at its start-up,
    /// with an Aceptar button. Its title and text go to standard error
    /// first, once, as plain text: a run whose screen nobody sees (a
    /// virtual display) still has its reason in the terminal while the box
    /// waits.
    void muestraFinal(const Aviso& aviso);
    /// Shows the message when there is one.
    void muestra(const std::optional<Aviso>& aviso)
    {
        if (aviso)
            muestra(*aviso);
    }
    /// Asks what a piece of logic needs to know; no value when cancelled.
    std::optional<QString> pregunta(const Pregunta& p) { return entrada(p.texto, p.titulo, p.porDefecto); }
};
