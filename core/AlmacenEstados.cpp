/*
 * Packs register readouts into ten-byte records so long traces stay small. anota parses each text
 * in its usual form; when all of them parse, the record holds the numbers and texto rebuilds the
 * same strings from them. When any text is unusual, all texts go verbatim into apartados, and the
 * record stores only that entry's index split across pc and sp, with bit 7 of flags marking it.
 * texto and rf read either form, so callers never see the difference.
 */
#include "core/AlmacenEstados.h"

#include "core/EstadoMaquina.h"
#include "platform/Hex.h"

#include <stdexcept>

namespace {

/// Reads `cifras` upper-case hex digits from the start of the text (lower
/// case is not the usual form: such a text is kept as it stands).
bool leeCifras(const QString& texto, int cifras, quint16& valor)
{
    // A text too short for the digits is unusual.
    if (texto.size() < cifras)
        return false;
    valor = 0;
    for (int i = 0; i < cifras; ++i) {
        const int d = Hex::digitoMayuscula(texto[i]);
        if (d < 0)
            return false;
        // Accumulates a nibble per digit: "3F" gives 0x3, then 0x3F.
        valor = quint16(valor << 4 | d);
    }
    return true;
}

/// A readout of the form "3Fh" (cifras 2) or "0100h" (cifras 4).
bool leeLectura(const QString& texto, int cifras, quint16& valor)
{
    // The length must be exact: "3Fh" parses, but "03Fh" and "3fh" do not.
    return texto.size() == cifras + 1 && texto[cifras] == u'h' && leeCifras(texto, cifras, valor);
}

QString formatea(unsigned valor, int cifras)
{
    return Hex::texto(valor, cifras) + u'h';
}

} // namespace

quint32 AlmacenEstados::anota(const EstadoMaquina& estado)
{
    // Snapshot numbers are quint32, so the count cannot pass that range.
    if (compactos.size() >= 0xFFFFFFFFu)
        throw std::length_error("AlmacenEstados: too many snapshots");
    using L = EstadoMaquina::Lectura;
    const QString& sph = estado.texto(L::I_SPH);
    const QString& spl = estado.texto(L::I_SPL);

    Compacto c{};
    bool comun = true;
    quint16 v = 0;
    comun = comun && leeLectura(estado.texto(L::I_PC), 4, c.pc);
    quint16 alto = 0, bajo = 0;
    // Only the first two characters of I_SPH are read, while I_SPL must be a full readout: "01h"
    // and "FFh" give sp 0x01FF, which reads back as "01FFh".
    comun = comun && leeCifras(sph, 2, alto) && leeLectura(spl, 2, bajo);
    c.sp = quint16(alto << 8 | bajo);
    const L registros[5] = {L::I_A, L::I_B, L::I_C, L::I_D, L::I_E};
    for (int i = 0; i < 5 && comun; ++i) {
        comun = leeLectura(estado.texto(registros[i]), 2, v);
        c.registros[i] = quint8(v);
    }
    const L flags[4] = {L::I_FZ, L::I_FC, L::I_FO, L::I_FI};
    for (int i = 0; i < 4 && comun; ++i) {
        const QString& f = estado.texto(flags[i]);
        // Flag i takes bit i, so FZ is bit 0 and FI bit 3; any text other than "1" or "0" sends
        // the snapshot aside.
        if (f == u"1")
            c.flags |= quint8(1 << i);
        else if (f != u"0")
            comun = false;
    }

    if (!comun) {
        // Unusual texts: keep all of them as they stand.
        std::array<QString, numRegistros> t;
        t[PC] = estado.texto(L::I_PC);
        for (int i = 0; i < 5; ++i)
            t[A + i] = estado.texto(registros[i]);
        for (int i = 0; i < 4; ++i)
            t[FZ + i] = estado.texto(flags[i]);
        t[SP] = sph.left(2) + spl;
        const quint32 indice = quint32(apartados.size());
        apartados.push_back(std::move(t));
        c = Compacto{};
        // The index splits in two halves: 0x12345 stores pc 0x2345 and sp 0x0001.
        c.pc = quint16(indice & 0xFFFF);
        c.sp = quint16(indice >> 16);
        // Usual records use only bits 0 to 3 of flags, so bit 7 alone marks an aside record.
        c.flags = aparte;
    }
    compactos.push_back(c);
    return quint32(compactos.size() - 1);
}

QString AlmacenEstados::texto(quint32 numero, Registro registro) const
{
    // numero must be below cuenta().
    const Compacto& c = compactos[numero];
    if (c.flags & aparte)
        return apartados[quint32(c.sp) << 16 | c.pc][registro];
    switch (registro) {
    case PC: return formatea(c.pc, 4);
    case SP: return formatea(c.sp, 4);
    case FZ:
    case FC:
    case FO:
    case FI: return (c.flags >> (registro - FZ)) & 1 ? QStringLiteral("1") : QStringLiteral("0");
    default: return formatea(c.registros[registro - A], 2);
    }
}

int AlmacenEstados::rf(quint32 numero) const
{
    const Compacto& c = compactos[numero];
    // In a usual record the flags byte already is the answer, since bit 7 is clear.
    if (!(c.flags & aparte))
        return c.flags;
    const auto& t = apartados[quint32(c.sp) << 16 | c.pc];
    int valor = 0;
    // Only a text that is exactly "1" counts as set.
    for (int i = 0; i < 4; ++i)
        if (t[FZ + i] == u"1")
            valor |= 1 << i;
    return valor;
}

QString AlmacenEstados::nombre(Registro registro)
{
    static const char* const nombres[numRegistros] = {"PC", "A", "B", "C", "D", "E", "FZ", "FC", "FO", "FI", "SP"};
    return QString::fromLatin1(nombres[registro]);
}

void AlmacenEstados::vacia()
{
    compactos.clear();
    // Also asks the vectors to release their capacity, not just their contents.
    compactos.shrink_to_fit();
    apartados.clear();
    apartados.shrink_to_fit();
}
