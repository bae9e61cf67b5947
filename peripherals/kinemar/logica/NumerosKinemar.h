#pragma once

#include <QString>

#include <optional>

/// How the robot reads the numbers typed in its boxes and writes numbers
/// into its boxes and labels.
class NumerosKinemar
{
public:
    /// The number a box holds: decimal with a point, an optional sign and
    /// exponent, blanks around it allowed. No value for an empty text, any
    /// other text, or a number that single precision cannot hold.
    static std::optional<double> lee(const QString& texto);

    /// `valor` with `decimales` digits after the point (the "0", "0.0" and
    /// "0.00" formats), rounded half away from zero. A value that shows as
    /// zero has no minus sign.
    static QString formato(double valor, int decimales);

    /// The shortest decimal text that reads back as the same single-precision
    /// number ("680", "10.5", "0.1").
    static QString corto(float valor);

    /// A box read as a whole number of 16 bits: a number (as `lee` reads it)
    /// rounded to the nearest whole, halves to the even one. No value when
    /// the text is no number or the whole number does not fit 16 bits.
    static std::optional<qint16> entero16(const QString& texto);
};
