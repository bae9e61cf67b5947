#pragma once

#include <QString>
#include <QStringView>

/// Hex text as the system reads and writes it everywhere: addresses, byte
/// values, readouts, memory cells, the values of link frames and the
/// numbers of assembly source. The one place that knows the digits.
class Hex
{
public:
    /// The sixteen digits in upper case, for writers that fill their own
    /// buffers.
    static constexpr char digitos[] = "0123456789ABCDEF";

    /// The value of a hex digit in either case; -1 for any other character.
    static constexpr int digito(char16_t c)
    {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        return -1;
    }
    static constexpr int digito(QChar c) { return digito(c.unicode()); }
    /// The value of an upper-case hex digit; -1 for anything else, lower
    /// case included (for texts that must read back exactly as written).
    static constexpr int digitoMayuscula(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return u - u'0';
        if (u >= u'A' && u <= u'F') return u - u'A' + 10;
        return -1;
    }

    /// Reads hex digits (upper or lower case) as a number. Returns false for
    /// an empty text or any other character, or a value above the limit;
    /// `valor` is left alone then.
    static bool lee(QStringView texto, quint32& valor, quint32 limite = 0xFFFFFFFFu);
    /// Reads hex digits (upper or lower case) as a number held at `tope`:
    /// a longer or larger text reads as `tope`, so no reading overflows.
    /// Returns false for an empty text or any other character; `valor` is
    /// left alone then.
    static bool leeHastaTope(QStringView texto, quint64& valor, quint64 tope);
    /// The number the text's first `caracteres` characters start with:
    /// reading stops at the first character that is not a hex digit (none
    /// gives 0). This is how a readout such as "3Fh" is read as a value.
    static quint32 leeInicio(QStringView texto, qsizetype caracteres)
    {
        quint32 valor = 0;
        const qsizetype n = caracteres < texto.size() ? caracteres : texto.size();
        for (qsizetype i = 0; i < n; ++i) {
            const int d = digito(texto[i]);
            if (d < 0)
                break;
            valor = valor * 16 + quint32(d);
        }
        return valor;
    }

    /// A value as upper-case hex digits, padded with "0" on the left to the
    /// width (at most eight digits).
    static QString texto(quint32 valor, int ancho);
};
