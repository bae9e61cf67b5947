/*
 * Reads the numbers typed in boxes and writes numbers back, rounded to fixed decimals or in
 * shortest form.
 */
#include "peripherals/kinemar/logica/NumerosKinemar.h"

#include <charconv>
#include <cmath>
#include <limits>

std::optional<double> NumerosKinemar::lee(const QString& texto)
{
    bool esNumero = false;
    const double valor = texto.toDouble(&esNumero); // ignores blanks around it
    // Values beyond float's range, such as 1e39, are refused so that later conversions to float
    // cannot overflow.
    if (!esNumero || !std::isfinite(valor) || std::fabs(valor) > std::numeric_limits<float>::max())
        return std::nullopt;
    return valor;
}

QString NumerosKinemar::formato(double valor, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    // std::round rounds half away from zero: 2.5 with 0 decimals gives 3, and -2.5 gives -3.
    double redondeado = std::round(valor * escala) / escala;
    if (redondeado == 0.0)
        redondeado = 0.0; // drops the sign of -0
    return QString::number(redondeado, 'f', decimales);
}

QString NumerosKinemar::corto(float valor)
{
    char texto[32];
    const std::to_chars_result r = std::to_chars(texto, texto + sizeof texto, valor);
    return QString::fromLatin1(texto, int(r.ptr - texto));
}

std::optional<qint16> NumerosKinemar::entero16(const QString& texto)
{
    const std::optional<double> v = lee(texto);
    if (!v)
        return std::nullopt;
    const double entero = std::nearbyint(*v); // halves to even in the default rounding mode
    // 32767.6 rounds to 32768 and is refused; 2.5 becomes 2.
    if (entero < -32768 || entero > 32767)
        return std::nullopt;
    return qint16(entero);
}
