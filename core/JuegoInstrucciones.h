#pragma once

#include <QString>

#include <array>

/// What an opcode does, one value per mnemonic (MVI to SP apart).
enum class Operacion {
    Desconocida, ///< not an opcode: the byte is skipped
    MOV, MVI, MVI_SP, PUSH, PUSHF, POPF, POP,
    CALL, RET, IRET, INT, JZ, JC, JO, JMP,
    LDA, STA, LDAX, STAX,
    ADD, SUB, CMP, INR, DER, ANA, ORA, XRA,
    ADI, SUI, CPI, ANI, ORI, XRI, CMA,
    IN, OUT, LFA, SFA, STI, CLI, NOP,
};

/// The operand bytes that follow an opcode.
enum class FormaOperando {
    Ninguno, ///< no operand
    Byte,    ///< b: one byte (value, port or interrupt number)
    Palabra, ///< w: two bytes, low byte first
};

/// Which flags an instruction changes.
enum class EfectoFlags {
    Ninguno,
    ALU,    ///< FZ, FC and FO as the ALU sets them for arithmetic
    Logica, ///< FZ from the result, FC and FO cleared
    Todos,  ///< FZ, FC, FO and FI from a popped byte (POPF, IRET)
    SinFI,  ///< FZ, FC and FO from A (SFA)
    SoloFI, ///< FI (STI, CLI)
};

/// One opcode of the machine.
struct Instruccion {
    quint8 codigo = 0;
    Operacion operacion = Operacion::Desconocida;
    const char* mnemonico = "";
    FormaOperando operando = FormaOperando::Ninguno;
    /// Register 0-4 (A-E) read by the instruction, -1 when none: the source
    /// of MOV, the pushed register, the second ALU operand.
    int origen = -1;
    /// Register 0-4 written by the instruction, -1 when none: the destination
    /// of MOV and MVI, the popped register, the register INR and DER change.
    int destino = -1;
    int longitud = 1;
    /// Class 1-21: also the index of the instruction's picture.
    int clase = 10;
    /// The executed instruction's text with placeholders: {b} the byte
    /// operand as two hex digits, {w} the word operand as four, {t} the word
    /// operand plus 1 (a jump target), {n} the byte operand in decimal,
    /// {c} the opcode as two hex digits.
    const char* plantilla = "Código erroneo ({c}h)";
    EfectoFlags flags = EfectoFlags::Ninguno;

    bool valida() const { return operacion != Operacion::Desconocida; }
};

/// The machine's instruction set: 109 opcodes, 40 mnemonics. Shared by the
/// executor, the next-instruction decoder, the disassembler and the
/// assembler.
class JuegoInstrucciones
{
public:
    /// The entry of an opcode; an unknown byte gives an entry of class 10,
    /// one byte long.
    static const Instruccion& instruccion(quint8 codigo);
    /// All 256 entries, indexed by opcode.
    static const std::array<Instruccion, 256>& tabla();
    /// The register letter of an index 0-4.
    static QChar letraRegistro(int registro);
    /// The text of the instruction as the executor shows it, from its operand
    /// bytes in memory order (low byte first). INT above 32 and IN and OUT on
    /// free ports have their own texts, which the executor gives.
    static QString texto(quint8 codigo, quint8 primero = 0, quint8 segundo = 0);
};
