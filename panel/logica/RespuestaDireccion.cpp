/*
 * Trims the answer, refuses more than four characters or anything Hex::lee rejects, and rewrites
 * the value as four hex digits.
 */
#include "panel/logica/RespuestaDireccion.h"

#include "core/Generico.h"
#include "platform/Hex.h"

bool RespuestaDireccion::valida(const QString& respuesta, QString& direccion)
{
    const QString t = respuesta.trimmed();
    quint32 valor = 0;
    if (t.size() > 4 || !Hex::lee(t, valor, 0xFFFF))
        return false;
    direccion = Hex::texto(valor, 4);
    return true;
}
