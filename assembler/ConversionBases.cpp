/*
 * Converts the editor's addresses and data between decimal and hexadecimal text, and reads the
 * data-count field. `hexADecimal` leaves parsing and the limit check to `Hex::lee`, while
 * `decimalAHex` checks its digits itself.
 */
#include "assembler/ConversionBases.h"

#include "platform/Blancos.h"
#include "core/Generico.h"
#include "platform/Hex.h"

#include <QLocale>

#include <cmath>

std::optional<QString> ConversionBases::hexADecimal(const QString& texto, int digitos, quint32 limite)
{
    quint32 v = 0;
    if (!Hex::lee(Blancos::quita(texto), v, limite))
        return std::nullopt;
    return QStringLiteral("%1").arg(v, digitos, 10, QChar(u'0'));
}

std::optional<QString> ConversionBases::decimalAHex(const QString& texto, int digitos, quint32 limite)
{
    const QString t = Blancos::quita(texto);
    // At most ten digits keeps `v` below 10^10, well inside quint64, before the limit check. Signs
    // are refused because only digits pass.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + quint64(c.unicode() - u'0');
    }
    if (v > limite)
        return std::nullopt;
    return Hex::texto(quint32(v), digitos);
}

qint64 ConversionBases::cuentaDatos(const QString& texto)
{
    bool bien = false;
    const double v = QLocale::c().toDouble(Blancos::quita(texto), &bien);
    // NaN, infinities, zero and negatives all give 0.
    if (!bien || !std::isfinite(v) || v <= 0)
        return 0;
    if (v > 1e15)
        return qint64(1e15);
    // The default rounding mode takes halves to the even neighbour.
    return qint64(std::nearbyint(v));
}
