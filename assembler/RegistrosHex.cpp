/*
 * Builds Intel HEX records as text: abre starts one, agrega adds bytes, and cierra appends the
 * finished line to lineas.
 */
#include "assembler/RegistrosHex.h"

#include "core/Generico.h"
#include "platform/Hex.h"

const QString RegistrosHex::registroFin = QStringLiteral(":00000001FF");

void RegistrosHex::abre(quint16 direccionRegistro)
{
    direccion = direccionRegistro;
    bytes.clear();
}

void RegistrosHex::agrega(quint8 byte)
{
    bytes.append(char(byte));
}

void RegistrosHex::cierra()
{
    const quint8 cuenta = quint8(bytes.size());
    unsigned suma = cuenta + (direccion >> 8) + (direccion & 0xFF);
    QString r = u':' + Hex::texto(cuenta, 2) + Hex::texto(direccion, 4) + QStringLiteral("00");
    for (char c : std::as_const(bytes)) {
        suma += quint8(c);
        r += Hex::texto(quint8(c), 2);
    }
    // Example: two bytes 12h, 34h at 0100h sum 2+01h+00h+12h+34h = 49h, so the checksum is
    // 100h-49h = B7h.
    r += Hex::texto((0x100 - (suma & 0xFF)) & 0xFF, 2);
    lineas << r;
    bytes.clear();
}
