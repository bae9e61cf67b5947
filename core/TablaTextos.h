#pragma once

#include <QString>

#include <array>
#include <vector>

/// The readout texts the executor writes: every byte and 16-bit value
/// ("3Fh", "3F", "0100h", "0100"), the two flag values and what the ALU
/// shows; built once for the whole program and never changed.
///
/// The texts point into the table's own storage instead of owning a counted
/// copy, so assigning one to a readout costs no reference counting, and the
/// storage lives as long as the program, so a readout may keep one for as
/// long as it likes. They are the only texts whose characters lie in that
/// storage (any change to such a text makes a copy elsewhere), so where a
/// text's characters lie says whether it is one of the table's and which:
/// two of them are told apart without comparing characters, and the value
/// of one is known without reading its digits.
class TablaTextos
{
public:
    /// The program's table.
    static const TablaTextos& comun()
    {
        static const TablaTextos tabla;
        return tabla;
    }

    /// "00h" ... "FFh".
    const QString& byteH(quint32 valor) const { return bytesH[valor & 0xFF]; }
    /// "00" ... "FF".
    const QString& byte(quint32 valor) const { return bytes[valor & 0xFF]; }
    /// "0000h" ... "FFFFh".
    const QString& palabraH(quint32 valor) const { return palabrasH[valor & 0xFFFF]; }
    /// "0000" ... "FFFF".
    const QString& palabra(quint32 valor) const { return palabras[valor & 0xFFFF]; }

    /// The flag values and the ALU's operation texts.
    enum Fijo {
        Cero,     ///< "0"
        Uno,      ///< "1"
        Mas,      ///< "+"
        Menos,    ///< "-"
        Y,        ///< "AND"
        O,        ///< "OR"
        OExclusivo, ///< "XOR"
        No,       ///< "NOT"
        MenosUno, ///< "-1"
        MasUno,   ///< "+1"
    };
    static constexpr int numFijos = MasUno + 1;
    const QString& fijo(Fijo texto) const { return fijos[texto]; }

    /// True when the text is one of the table's.
    bool contiene(const QString& texto) const { return desplazamiento(texto) < total; }
    /// The value of a text that byteH gave; -1 for any other text.
    int valorByteH(const QString& texto) const { return valorEn(texto, inicioBytesH, 3); }
    /// The value of a text that palabraH gave; -1 for any other text.
    int valorPalabraH(const QString& texto) const { return valorEn(texto, inicioPalabrasH, 5); }
    /// The value of a text that palabra gave; -1 for any other text.
    int valorPalabra(const QString& texto) const { return valorEn(texto, inicioPalabras, 4); }

    /// Whether two texts read alike: the same characters in the same place
    /// are the same text, two different texts of the table differ, and only
    /// other texts are compared character by character.
    bool iguales(const QString& a, const QString& b) const
    {
        if (a.constData() == b.constData())
            return a.size() == b.size();
        if (contiene(a) && contiene(b))
            return false;
        return a == b;
    }

private:
    TablaTextos();

    static constexpr size_t inicioBytesH = 0;
    static constexpr size_t inicioBytes = inicioBytesH + 256 * 3;
    static constexpr size_t inicioPalabrasH = inicioBytes + 256 * 2;
    static constexpr size_t inicioPalabras = inicioPalabrasH + 65536 * 5;
    static constexpr size_t inicioFijos = inicioPalabras + 65536 * 4;
    static constexpr size_t total = inicioFijos + 19; // the characters of the fixed texts

    /// Characters from the start of the storage to the text's first one
    /// (a huge number for a text that lies elsewhere).
    size_t desplazamiento(const QString& texto) const
    {
        return (quintptr(texto.constData()) - quintptr(caracteres.data())) / sizeof(char16_t);
    }
    /// The value of a text of `ancho` characters from the part of the
    /// storage that starts at `inicio`; -1 when it is not one of them.
    int valorEn(const QString& texto, size_t inicio, qsizetype ancho) const
    {
        const size_t d = desplazamiento(texto) - inicio;
        const size_t valor = d / size_t(ancho);
        if (texto.size() != ancho || valor * size_t(ancho) != d || valor > (ancho > 3 ? 0xFFFFu : 0xFFu))
            return -1;
        return int(valor);
    }
    /// Writes the digits (and "h") at p, moves p past them and returns a
    /// text over them.
    static QString formatea(char16_t*& p, quint32 valor, int cifras, bool conH);

    std::vector<char16_t> caracteres;
    std::array<QString, 256> bytesH;
    std::array<QString, 256> bytes;
    std::vector<QString> palabrasH;
    std::vector<QString> palabras;
    std::array<QString, numFijos> fijos;
};
