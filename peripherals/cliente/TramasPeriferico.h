#pragma once

#include <QString>

#include <optional>

/// How a peripheral reads the frames the main program writes into the link
/// item. A read request is a name followed by "$·$"; a write is a name,
/// "·$·" and a value as hex text ("3Fh"). Names are compared in upper case,
/// the frame's side without its surrounding blanks.
class TramasPeriferico
{
public:
    /// What a text in the link item asks of one peripheral.
    struct Orden {
        enum class Tipo {
            Ninguna,   ///< not for this peripheral, a reply, or the cleared item
            Lectura,   ///< a read request for this peripheral
            Escritura, ///< a write to this peripheral; `valor` holds the value
        };
        Tipo tipo = Tipo::Ninguna;
        qint16 valor = 0;
    };

    /// Reads `texto` for the peripheral whose window caption is `caption`.
    /// A text holding both markers is a read request. A write whose value
    /// is not hexadecimal (or is empty, or above FFFF) is no order at all.
    static Orden lee(const QString& texto, const QString& caption);

    /// The answer to a read request: the value's hex digits, upper case,
    /// without leading zeros or "h"; a negative value gives four digits.
    static QString respuestaLectura(qint16 valor);

    /// The value of a write frame's text: trimmed, cut before its first
    /// "H" (either case), read as hex into 16 bits ("8000" to "FFFF" are
    /// negative). No value when it cannot be read.
    static std::optional<qint16> valorEscritura(const QString& texto);
};
