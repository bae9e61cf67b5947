/*
 * Paints the scene with QPainter using the painter's algorithm. Every primitive's mesh or line is
 * mapped by view × model into eye space and projected by Proyector into the visual window. Faces
 * seen from behind are dropped, and the rest are lit flat. All faces and lines collect in one list
 * of Trazo, which is sorted by eye depth and painted from farthest to nearest.
 */
#include "peripherals/kinemar/escena/PintorEscena.h"

#include "peripherals/kinemar/escena/IluminacionKinemar.h"
#include "peripherals/kinemar/escena/MallasKinemar.h"
#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace {

/// A face or a line ready to paint, with the depth it is sorted by.
struct Trazo {
    float profundidad; ///< eye-space z: more negative is farther
    QPolygonF puntos;
    QColor color;
    bool esLinea;
};

class Proyector
{
public:
    Proyector(const PuntoVistaKinemar& vista, QSizeF tamanio)
        : vista(vista)
        , zona(vista.ventanaVisual(tamanio))
    {
    }

    /// A point of eye space on the surface; false when it lies behind the
    /// near plane.
    bool proyecta(QVector3D ojo, QPointF& punto) const
    {
        // The cut-off at z = -1 matches the near plane of 1 that the view's perspective uses.
        // Points between the eye and that plane are refused.
        if (ojo.z() > -1)
            return false;
        const QVector3D ndc = vista.proyeccion().map(ojo);
        // NDC from -1 to 1 fill the visual window, with y flipped. For example, NDC (0, 0) lands
        // on the window's centre.
        punto = {zona.left() + (ndc.x() + 1) / 2 * zona.width(), zona.top() + (1 - ndc.y()) / 2 * zona.height()};
        return true;
    }

private:
    const PuntoVistaKinemar& vista;
    QRectF zona;
};

void anadeCaras(std::vector<Trazo>& trazos, const QList<MallasKinemar::Cara>& malla, const QMatrix4x4& modeloVista,
                const QColor& color, const Proyector& proyector, QVector3D luz)
{
    const QMatrix3x3 matrizNormal = modeloVista.normalMatrix();
    for (const MallasKinemar::Cara& cara : malla) {
        QPolygonF puntos;
        QVector3D centro;
        bool visible = true;
        for (const QVector3D& v : cara.vertices) {
            const QVector3D ojo = modeloVista.map(v);
            centro += ojo;
            QPointF p;
            // One corner behind the near plane drops the whole face, because faces are not
            // clipped.
            visible = visible && proyector.proyecta(ojo, p);
            puntos << p;
        }
        if (!visible)
            continue;
        // Counter-clockwise in the scene is clockwise on the surface, whose
        // y runs down: a face seen from behind has a positive area.
        double area = 0;
        // The shoelace sum gives twice the signed area of the projected polygon.
        for (int i = 0; i < puntos.size(); ++i) {
            const QPointF& a = puntos[i];
            const QPointF& b = puntos[(i + 1) % puntos.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        // A face seen edge-on has zero area and is dropped as well.
        if (area >= 0)
            continue;
        centro /= float(cara.vertices.size());
        // The face normal is multiplied by the normal matrix here. IluminacionKinemar::color
        // normalises the result.
        const float* m = matrizNormal.constData(); // column-major
        const QVector3D n = cara.normal;
        const QVector3D normal(m[0] * n.x() + m[3] * n.y() + m[6] * n.z(), m[1] * n.x() + m[4] * n.y() + m[7] * n.z(),
                               m[2] * n.x() + m[5] * n.y() + m[8] * n.z());
        // The face's depth and the point where it is lit are both its centre, so each face gets
        // one colour.
        trazos.push_back({centro.z(), puntos, IluminacionKinemar::color(color, centro, normal, luz), false});
    }
}

void anadeLinea(std::vector<Trazo>& trazos, QVector3D desde, QVector3D hasta, const QMatrix4x4& modeloVista,
                const QColor& color, const Proyector& proyector)
{
    const QVector3D a = modeloVista.map(desde), b = modeloVista.map(hasta);
    QPointF pa, pb;
    // A line with either end behind the near plane is left out.
    if (proyector.proyecta(a, pa) && proyector.proyecta(b, pb))
        trazos.push_back({(a.z() + b.z()) / 2, QPolygonF {pa, pb}, color, true});
}

} // namespace

void PintorEscena::pinta(QPainter& pintor, QSizeF tamanio, const QList<PrimitivaKinemar>& primitivas,
                         const PuntoVistaKinemar& vista)
{
    const Proyector proyector(vista, tamanio);
    std::vector<Trazo> trazos;
    for (const PrimitivaKinemar& p : primitivas) {
        const QMatrix4x4 modeloVista = vista.vista() * p.modeloEscalado();
        switch (p.tipo) {
        case PrimitivaKinemar::Tipo::Caja:
            anadeCaras(trazos, MallasKinemar::caja(), modeloVista, p.color, proyector, vista.luz());
            break;
        case PrimitivaKinemar::Tipo::Cilindro:
            anadeCaras(trazos, MallasKinemar::cilindro(), modeloVista, p.color, proyector, vista.luz());
            break;
        case PrimitivaKinemar::Tipo::CajaAlambre: {
            const QList<QVector3D>& aristas = MallasKinemar::aristasCaja();
            // The edge list holds pairs of ends, so i steps by two.
            for (int i = 0; i + 1 < aristas.size(); i += 2)
                anadeLinea(trazos, aristas[i], aristas[i + 1], modeloVista, p.color, proyector);
            break;
        }
        case PrimitivaKinemar::Tipo::Linea:
            // Lines carry their own ends, so they use the unscaled model matrix.
            anadeLinea(trazos, p.desde, p.hasta, vista.vista() * p.modelo, p.color, proyector);
            break;
        }
    }
    // Ascending z puts the most negative (farthest) first. The stable sort keeps equal depths in
    // the order they were built.
    std::stable_sort(trazos.begin(), trazos.end(),
                     [](const Trazo& a, const Trazo& b) { return a.profundidad < b.profundidad; });

    // save and restore return the caller's pen, brush and render hints.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    for (const Trazo& t : trazos) {
        if (t.esLinea) {
            pintor.setPen(QPen(t.color, 1));
            pintor.drawLine(t.puntos[0], t.puntos[1]);
        } else {
            // A thin outline of the face's own colour closes the seams
            // between neighbouring faces.
            pintor.setPen(QPen(t.color, 0.8));
            pintor.setBrush(t.color);
            pintor.drawPolygon(t.puntos);
        }
    }
    pintor.restore();
}
