#pragma once

#include "peripherals/kinemar/logica/AvisoKinemar.h"
#include "peripherals/kinemar/logica/CinematicaKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QString>

#include <array>
#include <variant>

/// The boxes of the dimensions and joint-ranges windows: what they show when
/// they open, what their reset buttons put back, and what closing them makes
/// of the robot's lengths and limits.
class AjustesKinemar
{
public:
    /// The dimensions window's boxes, in the order a1, a3, a2, d1.
    using CajasDimensiones = std::array<QString, 4>;
    /// The joint-ranges window's boxes: q1 minimum and maximum, then q2's,
    /// then q3's.
    using CajasAlcance = std::array<QString, 6>;

    /// "300", "1020", "890", "680".
    static const CajasDimensiones dimensionesIniciales;
    /// "-165", "165", "-65", "110", "-40", "85".
    static const CajasAlcance alcanceInicial;

    /// The lengths as shortest decimal texts.
    static CajasDimensiones textosDimensiones(const CinematicaKinemar::Longitudes& l);
    /// Each box that holds a number replaces its length; any other box
    /// leaves its length as it was.
    static CinematicaKinemar::Longitudes leeDimensiones(const CajasDimensiones& cajas,
                                                        CinematicaKinemar::Longitudes actuales);

    /// The limits as the boxes show them.
    static CajasAlcance textosAlcance(const RobotKinemar::Limites& minimo, const RobotKinemar::Limites& maximo);

    /// The limits the boxes give: minimum and maximum of each joint.
    struct Alcance {
        RobotKinemar::Limites minimo {};
        RobotKinemar::Limites maximo {};
    };
    /// The limits of the six boxes, each read as a whole number of 16 bits;
    /// or the message for the first box that holds none ("El formato del
    /// rango de q1 es incorrecto").
    static std::variant<Alcance, AvisoKinemar> leeAlcance(const CajasAlcance& cajas);
};
