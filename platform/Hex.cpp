#include "Hex.h"

bool Hex::lee(const QString& texto, quint32& valor, quint32 limite)
{
    // Held one above the limit, any value past it still reads as too large.
    quint64 v = 0;
    if (!leeHastaTope(texto, v, quint64(limite) + 1) || v > limite)
        return false;
    valor = quint32(v);
    return true;
}

bool Hex::leeHastaTope(QStringView texto, quint64& valor, quint64 tope)
{
    if (texto.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        unsigned d;
        if (u >= '0' && u <= '9') d = u - '0';
        else if (u >= 'A' && u <= 'F') d = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f') d = u - 'a' + 10;
        else return false;
        // v stays at or below tope, so this test cannot overflow either.
        v = d > tope || v > (tope - d) / 16 ? tope : v * 16 + d;
    }
    valor = v;
    return true;
}
