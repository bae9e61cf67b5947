#pragma once

#include <QString>

#include <functional>

/// The disassembler: turns a memory range back into assembly text, one line
/// per instruction, in the form the assembler reads back. Opcodes, lengths
/// and operand encodings come from the instruction table; the lines differ
/// from the executor's texts in opcode 03 ("MOV E, A"), in INT, IN and OUT
/// (operand as two hex digits and "h") and in unknown bytes ("Código
/// erroneo", one byte long).
///
/// Memory is read through a function, so the disassembler works on any
/// memory image; a failure of that function (ErrorMemoria) reaches the
/// caller.
class Desensamblador
{
public:
    /// Reads the byte at an address.
    using Lector = std::function<quint8(quint16)>;

    /// The disassemble command on the texts of the two position boxes.
    struct Resultado {
        QString inicio;  ///< the start box's text written back through completaDireccion
        QString fin;     ///< the end box's text, the same way
        QString mensaje; ///< why the range was refused; empty when it was accepted
        QString texto;   ///< the lines, each ended by CR LF (accepted only)
        bool aceptado() const { return mensaje.isEmpty(); }
    };

    /// The refusal of a start that is not lower than the end.
    static const QString mensajeRango;

    explicit Desensamblador(Lector lector);

    /// The line text (without CR LF) of an opcode and its operand bytes in
    /// memory order (low byte first).
    static QString linea(quint8 codigo, quint8 primero = 0, quint8 segundo = 0);
    /// The same line with the operands written as given: `byte` for a byte
    /// operand, `palabra` for a 16-bit value (MVI to SP, LDA, STA) and
    /// `destino` for a jump or call target, each without its "h".
    static QString lineaConOperandos(quint8 codigo, const QString& byte, const QString& palabra,
                                     const QString& destino);

    /// The address of the next byte to decode, four upper-case hex digits.
    QString posicionRI() const;
    quint16 posicion() const { return ri; }
    void fijaPosicion(quint16 direccion) { ri = direccion; }

    /// The line (text and CR LF) of the instruction at posicionRI; leaves
    /// posicionRI at the byte after it. Operand bytes past FFFFh are read
    /// from 0000h on.
    QString enchufaInstruccion();
    /// Advances posicionRI by one; FFFFh is followed by 0000h.
    void incrementaRI();

    /// The lines of the instructions from `inicio` on: every instruction that
    /// starts at or before `fin` is decoded whole, even when its operand
    /// bytes lie beyond `fin`; the walk also ends when it wraps past FFFFh.
    QString desensambla(quint16 inicio, quint16 fin);

    /// The disassemble command: both texts go through completaDireccion; a
    /// text that is not an address, or a start not lower than the end, is
    /// refused with a message; otherwise the range is disassembled.
    Resultado desensamblaRango(const QString& textoInicio, const QString& textoFin);

private:
    quint8 leeEnRI();

    Lector lector;
    quint16 ri = 0;
};
