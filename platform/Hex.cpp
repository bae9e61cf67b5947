#include "Hex.h"

bool Hex::lee(QStringView texto, quint32& valor, quint32 limite)
{
    if (texto.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : texto) {
        const int d = digito(c);
        if (d < 0)
            return false;
        v = v * 16 + quint64(d);
        if (v > limite)
            return false;
    }
    valor = quint32(v);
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
