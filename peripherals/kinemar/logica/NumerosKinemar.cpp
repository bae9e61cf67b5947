#include "NumerosKinemar.h"

#include <cmath>
#include <limits>

std::optional<double> NumerosKinemar::lee(const QString& texto)
{
    bool esNumero = false;
    const double valor = texto.toDouble(&esNumero); // ignores blanks around it
    if (!esNumero || !std::isfinite(valor) || std::fabs(valor) > std::numeric_limits<float>::max())
        return std::nullopt;
    return valor;
}

QString NumerosKinemar::formato(double valor, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    double redondeado = std::round(valor * escala) / escala;
    if (redondeado == 0.0)
        redondeado = 0.0; // drops the sign of -0
    return QString::number(redondeado, 'f', decimales);
}
