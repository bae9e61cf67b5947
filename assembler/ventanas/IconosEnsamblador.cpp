/*
 * Builds the 16 by 16 tool pictures on demand from a tool's name. Each name maps to a lambda,
 * which `dibuja` runs on a transparent, antialiased pixmap that it then wraps in a `QIcon`. The
 * helpers `hoja` (a page with a clipped corner) and `flecha` (a curved arrow) are shared between
 * pictures. No icon is cached, so every call paints a new one.
 */
#include "assembler/ventanas/IconosEnsamblador.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace {

using Dibujo = std::function<void(QPainter&)>;

QIcon dibuja(const Dibujo& d)
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    d(p);
    // Painting must finish before the pixmap is copied into the icon.
    p.end();
    return QIcon(px);
}

// Example: for QRectF(3.5, 1.5, 9, 13) the right edge is 12.5, so the top runs to x = 9.5, slants
// to (12.5, 4.5), and drops to the bottom at 14.5.
void hoja(QPainter& p, QRectF r)
{
    QPainterPath h;
    h.moveTo(r.left(), r.top());
    h.lineTo(r.right() - 3, r.top());
    h.lineTo(r.right(), r.top() + 3);
    h.lineTo(r.right(), r.bottom());
    h.lineTo(r.left(), r.bottom());
    h.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(h);
}

// `izquierda` mirrors the drawing: the curve runs from (12,12) to (4,7) for undo and from (4,12)
// to (12,7) for redo.
void flecha(QPainter& p, bool izquierda)
{
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arco;
    arco.moveTo(izquierda ? 12 : 4, 12);
    arco.cubicTo(izquierda ? 14 : 2, 4, izquierda ? 6 : 10, 3, izquierda ? 4 : 12, 7);
    p.drawPath(arco);
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    const double x = izquierda ? 4 : 12;
    // `s` flips the arrowhead: the triangle is (1,8), (6,3), (7,10) when `izquierda` is set, and
    // (15,8), (10,3), (9,10) otherwise.
    const double s = izquierda ? 1 : -1;
    p.drawPolygon(QPolygonF({QPointF(x - 3 * s, 8), QPointF(x + 2 * s, 3), QPointF(x + 3 * s, 10)}));
}

} // namespace

QIcon IconosEnsamblador::icono(const QString& h)
{
    // Names are compared exactly and case-sensitively; the first one that matches returns its
    // picture.
    if (h == QStringLiteral("nuevo"))
        return dibuja([](QPainter& p) { hoja(p, QRectF(3.5, 1.5, 9, 13)); });
    if (h == QStringLiteral("abrir"))
        return dibuja([](QPainter& p) {
            // An open folder: a back rectangle in dark yellow, then a lighter slanted front flap
            // over its lower part.
            p.setPen(QPen(QColor(120, 90, 0), 1));
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(QRectF(1.5, 4.5, 11, 9));
            p.setBrush(QColor(255, 230, 130));
            p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(14.5, 7.5), QPointF(12.5, 13.5), QPointF(1.5, 13.5)}));
        });
    if (h == QStringLiteral("guardar"))
        return dibuja([](QPainter& p) {
            // A blue square with a white block across the top and a grey block at the bottom.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(40, 60, 150));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
        });
    if (h == QStringLiteral("imprimir"))
        return dibuja([](QPainter& p) {
            // A short page standing behind a grey body, with a white sheet coming out of its lower
            // edge.
            hoja(p, QRectF(4.5, 1.5, 7, 6));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(190, 190, 190));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        });
    if (h == QStringLiteral("cortar"))
        return dibuja([](QPainter& p) {
            // Two crossing blades, each ending in an empty ring.
            p.setPen(QPen(Qt::black, 1.2));
            p.drawLine(QPointF(5, 2), QPointF(10, 10));
            p.drawLine(QPointF(11, 2), QPointF(6, 10));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(5, 12), 2.5, 2.5);
            p.drawEllipse(QPointF(11, 12), 2.5, 2.5);
        });
    if (h == QStringLiteral("copiar"))
        return dibuja([](QPainter& p) {
            // The second page is drawn later and offset by (5, 3), so it covers part of the first.
            hoja(p, QRectF(1.5, 1.5, 8, 10));
            hoja(p, QRectF(6.5, 4.5, 8, 10));
        });
    if (h == QStringLiteral("pegar"))
        return dibuja([](QPainter& p) {
            // A brown board with a grey clip at its top edge and a page over its lower right.
            p.setPen(QPen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(190, 140, 70));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(4.5, 1.5, 4, 3));
            hoja(p, QRectF(7.5, 6.5, 7, 8));
        });
    if (h == QStringLiteral("Clear"))
        return dibuja([](QPainter& p) {
            hoja(p, QRectF(2.5, 1.5, 9, 13));
            // The red cross runs past the page to (14, 15).
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(QPointF(6, 7), QPointF(14, 15));
            p.drawLine(QPointF(14, 7), QPointF(6, 15));
        });
    if (h == QStringLiteral("ID_Undo"))
        return dibuja([](QPainter& p) { flecha(p, true); });
    if (h == QStringLiteral("ID_Redo"))
        return dibuja([](QPainter& p) { flecha(p, false); });
    if (h == QStringLiteral("buscar"))
        return dibuja([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(QColor(200, 230, 255));
            p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
            p.setPen(QPen(Qt::black, 2.5));
            p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        });
    if (h == QStringLiteral("ensamblar"))
        return dibuja([](QPainter& p) {
            QPainterPath rueda;
            for (int k = 0; k < 16; ++k) {
                // The same eight-toothed outline as the translation window's picture, scaled to
                // radii 7 and 5 around (8, 8).
                const double a = k * 3.14159265358979 / 8;
                const double r = (k % 2) ? 5.0 : 7.0;
                const QPointF q(8 + r * std::cos(a), 8 + r * std::sin(a));
                // The first vertex starts the path; each later one adds a line to it.
                k == 0 ? rueda.moveTo(q) : rueda.lineTo(q);
            }
            rueda.closeSubpath();
            p.setPen(QPen(QColor(50, 50, 50), 1));
            p.setBrush(QColor(150, 150, 175));
            p.drawPath(rueda);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 8), 2, 2);
        });
    if (h == QStringLiteral("ayuda"))
        return dibuja([](QPainter& p) {
            p.setPen(QPen(QColor(0, 0, 140), 1));
            p.setBrush(QColor(255, 255, 200));
            p.drawEllipse(QPointF(8, 8), 7, 7);
            // Uses the painter's default font, made bold at 11 pixels; the "?" is centred in the
            // whole 16 by 16 square.
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(11);
            p.setFont(f);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        });
    if (h == QStringLiteral("aplicarNumDatos"))
        return dibuja([](QPainter& p) {
            // Round caps and joins give the check mark's three points soft ends.
            p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        });
    // A default-constructed `QIcon` is null, which is how callers can tell an unknown name.
    return {};
}
