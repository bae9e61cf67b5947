#pragma once

#include <QString>
#include <QStringView>

/// Reading hex text as the system reads it everywhere: addresses, byte
/// values, the values of link frames and the numbers of assembly source.
class Hex
{
public:
    /// Reads hex digits (upper or lower case) as a number. Returns false for
    /// an empty text or any other character, or a value above the limit;
    /// `valor` is left alone then.
    static bool lee(const QString& texto, quint32& valor, quint32 limite = 0xFFFFFFFFu);

    /// Reads hex digits (upper or lower case) as a number held at `tope`:
    /// a longer or larger text reads as `tope`, so no reading overflows.
    /// Returns false for an empty text or any other character; `valor` is
    /// left alone then.
    static bool leeHastaTope(QStringView texto, quint64& valor, quint64 tope);
};
