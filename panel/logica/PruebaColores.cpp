/*
 * Decides at start-up whether the display's colour count matches 16 bits per pixel, and builds the
 * refusal box when it does not. comprueba calls the source twice: the first reading is tested
 * against the lower bound and the second against the upper bound. A source that returns different
 * values on the two calls can therefore fail either way. aviso pairs mensaje with the shared title
 * and the critical icon.
 */
#include "panel/logica/PruebaColores.h"

#include <cmath>

const QString PruebaColores::titulo = QStringLiteral("Carga de Vescora anulada");

QString PruebaColores::mensaje(Resultado resultado)
{
    switch (resultado) {
    case Resultado::Inferior:
        return QStringLiteral("Se ha detectado en su ordenador una configuración de colores de profundidad de "
                              "pixel inferior a 16 bits.\r\n\r\nAumente el número de colores a una profundidad "
                              "de 16 bits por pixel para poder ejecutar Vescora.");
    case Resultado::Superior:
        return QStringLiteral("Se ha detectado en su ordenador una configuración de colores de profundidad de "
                              "pixel superior a 16 bits.\r\n\r\nDisminuya el número de colores a una profundidad "
                              "de 16 bits por pixel para poder ejecutar Vescora.");
    case Resultado::Aceptada:
        break;
    }
    return QString();
}

double PruebaColores::colores(const Profundidad& p)
{
    // Example: 16 bits on one plane gives 65536, which lies inside 65000..65540. 15 bits gives
    // 32768 (Inferior), and 16 bits on two planes gives 131072 (Superior).
    return std::pow(2.0, double(p.bitsPorPixel)) * double(p.planos);
}

Aviso PruebaColores::aviso(Resultado resultado)
{
    return {mensaje(resultado), IconoMensaje::Critico, titulo};
}

PruebaColores::Resultado PruebaColores::comprueba(const Fuente& fuente)
{
    if (colores(fuente()) < 65000)
        return Resultado::Inferior;
    if (colores(fuente()) > 65540)
        return Resultado::Superior;
    return Resultado::Aceptada;
}
