#include "panel/logica/PruebaColores.h"

#include "platform/ServicioDialogos.h"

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
    return std::pow(2.0, double(p.bitsPorPixel)) * double(p.planos);
}

PruebaColores::Resultado PruebaColores::comprueba(const Fuente& fuente, ServicioDialogos& dialogos)
{
    Resultado r = Resultado::Aceptada;
    if (colores(fuente()) < 65000)
        r = Resultado::Inferior;
    else if (colores(fuente()) > 65540)
        r = Resultado::Superior;
    if (r != Resultado::Aceptada)
        dialogos.mensaje(mensaje(r), IconoMensaje::Critico, titulo);
    return r;
}
