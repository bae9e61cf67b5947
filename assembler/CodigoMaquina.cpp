/*
 * Turns an encoder code text into the bytes it occupies in memory. The first two hex digits are
 * the opcode; four digits add one byte, and six digits add a 16-bit operand written low byte
 * first. For JZ, JC, JMP, JO and CALL, 1 is subtracted from that operand before it is split.
 */
#include "assembler/CodigoMaquina.h"

#include "core/JuegoInstrucciones.h"

namespace {

quint8 byteEn(const QString& codigo, qsizetype i)
{
    auto digito = [](QChar c) {
        const char16_t u = c.unicode();
        // Only digits and upper-case letters are handled, matching the hex text the encoder
        // produces.
        return u <= '9' ? u - '0' : u - 'A' + 10;
    };
    return quint8(digito(codigo[i]) * 16 + digito(codigo[i + 1]));
}

bool guardaDestinoPrevio(quint8 opcode)
{
    switch (JuegoInstrucciones::instruccion(opcode).operacion) {
    case Operacion::JZ:
    case Operacion::JC:
    case Operacion::JMP:
    case Operacion::JO:
    case Operacion::CALL:
        return true;
    default:
        return false;
    }
}

} // namespace

CodigoMaquina::Bytes CodigoMaquina::bytes(const QString& codigo)
{
    Bytes b;
    if (codigo.size() < 2)
        return b;
    const quint8 opcode = byteEn(codigo, 0);
    b.append(opcode);
    if (codigo.size() == 4) {
        b.append(byteEn(codigo, 2));
    } else if (codigo.size() == 6) {
        quint16 operando = quint16(byteEn(codigo, 2) << 8 | byteEn(codigo, 4));
        if (guardaDestinoPrevio(opcode))
            operando = quint16(operando - 1);
        b.append(quint8(operando & 0xFF));
        b.append(quint8(operando >> 8));
    }
    return b;
}
