#pragma once

#include <QString>

#include <optional>

/// The number-base conversions of the assembler editor's values: addresses
/// (0 to 65535) and data bytes, between hexadecimal text and decimal text.
/// Hexadecimal text is read as an unsigned value; blanks around a text are
/// ignored. A text that is not a number, or a value above the limit, gives
/// no result.
class ConversionBases
{
public:
    /// Hexadecimal text to decimal digits, padded with "0" on the left to at
    /// least `digitos` ("0A" with 2 gives "10", "1000" with 1 gives "4096").
    static std::optional<QString> hexADecimal(const QString& texto, int digitos, quint32 limite);
    /// Decimal text to exactly `digitos` upper-case hexadecimal digits
    /// ("4096" with 4 gives "1000", "5" with 2 gives "05").
    static std::optional<QString> decimalAHex(const QString& texto, int digitos, quint32 limite);
    /// The number of data bytes a count field gives: 0 for an empty text, a
    /// text that is not a number or a negative value; otherwise the value
    /// rounded to a whole number, halves to the even neighbour.
    static qint64 cuentaDatos(const QString& texto);
};
