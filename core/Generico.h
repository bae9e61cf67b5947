#pragma once

#include "core/TraspasoDesensamblado.h"
#include "platform/Aviso.h"

#include <QString>

/// What the whole main program shares that belongs to no one part, and its
/// small helpers: the application folder, the names of the working memory
/// image and of the program file chosen for loading, the disassembly
/// waiting for the assembler editor, the two standard messages and the
/// hex-text helpers. One instance is made at start-up and passed to whoever
/// needs it. It shows nothing: a window shows the messages.
///
/// The machine (registers, memory, ports, the ALU's sign) is `Maquina`; the
/// program rows live in `TablaProgramas`, the trace counters in the trace,
/// the followed registers in the trace grid and the run delay in the
/// machine controls.
class Generico
{
public:
    QString rutaAplicacion;
    /// The file name of the memory image last loaded or saved.
    QString imagenMemoria = QStringLiteral("Memoria.mdb");
    /// The program file chosen for loading.
    QString ficheroPrograma;
    /// The disassembly waiting for the assembler editor.
    TraspasoDesensamblado traspaso;

    // --- Messages ---------------------------------------------------------

    /// The program's error message: the text with the critical icon and the
    /// title "ERROR".
    static Aviso avisoError(const QString& mensaje);
    /// The program's notice: the text with the information icon and the
    /// title "Vescora".
    static Aviso avisoInformacion(const QString& mensaje);

    // --- Text helpers -----------------------------------------------------

    /// Trims blanks, pads with "0" on the left to four characters or keeps
    /// the first four, in upper case.
    static QString completaDireccion(const QString& texto);
    /// Trims blanks, pads one character to two or keeps the last two, in
    /// upper case; an empty text stays empty.
    static QString completaByte(const QString& texto);
    /// The next 16-bit address as four digits (FFFF gives 0000).
    static QString direccionSiguiente(const QString& direccion);
    /// The previous 16-bit address as four digits (0000 gives FFFF).
    static QString direccionAnterior(const QString& direccion);
    /// Binary digit text to a number; text from the first "B" on is ignored;
    /// -1 on any other digit.
    static double binarioADecimal(const QString& texto);
};
