#pragma once

#include <QString>

/// Reading hex text as the system reads it everywhere: addresses, byte
/// values and the values of link frames.
class Hex
{
public:
    /// Reads hex digits (upper or lower case) as a number. Returns false for
    /// an empty text or any other character, or a value above the limit;
    /// `valor` is left alone then.
    static bool lee(const QString& texto, quint32& valor, quint32 limite = 0xFFFFFFFFu);
};
