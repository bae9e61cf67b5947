/*
 * Decodes the instruction at an address for the next-instruction panel. leeBytes packs the opcode
 * and operands into one word, textoDe turns that word into text and class, and muestra publishes
 * the result, signalling only on a change. A 64-slot cache keyed by the packed bytes saves
 * rebuilding texts a run keeps meeting.
 */
#include "core/SiguienteInstruccion.h"

#include "core/EstadoMaquina.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "core/JuegoInstrucciones.h"
#include "platform/Hex.h"

SiguienteInstruccion::SiguienteInstruccion(const Maquina& maquina, QObject* padre)
    : QObject(padre), memoria(maquina.baseDatosMemoria), estado(maquina.estado)
{
}

quint32 SiguienteInstruccion::leeBytes(const ImagenMemoria& memoria, const QString& direccion)
{
    quint32 d = 0;
    Hex::lee(Generico::completaDireccion(direccion), d, 0xFFFF);
    auto leeByte = [&memoria](quint32 dir) { return quint32(memoria.lee(quint16(dir))); };
    const quint32 codigo = leeByte(d);
    quint32 bytes = codigo;
    // Operands follow one address at a time, FFFFh wrapping to 0000h.
    const int longitud = JuegoInstrucciones::instruccion(quint8(codigo)).longitud;
    for (int k = 1; k < longitud; ++k)
        bytes |= leeByte(d + quint32(k)) << (8 * k);
    return bytes;
}

InstruccionDecodificada SiguienteInstruccion::textoDe(quint32 bytes)
{
    const Instruccion& i = JuegoInstrucciones::instruccion(quint8(bytes));
    if (!i.valida())
        return {QStringLiteral("Cód. Erroneo"), i.clase};
    return {JuegoInstrucciones::texto(i.codigo, quint8(bytes >> 8), quint8(bytes >> 16)), i.clase};
}

InstruccionDecodificada SiguienteInstruccion::decodifica(const Maquina& maquina, const QString& direccion)
{
    return textoDe(leeBytes(maquina.baseDatosMemoria, direccion));
}

void SiguienteInstruccion::muestraSiguienteInstruccion()
{
    const quint32 bytes = leeBytes(memoria, estado.texto(EstadoMaquina::I_PC));
    // The multiply spreads the bytes, and the top 6 bits of the 32-bit product choose a slot 0-63.
    // Two instructions sharing a slot just overwrite each other.
    Recordada& r = recordadas[(bytes * 2654435761u) >> 26];
    if (r.bytes != bytes) {
        r.instruccion = textoDe(bytes);
        r.bytes = bytes;
    }
    muestra(r.instruccion);
}

void SiguienteInstruccion::borra()
{
    muestra(InstruccionDecodificada{});
}

void SiguienteInstruccion::muestra(const InstruccionDecodificada& nueva)
{
    // Repeating the same instruction emits nothing, so the panel is not refreshed for no change.
    if (nueva.texto == actual.texto && nueva.clase == actual.clase)
        return;
    actual = nueva;
    Q_EMIT cambiada();
}
