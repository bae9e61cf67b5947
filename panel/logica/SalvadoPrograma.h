#pragma once

#include "platform/Aviso.h"
#include "platform/Pregunta.h"

#include <QString>

#include <optional>

class Maquina;

/// Saving a memory range as an executable program file: the checks of the
/// save window, the file itself (written through a temporary file, so a
/// failed save leaves the old file whole) and the dialogs of the two
/// positions. Each outcome carries the message for the user; the window
/// shows it. Saving registers nothing and changes no memory.
class SalvadoPrograma
{
public:
    /// Outcome of a save.
    enum class Resultado {
        Salvado,       ///< the file was written; the window closes
        NombreVacio,   ///< no file name; the window stays open
        RangoNegativo, ///< the end lies below the start; the window stays open
        Fallo,         ///< the file could not be written; the window closes
    };

    /// A save's outcome with its message (none once saved).
    struct Desenlace {
        Resultado resultado = Resultado::Salvado;
        std::optional<Aviso> aviso;
    };

    /// What an answer to a position's dialog came to.
    struct Posicion {
        /// The box's new text, four hex digits; none when the box keeps its
        /// text.
        std::optional<QString> direccion;
        /// Why the answer was refused, for the user.
        std::optional<Aviso> aviso;
    };

    /// Message when no file name was given (shared with the load window).
    static const QString mensajeNombreVacio;

    explicit SalvadoPrograma(const Maquina& maquina);

    /// Saves the range from textoInicio to textoFinal (four hex digits each)
    /// into the file nombre inside carpeta.
    Desenlace salva(const QString& carpeta, const QString& nombre, const QString& textoInicio,
                    const QString& textoFinal);

    /// The dialog of the start (inicial true) or end position box, with the
    /// box's text as the default.
    static Pregunta preguntaPosicion(bool inicial, const QString& texto);
    /// Takes its answer: a valid address becomes the box's text, an invalid
    /// one is refused with a message; Cancel or an empty answer keep it.
    static Posicion respondePosicion(bool inicial, const std::optional<QString>& respuesta);

private:
    const Maquina& maquina;
};
