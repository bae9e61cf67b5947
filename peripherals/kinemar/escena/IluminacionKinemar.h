#pragma once

#include <QColor>
#include <QVector3D>

/// The light of the 3-D view, as set up once: an ambient light of 0.4 for
/// the whole scene, and light 0 with ambient 0.4, diffuse 0.7 and specular
/// 0.9, fixed to the camera. Materials take their ambient and diffuse
/// colour from the drawing colour; their specular is 0.6 with shininess 64.
/// Light 0 is a point light; the viewer is taken to be far away.
class IluminacionKinemar
{
public:
    static constexpr float ambiente = 0.4f + 0.4f;  ///< scene ambient plus light 0's
    static constexpr float difusa = 0.7f;
    static constexpr float especular = 0.9f * 0.6f; ///< light's times material's
    static constexpr float brillo = 64;

    /// The colour of a surface of colour `base` at `punto` with `normal`
    /// (both in eye space) under the light at `luz` (eye space).
    static QColor color(const QColor& base, QVector3D punto, QVector3D normal, QVector3D luz);
};
