#include "RespuestaDireccion.h"

#include "Generico.h"

bool RespuestaDireccion::valida(const QString& respuesta, QString& direccion)
{
    const QString t = respuesta.trimmed();
    quint32 valor = 0;
    if (t.size() > 4 || !Generico::leeHex(t, valor, 0xFFFF))
        return false;
    direccion = Generico::hex(valor, 4);
    return true;
}
