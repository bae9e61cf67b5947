#pragma once

#include "core/JuegoInstrucciones.h"

#include <QString>

#include <vector>

/// How a statement's operand text is read.
enum class FormaSentencia {
    Sola,     ///< no operand: the mnemonic is the whole statement
    Mov,      ///< "MOV s,d": two registers A to E, source first
    Mvi,      ///< "MVI v,r": a value, then a register A to E or SP
    Registro, ///< one register A to E
    Valor,    ///< one value: a constant, a hexadecimal, binary or decimal number
    Destino,  ///< a jump or call target: a number in brackets or a label
};

/// One statement form the encoder recognises.
struct Sentencia {
    QString mnemonico;
    Operacion operacion = Operacion::Desconocida;
    FormaSentencia forma = FormaSentencia::Sola;
    /// Largest value of a value operand (MVI: to A to E; MVI to SP takes 65535).
    quint32 maximo = 0;
    /// The message for a value outside 0 to `maximo`.
    QString mensajeRango;
};

/// The statements of the assembly language in the order the encoder tests
/// them, and their opcodes, taken from the machine's instruction table.
class TablaSentencias
{
public:
    /// Every statement form, in the order of recognition.
    static const std::vector<Sentencia>& sentencias();

    /// The first statement whose pattern matches the whole normalised text:
    /// the bare mnemonic for a statement without operand; the mnemonic, a
    /// blank and at least one character otherwise (MOV and MVI also need a
    /// comma with a character on each side). Null when none matches.
    static const Sentencia* reconoce(const QString& texto);

    /// The opcode of an operation on a register (0-4 for A to E; the
    /// destination for POP and MVI, the operand for the others), or of an
    /// operation without a register when `registro` is -1. -1 when the
    /// machine has no such opcode.
    static int codigo(Operacion operacion, int registro = -1);
    /// The opcode of MOV from register `origen` into `destino` (0-4).
    static int codigoMov(int origen, int destino);
    /// The register a text names: 0-4 for exactly "A" to "E", else -1.
    static int registro(const QString& texto);
    /// The length in bytes of the instruction an opcode starts.
    static int longitud(int codigo);

    /// The message for MVI to SP with a value above FFFFh.
    static const QString mensajeRangoSP;
};
