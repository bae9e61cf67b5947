#pragma once

#include "peripherals/kinemar/logica/CinematicaKinemar.h"
#include "peripherals/kinemar/escena/PrimitivaKinemar.h"

#include <QList>
#include <QString>

#include <array>

class Matriz4;

/// What the 3-D view draws for a pose of the arm, as a list of primitives,
/// so that the scene can be checked without a drawing surface.
///
/// With all angles 0 the upper arm stands vertical and the forearm points
/// along drawing X. The floor plate lies h = d1 / 2.5 below the origin of
/// the scene, joint 2 sits a1 out from the base axis and d1 above the plate,
/// joint 3 a2 along the upper arm and the tool point a3 along the forearm.
class EscenaKinemar
{
public:
    static const QColor colorSuelo;    ///< (180, 192, 185)
    static const QColor colorBrazo;    ///< (109, 152, 199)
    static const QColor colorRojo;     ///< frames: robot Y
    static const QColor colorMagenta;  ///< frames: robot Z
    static const QColor colorAzul;     ///< frames: robot X

    /// The primitives of one frame (`gl_Dibujar`): the floor plate, the
    /// column, the shoulder housing, joint 2's axle, the upper arm, joint 3's
    /// axle and the forearm, each with the frame lines that follow it when
    /// `sistemas` is on. `alambre` draws the housing, the upper arm and the
    /// forearm as wire boxes.
    static QList<PrimitivaKinemar> construye(const CinematicaKinemar::Longitudes& l,
                                             const std::array<float, 3>& q, bool sistemas, bool alambre);

    /// The text `angulos`: q1, q2, q3 as shortest decimal texts joined by ", ".
    static QString textoAngulos(const std::array<float, 3>& q);
    /// The text `coordenadas`: T(1,4), T(2,4), T(3,4) formatted "0", joined
    /// by ", ".
    static QString textoCoordenadas(const Matriz4& T);
};
