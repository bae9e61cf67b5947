#pragma once

#include <QString>
#include <QVarLengthArray>

/// A statement's code text as the bytes it puts into memory.
class CodigoMaquina
{
public:
    using Bytes = QVarLengthArray<quint8, 3>;

    /// The bytes of a code text of two, four or six hex digits, in memory
    /// order: the opcode, then a byte operand, or a 16-bit operand low byte
    /// first. JZ, JC, JMP, JO and CALL store their target minus 1 (the
    /// machine adds 1 as it jumps), so target 0000h is stored as FFFFh.
    static Bytes bytes(const QString& codigo);
};
