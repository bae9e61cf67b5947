#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QVector3D>

/// One thing the 3-D view draws: a box (solid or wire), a cylinder or a line
/// segment, placed by the model matrix in force when the scene drew it.
/// Positions are in drawing space, where Y is vertical (robot X is drawing
/// Z, robot Y drawing X, robot Z drawing Y).
struct PrimitivaKinemar {
    enum class Tipo {
        Caja,        ///< solid box centred on its origin
        CajaAlambre, ///< the edges of such a box
        Cilindro,    ///< solid cylinder from its origin along its local -Y
        Linea,       ///< segment from `desde` to `hasta`
    };
    /// The part of the arm (or of a coordinate frame) it draws.
    enum class Pieza {
        Suelo,              ///< the floor plate
        Columna,            ///< the base column
        Carcasa,            ///< the shoulder housing
        EjeHombro,          ///< joint 2's axle
        Brazo,              ///< the upper arm
        EjeCodo,            ///< joint 3's axle
        Antebrazo,          ///< the forearm
        SistemaBase,        ///< the base frame's lines
        SistemaHombro,      ///< joint 2's frame
        SistemaCodo,        ///< joint 3's frame
        SistemaHerramienta, ///< the tool point's frame
    };

    Tipo tipo = Tipo::Caja;
    Pieza pieza = Pieza::Suelo;
    /// Local space to drawing space.
    QMatrix4x4 modelo;
    /// Box: the three sizes along X, Y, Z as the scene gives them (a
    /// negative size stands for its magnitude). Cylinder: radius, length, 0.
    QVector3D medidas;
    /// Line: its ends in local space.
    QVector3D desde;
    QVector3D hasta;
    QColor color;

    /// The local space scaled to the primitive's size: the unit box centred
    /// on the origin, or the unit cylinder (radius 1, from y 0 to y -1),
    /// becomes this primitive.
    QMatrix4x4 modeloEscalado() const;
};
