#pragma once

#include <QString>

/// Checks what the user types into the editing dialogs before it reaches a
/// readout or a memory cell. Blanks around the answer are allowed; anything
/// that is not hex digits of the right length is refused, so that a readout
/// or a cell only ever holds the hex text the machine reads.
class RespuestasEdicion
{
public:
    /// One or two hex digits; `byte` then holds two upper-case digits.
    static bool leeByte(const QString& respuesta, QString& byte);
    /// One to four hex digits; `palabra` then holds four upper-case digits.
    static bool leePalabra(const QString& respuesta, QString& palabra);
    /// Exactly "0" or "1", nothing around it.
    static bool esBandera(const QString& respuesta);

    /// The messages of a refused answer (the answer as typed).
    static QString mensajeByte(const QString& respuesta);
    static QString mensajePalabra(const QString& respuesta);
    static QString mensajeBandera(const QString& respuesta);
};
