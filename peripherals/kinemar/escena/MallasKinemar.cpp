/*
 * Builds the unit box, the unit cylinder and the box's edge list, each once on first use as a
 * function-local static. cara fixes each face's winding and fills in flat normals where none are
 * given, so every caller gets faces that can be tested for back-facing the same way.
 */
#include "peripherals/kinemar/escena/MallasKinemar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// A face with its corners; turned round if they do not run
/// counter-clockwise seen from the side `fuera` points to.
MallasKinemar::Cara cara(QList<QVector3D> vertices, QVector3D fuera, QList<QVector3D> normales = {})
{
    // The winding is judged from the first three corners only, which is enough for the convex
    // faces built here.
    const QVector3D giro = QVector3D::crossProduct(vertices[1] - vertices[0], vertices[2] - vertices[0]);
    if (QVector3D::dotProduct(giro, fuera) < 0) {
        std::reverse(vertices.begin(), vertices.end());
        std::reverse(normales.begin(), normales.end());
    }
    if (normales.isEmpty())
        normales = QList<QVector3D>(vertices.size(), fuera.normalized());
    return {vertices, normales, fuera.normalized()};
}

QList<MallasKinemar::Cara> haceCaja()
{
    QList<MallasKinemar::Cara> caras;
    for (int eje = 0; eje < 3; ++eje) {
        for (const float lado : {0.5f, -0.5f}) {
            // The two other axes, round the face.
            const int a = (eje + 1) % 3, b = (eje + 2) % 3;
            QList<QVector3D> v;
            for (const auto& [s, t] : {std::pair {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
                QVector3D p;
                p[eje] = lado;
                p[a] = s;
                p[b] = t;
                v.append(p);
            }
            QVector3D fuera;
            // The outward direction is ±1 along the face's axis.
            fuera[eje] = lado * 2;
            caras.append(cara(v, fuera));
        }
    }
    return caras;
}

QList<MallasKinemar::Cara> haceCilindro()
{
    constexpr int n = MallasKinemar::ladosCilindro;
    const auto borde = [](int k) {
        // borde(n) lands on borde(0), so at k = n - 1 the last side closes the ring.
        const double a = 2 * std::numbers::pi * k / n;
        return QVector3D(float(std::cos(a)), 0, float(std::sin(a)));
    };
    QList<MallasKinemar::Cara> caras;
    QList<QVector3D> arriba, abajo;
    for (int k = 0; k < n; ++k) {
        const QVector3D p0 = borde(k), p1 = borde(k + 1);
        const QVector3D bajo(0, -1, 0);
        // On the unit circle each rim point is its own outward radial normal, which gives the
        // sides smooth corner normals.
        caras.append(cara({p0, p1, p1 + bajo, p0 + bajo}, (p0 + p1) / 2, {p0, p1, p1, p0}));
        arriba.append(p0);
        abajo.append(p0 + bajo);
    }
    // The caps are 24-sided polygons. cara reverses either ring that does not wind
    // counter-clockwise from its side.
    caras.append(cara(arriba, {0, 1, 0}));
    caras.append(cara(abajo, {0, -1, 0}));
    return caras;
}

QList<QVector3D> haceAristas()
{
    QList<QVector3D> aristas;
    // Four edges per axis times three axes gives the twelve edges, stored as 24 points taken in
    // pairs.
    for (int eje = 0; eje < 3; ++eje) {
        const int a = (eje + 1) % 3, b = (eje + 2) % 3;
        for (const float s : {-0.5f, 0.5f})
            for (const float t : {-0.5f, 0.5f}) {
                QVector3D p;
                p[a] = s;
                p[b] = t;
                p[eje] = -0.5f;
                aristas.append(p);
                p[eje] = 0.5f;
                aristas.append(p);
            }
    }
    return aristas;
}

} // namespace

const QList<MallasKinemar::Cara>& MallasKinemar::caja()
{
    // The mesh is built on the first call, and the returned reference stays valid for the rest of
    // the program.
    static const QList<Cara> malla = haceCaja();
    return malla;
}

const QList<MallasKinemar::Cara>& MallasKinemar::cilindro()
{
    static const QList<Cara> malla = haceCilindro();
    return malla;
}

const QList<QVector3D>& MallasKinemar::aristasCaja()
{
    static const QList<QVector3D> aristas = haceAristas();
    return aristas;
}
