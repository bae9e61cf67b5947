#include "Hex.h"

bool Hex::lee(const QString& texto, quint32& valor, quint32 limite)
{
    if (texto.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        int d;
        if (u >= '0' && u <= '9') d = u - '0';
        else if (u >= 'A' && u <= 'F') d = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f') d = u - 'a' + 10;
        else return false;
        v = v * 16 + quint64(d);
        if (v > limite)
            return false;
    }
    valor = quint32(v);
    return true;
}
