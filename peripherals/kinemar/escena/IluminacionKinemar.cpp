/*
 * Shades one face with a single light. Ambient plus diffuse light scales the base colour, and a
 * specular highlight is added equally to every channel before clamping.
 */
#include "peripherals/kinemar/escena/IluminacionKinemar.h"

#include <algorithm>
#include <cmath>

QColor IluminacionKinemar::color(const QColor& base, QVector3D punto, QVector3D normal, QVector3D luz)
{
    const QVector3D n = normal.normalized();
    const QVector3D l = (luz - punto).normalized();
    const float d = std::max(QVector3D::dotProduct(n, l), 0.0f);
    float brilloEspecular = 0;
    if (d > 0) {
        // The half vector takes the viewer as looking along +Z. There is no highlight on a side
        // turned away from the light.
        const QVector3D h = (l + QVector3D(0, 0, 1)).normalized();
        brilloEspecular = especular * std::pow(std::max(QVector3D::dotProduct(n, h), 0.0f), brillo);
    }
    const auto canal = [&](float c) {
        // For a channel of 1.0 with d = 0.5: 1.0 × (0.8 + 0.35) = 1.15, which clamps to 1, giving
        // 255.
        return int(std::lround(std::clamp(c * (ambiente + difusa * d) + brilloEspecular, 0.0f, 1.0f) * 255));
    };
    return QColor(canal(base.redF()), canal(base.greenF()), canal(base.blueF()));
}
