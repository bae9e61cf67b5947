#pragma once

#include <QList>
#include <QVector3D>

/// The unit shapes the primitives are made of, shared by the OpenGL surface
/// and the QPainter one: the box of side 1 centred on the origin, the
/// cylinder of radius 1 from y 0 to y -1, and the box's edges. Faces are
/// convex polygons wound counter-clockwise seen from outside.
class MallasKinemar
{
public:
    struct Cara {
        QList<QVector3D> vertices;
        QList<QVector3D> normales; ///< one per vertex
        QVector3D normal;          ///< the face's own, outward
    };

    /// Sides of the cylinder.
    static constexpr int ladosCilindro = 24;

    static const QList<Cara>& caja();
    static const QList<Cara>& cilindro();
    /// The twelve edges of the box, two ends each.
    static const QList<QVector3D>& aristasCaja();
};
