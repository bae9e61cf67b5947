#pragma once

#include <QString>

class Generico;
class Maquina;

/// Saving a memory range as an executable program file: the checks and
/// messages of the save window, and the file itself (written through a
/// temporary file, so a failed save leaves the old file whole). Saving
/// registers nothing and changes no memory.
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

    /// Message when no file name was given (shared with the load window).
    static const QString mensajeNombreVacio;

    SalvadoPrograma(Generico& generico, const Maquina& maquina);

    /// Saves the range from textoInicio to textoFinal (four hex digits each)
    /// into the file nombre inside carpeta, showing the message that goes
    /// with any refusal or failure.
    Resultado salva(const QString& carpeta, const QString& nombre, const QString& textoInicio,
                    const QString& textoFinal);

    /// The dialog of the start (inicial true) or end position box: asks with
    /// the box's text as default; a valid answer replaces texto, an invalid
    /// one is refused with a message; Cancel or an empty answer keep it.
    /// Returns true when texto changed.
    bool dialogoPosicion(bool inicial, QString& texto);

private:
    Generico& generico;
    const Maquina& maquina;
};
