#pragma once

#include "core/EstadoMaquina.h"
#include "platform/Aviso.h"
#include "platform/Pregunta.h"

#include <QString>

#include <optional>

class ModeloTraza;

/// The front panel's hand edits of the machine state, without the window:
/// the byte, word and flag dialogs of the readouts and the start-address
/// dialog of the PC box. Each dialog is a question the window asks and an
/// answer it hands back. An empty answer or Cancel changes nothing; an
/// answer that is not of the readout's form changes nothing either and
/// comes back with the message for the user. An edit changes only the
/// readout's text.
class EdicionLecturas
{
public:
    /// How a readout is edited.
    enum class Tipo {
        Ninguno, ///< no dialog (I_MEM, I_ALU, the boxes)
        Byte,    ///< two hex digits and "h"
        Palabra, ///< four hex digits and "h"
        Bandera, ///< "0" or "1"
    };

    /// What an answer came to.
    struct Resultado {
        /// The readout (for the start address, PC) changed its text.
        bool cambiada = false;
        /// Why the answer was refused, for the user.
        std::optional<Aviso> aviso;
    };

    /// A key in the PC box closes the open root of `traza` (none: no trace).
    explicit EdicionLecturas(EstadoMaquina& estado, ModeloTraza* traza = nullptr);

    static Tipo tipo(EstadoMaquina::Lectura lectura);
    /// The dialog's prompt for a readout; empty when it has no dialog.
    static QString pregunta(EstadoMaquina::Lectura lectura);

    /// The readout's dialog: its prompt, the title "Cambiar registro" or
    /// "Cambiar flag" and the readout's leading digits as the default. None
    /// for a readout without a dialog.
    std::optional<Pregunta> preguntaEdicion(EstadoMaquina::Lectura lectura) const;
    /// Takes the answer to the readout's dialog (none: Cancel). For I_PC the
    /// PC box takes the new address too.
    Resultado responde(EstadoMaquina::Lectura lectura, const std::optional<QString>& respuesta);

    /// The start-address dialog of the PC box, with PC as the default.
    Pregunta preguntaPosicionInicial() const;
    /// Takes its answer: a 16-bit hex address moves PC; anything else but an
    /// empty answer is refused with "Error en la imputación de la posición
    /// inicial".
    Resultado respondePosicionInicial(const std::optional<QString>& respuesta);

    /// A key was released in the PC box: the next instruction opens a new
    /// trace root.
    void teclaLiberadaEnPC();

private:
    Resultado respondeByte(EstadoMaquina::Lectura lectura, const QString& respuesta);
    Resultado respondePalabra(EstadoMaquina::Lectura lectura, const QString& respuesta);
    Resultado respondeBandera(EstadoMaquina::Lectura lectura, const QString& respuesta);
    static Resultado rechazo(const QString& texto);

    EstadoMaquina& estado;
    ModeloTraza* traza;
};
