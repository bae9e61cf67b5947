/*
 * Validates typed bytes, words and flags, and builds the refusal text for each. Byte and word
 * share one reader that differs only in its digit count. That count is both the limit on the
 * input's length and the width of the output text.
 */
#include "panel/logica/RespuestasEdicion.h"

#include "platform/Blancos.h"
#include "core/Generico.h"
#include "platform/Hex.h"

namespace {

bool leeHexDe(const QString& respuesta, int maxCifras, QString& salida)
{
    const QString t = Blancos::quita(respuesta);
    quint32 valor = 0;
    // The length is checked on the text after Blancos::quita. So "7" becomes "07" as a byte and
    // "0007" as a word, while three digits are refused as a byte.
    if (t.size() > maxCifras || !Hex::lee(t, valor))
        return false;
    salida = Hex::texto(valor, maxCifras);
    return true;
}

} // namespace

bool RespuestasEdicion::leeByte(const QString& respuesta, QString& byte)
{
    return leeHexDe(respuesta, 2, byte);
}

bool RespuestasEdicion::leePalabra(const QString& respuesta, QString& palabra)
{
    return leeHexDe(respuesta, 4, palabra);
}

bool RespuestasEdicion::esBandera(const QString& respuesta)
{
    // Nothing is trimmed here, unlike the hex readers, so " 1" is refused.
    return respuesta == u"0" || respuesta == u"1";
}

QString RespuestasEdicion::mensajeByte(const QString& respuesta)
{
    return QStringLiteral("\"%1\" no es un valor válido: escriba un byte en hexadecimal (una o dos cifras)")
        .arg(respuesta);
}

QString RespuestasEdicion::mensajePalabra(const QString& respuesta)
{
    return QStringLiteral("\"%1\" no es un valor válido: escriba un valor en hexadecimal de una a cuatro cifras")
        .arg(respuesta);
}

QString RespuestasEdicion::mensajeBandera(const QString& respuesta)
{
    return QStringLiteral("\"%1\" no es un valor válido para el flag: escriba 0 o 1").arg(respuesta);
}
