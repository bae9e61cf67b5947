#include "platform/Hex.h"

bool Hex::lee(QStringView texto, quint32& valor, quint32 limite)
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
        const int d = digito(c);
        if (d < 0)
            return false;
        // v stays at or below tope, so this test cannot overflow either.
        v = quint64(d) > tope || v > (tope - quint64(d)) / 16 ? tope : v * 16 + quint64(d);
    }
    valor = v;
    return true;
}

QString Hex::texto(quint32 valor, int ancho)
{
    char buffer[8];
    int n = 0;
    do {
        buffer[7 - n++] = digitos[valor & 15];
        valor >>= 4;
    } while (valor && n < 8);
    while (n < ancho && n < 8)
        buffer[7 - n++] = '0';
    return QString::fromLatin1(buffer + 8 - n, n);
}
