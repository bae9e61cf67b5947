#pragma once

#include "platform/Aviso.h"
#include "platform/Pregunta.h"

#include <QString>

#include <optional>
#include <utility>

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

    /// Shows a modal message box and returns the button pressed. Enter and
    /// Space press its default button, `porDefecto(botones, false)`.
    virtual RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                     BotonesMensaje botones = BotonesMensaje::Aceptar) = 0;
    /// Asks a question whose Yes (or OK) throws away the user's text, data
    /// or program with no way back. The box, its buttons and its answers
    /// are `mensaje`'s, but the default button is the one that keeps the
    /// work (No, or Cancel): a student who meant to type and pressed the
    /// command's key by mistake answers it with the next Space or Enter.
    RespuestaMensaje mensajeDestructivo(const QString& texto, IconoMensaje icono, const QString& titulo,
                                        BotonesMensaje botones);
    /// The answer of a box's default button: the first button, but for a
    /// destructive question the one that keeps the work.
    static RespuestaMensaje porDefecto(BotonesMensaje botones, bool destructivo);

    /// Shows a modal input box. Returns no value when the user cancels,
    /// which is distinct from an empty answer.
    virtual std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                           const QString& porDefecto = QString()) = 0;

    /// Shows a message a piece of logic returned, with an Aceptar button.
    void muestra(const Aviso& aviso) { mensaje(aviso.texto, aviso.icono, aviso.titulo); }
    /// The message after which a program ends (its start-up refused, or the
    /// main program it served gone). Its title and text go to standard error
    /// first, once, as plain text; then, on a screen someone sees, the box
    /// shows with an Aceptar button. On a screen nobody sees (`pantallaOculta`)
    /// no box shows, since nobody could answer it: the caller ends the
    /// program at once, its reason in the terminal.
    void muestraFinal(const Aviso& aviso);
    /// Shows the message when there is one.
    void muestra(const std::optional<Aviso>& aviso)
    {
        if (aviso)
            muestra(*aviso);
    }
    /// Asks what a piece of logic needs to know; no value when cancelled.
    std::optional<QString> pregunta(const Pregunta& p) { return entrada(p.texto, p.titulo, p.porDefecto); }

    /// Whether the boxes would show on a screen nobody sees (a virtual
    /// display the run opened without a window): no box is shown there,
    /// since nobody could answer it (`DialogosQt` writes it to standard
    /// error and answers it with its default button).
    bool pantallaOculta() const { return oculta; }
    void fijaPantallaOculta(bool oculta) { this->oculta = oculta; }

protected:
    /// Whether the box `mensaje` is about to show was asked by
    /// `mensajeDestructivo`. Taken once, at the start of `mensaje`, so a box
    /// that shows while that one waits (from a timer) is not taken for it.
    bool tomaDestructivo() { return std::exchange(destructivo, false); }
    /// A box's title and text on standard error, as one line of the
    /// terminal per line of the text; `respuesta`, when given, after it.
    static void escribeEnError(const QString& titulo, const QString& texto, const QString& respuesta = {});

private:
    bool oculta = false;
    bool destructivo = false;
};
