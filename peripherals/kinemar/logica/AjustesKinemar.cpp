/*
 * Turns the robot's lengths and joint limits into the texts of the two settings windows and reads
 * those texts back, with the initial texts for the reset buttons. Dimensions are read box by box,
 * and a box without a number keeps the old length. Ranges are read all six or none, with a message
 * for the first bad box.
 */
#include "peripherals/kinemar/logica/AjustesKinemar.h"

#include "peripherals/kinemar/logica/NumerosKinemar.h"

const AjustesKinemar::CajasDimensiones AjustesKinemar::dimensionesIniciales {
    QStringLiteral("300"), QStringLiteral("1020"), QStringLiteral("890"), QStringLiteral("680")};

const AjustesKinemar::CajasAlcance AjustesKinemar::alcanceInicial {
    QStringLiteral("-165"), QStringLiteral("165"), QStringLiteral("-65"),
    QStringLiteral("110"),  QStringLiteral("-40"), QStringLiteral("85")};

AjustesKinemar::CajasDimensiones AjustesKinemar::textosDimensiones(const CinematicaKinemar::Longitudes& l)
{
    return {NumerosKinemar::corto(l.a1), NumerosKinemar::corto(l.a3), NumerosKinemar::corto(l.a2),
            NumerosKinemar::corto(l.d1)};
}

CinematicaKinemar::Longitudes AjustesKinemar::leeDimensiones(const CajasDimensiones& cajas,
                                                            CinematicaKinemar::Longitudes actuales)
{
    // Maps the box order a1, a3, a2, d1 onto the fields; `actuales` is a copy, so the caller's
    // lengths change only through the returned value.
    float* const destinos[4] = {&actuales.a1, &actuales.a3, &actuales.a2, &actuales.d1};
    for (size_t i = 0; i < cajas.size(); ++i)
        if (const std::optional<double> v = NumerosKinemar::lee(cajas[i]))
            *destinos[i] = float(*v);
    return actuales;
}

AjustesKinemar::CajasAlcance AjustesKinemar::textosAlcance(const RobotKinemar::Limites& minimo,
                                                           const RobotKinemar::Limites& maximo)
{
    CajasAlcance cajas;
    for (size_t i = 0; i < minimo.size(); ++i) {
        // Joint i fills boxes 2i and 2i+1, so q2's limits (index 1) go to boxes 2 and 3.
        cajas[2 * i] = QString::number(minimo[i]);
        cajas[2 * i + 1] = QString::number(maximo[i]);
    }
    return cajas;
}

std::variant<AjustesKinemar::Alcance, AvisoKinemar> AjustesKinemar::leeAlcance(const CajasAlcance& cajas)
{
    Alcance alcance;
    for (size_t i = 0; i < cajas.size(); ++i) {
        const std::optional<qint16> v = NumerosKinemar::entero16(cajas[i]);
        // Box i belongs to joint i/2 + 1, so box 3 reports q2; even boxes fill the minimums, odd
        // ones the maximums.
        if (!v)
            return AvisoKinemar {QStringLiteral("El formato del rango de q%1 es incorrecto").arg(i / 2 + 1),
                                 IconoMensaje::Critico, QStringLiteral("Atención")};
        (i % 2 == 0 ? alcance.minimo : alcance.maximo)[i / 2] = *v;
    }
    return alcance;
}
