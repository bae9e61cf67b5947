/*
 * Draws the instruction-class pictures with QPainter on a 16-unit grid, scaled to the size asked,
 * and caches them as pixmaps and icons. dibuja checks the class and the size, prepares a
 * transparent antialiased image and scales the painter. It then hands the painter to dibujaClase,
 * which picks a background and a figure for each class from small helpers (fondo, trazo, punta,
 * flecha, pila, puerto). The constructor renders every class once. imagen and icono only look up
 * the cached arrays, which are indexed by class number, so slot 0 stays empty.
 */
#include "core/imagenes/ImagenesClase.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to the size asked.
constexpr qreal rejilla = 16.0;

// The 0.5 offset centres the 1-unit outline on the grid lines, so the 15-unit square spans 0.5 to
// 15.5 inside the 16-unit tile. The border is the fill darkened with Qt factor 150, which divides
// its brightness by 1.5.
void fondo(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color.darker(150), 1.0));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
}

QPen trazo(qreal ancho = 2.0, const QColor& color = Qt::white)
{
    // Round caps and joins make each line end a half-width rounded cap past its end point.
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// A filled arrow head at `punta`, pointing away from `desde`.
void punta(QPainter& p, QPointF desde, QPointF punta, const QColor& color = Qt::white)
{
    // The axis runs from the tip back toward desde. Each side is a copy of it, cut to 3.6 units
    // and turned 32 degrees one way or the other, so the two far ends are the back corners of the
    // head.
    const QLineF eje(punta, desde);
    QLineF lado1 = eje;
    lado1.setLength(3.6);
    lado1.setAngle(eje.angle() + 32);
    QLineF lado2 = eje;
    lado2.setLength(3.6);
    lado2.setAngle(eje.angle() - 32);
    // save and restore leave the caller's pen and brush as they were before the filled,
    // outline-free head.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({punta, lado1.p2(), lado2.p2()}));
    p.restore();
}

/// A straight arrow; the shaft stops short so the head keeps its point.
void flecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& color = Qt::white)
{
    QLineF asta(desde, hasta);
    // setLength keeps the start point and pulls the end back by 2.5 units, so the round cap stays
    // inside the head. For example, from (3,8) to (13.5,8) the 10.5-unit shaft ends at x=11.
    // std::max keeps a shaft shorter than 2.5 at zero length instead of reversing it.
    asta.setLength(std::max<qreal>(0.0, asta.length() - 2.5));
    p.setPen(trazo(2.0, color));
    p.drawLine(asta);
    punta(p, desde, hasta, color);
}

/// Two stacked bars: the machine's stack.
void pila(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Each bar is 2 units tall, so the two sit at 10-12 and 12.8-14.8 with a 0.8-unit gap.
    p.drawRect(QRectF(3.5, 10.0, 9, 2));
    p.drawRect(QRectF(3.5, 12.8, 9, 2));
}

/// A port socket on the right edge; dashed when the port is free.
void puerto(QPainter& p, bool libre)
{
    QPen pen = trazo(1.4);
    if (libre)
        pen.setDashPattern({1.5, 1.5});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The socket occupies x 10.5-13.5 and y 4-12 on the right, leaving the left part of the tile
    // for the IN and OUT arrows.
    p.drawRect(QRectF(10.5, 4.0, 3, 8));
}

void dibujaClase(QPainter& p, int clase)
{
    // Each case paints a background and then a mostly white figure, in grid units. The default
    // draws nothing; dibuja only passes numbers from 1 to 21, and each of them has a case.
    switch (clase) {
    case 1: // add
        fondo(p, QColor(0x2E, 0x8B, 0x3A));
        p.setPen(trazo(2.4));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        break;
    case 2: // subtract
        fondo(p, QColor(0xD3, 0x54, 0x00));
        p.setPen(trazo(2.4));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        break;
    case 3: // compare
        fondo(p, QColor(0x16, 0x80, 0x8A));
        p.setPen(trazo(2.2));
        p.drawLine(QPointF(4, 5.8), QPointF(12, 5.8));
        p.drawLine(QPointF(4, 10.2), QPointF(12, 10.2));
        break;
    case 4: { // logic: an AND gate
        fondo(p, QColor(0x7D, 0x3C, 0x98));
        QPainterPath puerta;
        puerta.moveTo(3.5, 4);
        puerta.lineTo(7, 4);
        // The rectangle is centred at (7,8) with radius 4. Starting at 90 degrees (the top, (7,4))
        // and sweeping -180 degrees goes clockwise to (7,12), forming the rounded front that
        // reaches x=11.
        puerta.arcTo(QRectF(3, 4, 8, 8), 90, -180);
        puerta.lineTo(3.5, 12);
        puerta.closeSubpath();
        p.setPen(trazo(1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(puerta);
        p.drawLine(QPointF(11, 8), QPointF(13.5, 8));
        break;
    }
    case 5: // move
        fondo(p, QColor(0x1F, 0x5F, 0xA8));
        flecha(p, QPointF(3, 8), QPointF(13.5, 8));
        break;
    case 6: // load or store: a memory block with data going both ways
        fondo(p, QColor(0x8E, 0x5B, 0x2A));
        p.setPen(trazo(1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 3.5, 5, 9));
        p.drawLine(QPointF(2.5, 6.5), QPointF(7.5, 6.5));
        p.drawLine(QPointF(2.5, 9.5), QPointF(7.5, 9.5));
        flecha(p, QPointF(8.5, 5.5), QPointF(14, 5.5));
        flecha(p, QPointF(14, 10.5), QPointF(8.5, 10.5));
        break;
    case 7: { // jump: an arrow leaping over
        fondo(p, QColor(0xB7, 0x8A, 0x05));
        QPainterPath salto;
        salto.moveTo(3, 12.5);
        // The control point above the tile bends the curve upward. At its midpoint y is (12.5 +
        // 2*(-1.5) + 10)/4, about 4.9, so the arc stays inside the tile.
        salto.quadTo(8, -1.5, 12.2, 10);
        p.setPen(trazo(2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(salto);
        // The head is a separate polygon placed past the curve's end, pointing down and right
        // along roughly the curve's final slope.
        punta(p, QPointF(11.2, 7.2), QPointF(13, 12.8));
        break;
    }
    case 8: // flag operation
        fondo(p, QColor(0x5D, 0x6D, 0x7E));
        p.setPen(trazo(1.6));
        p.drawLine(QPointF(5, 3), QPointF(5, 13.5));
        // Dropping the pen before the pennant leaves the filled triangle without an outline beside
        // the stroked pole.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5.5, 3), QPointF(12.5, 5.5), QPointF(5.5, 8.5)}));
        break;
    case 9: // a run's root: start
        fondo(p, QColor(0x34, 0x49, 0x5E));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x58, 0xD6, 0x8D));
        p.drawPolygon(QPolygonF({QPointF(5, 3.5), QPointF(12.5, 8), QPointF(5, 12.5)}));
        break;
    case 10: // error
        fondo(p, QColor(0xC0, 0x39, 0x2B));
        p.setPen(trazo(2.4));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    case 11: { // not used: an empty frame
        // Only this class skips fondo, so everything but the dashed grey frame stays transparent.
        QPen pen(QColor(0x95, 0xA5, 0xA6), 1.0);
        pen.setDashPattern({2, 2});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        break;
    }
    case 12: // push: onto the stack
        fondo(p, QColor(0x11, 0x7A, 0x65));
        pila(p);
        // The push arrow stops at y 9, just above the top bar at 10. The pop arrow in the next
        // case starts at 9.2 and points up.
        flecha(p, QPointF(8, 1.8), QPointF(8, 9));
        break;
    case 13: // pop: off the stack
        fondo(p, QColor(0x0B, 0x53, 0x45));
        pila(p);
        flecha(p, QPointF(8, 9.2), QPointF(8, 1.5));
        break;
    case 14: // interrupt: a lightning bolt
        fondo(p, QColor(0xE6, 0x7E, 0x22));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9.5, 1.8), QPointF(4, 9), QPointF(7.6, 9), QPointF(6, 14.2),
                                 QPointF(12, 6.6), QPointF(8.4, 6.6), QPointF(10.6, 1.8)}));
        break;
    case 15: // no operation
        fondo(p, QColor(0xAA, 0xB7, 0xB8));
        p.setPen(trazo(1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 3, 3);
        break;
    case 16: // call: into a routine
        fondo(p, QColor(0x3F, 0x3D, 0x99));
        flecha(p, QPointF(2.5, 8), QPointF(10, 8));
        p.setPen(trazo(1.6));
        // An open bracket on the right receives the arrow.
        p.drawPolyline(QPolygonF({QPointF(10.5, 3.5), QPointF(13, 3.5), QPointF(13, 12.5), QPointF(10.5, 12.5)}));
        break;
    case 17: { // return: back where it came from
        fondo(p, QColor(0x6C, 0x34, 0x83));
        QPainterPath vuelta;
        vuelta.moveTo(12, 12.5);
        vuelta.lineTo(12, 7.5);
        // The path rises from the bottom right, turns through a quarter curve and runs left. The
        // head then points from x 7 to a tip at 2.8.
        vuelta.quadTo(12, 4.5, 9, 4.5);
        vuelta.lineTo(6, 4.5);
        p.setPen(trazo(2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(vuelta);
        punta(p, QPointF(7, 4.5), QPointF(2.8, 4.5));
        break;
    }
    case 18: // IN from a connected port
    case 20: // IN from a free port
        // The connected and free variants share one drawing. The class picks the background colour
        // and whether the socket is dashed. The IN arrow runs from the socket leftward.
        fondo(p, clase == 18 ? QColor(0x23, 0x9B, 0x56) : QColor(0x95, 0xA5, 0xA6));
        puerto(p, clase == 20);
        flecha(p, QPointF(9.5, 8), QPointF(2.5, 8));
        break;
    case 19: // OUT to a connected port
    case 21: // OUT to a free port
        fondo(p, clase == 19 ? QColor(0x23, 0x9B, 0x56) : QColor(0x95, 0xA5, 0xA6));
        puerto(p, clase == 21);
        // OUT reverses the arrow, running from the left edge into the socket.
        flecha(p, QPointF(2.5, 8), QPointF(9.8, 8));
        break;
    default: break;
    }
}

} // namespace

QImage ImagenesClase::dibuja(int clase, int lado)
{
    // A null image also comes back for a zero or negative side, so a constructor given such a side
    // caches null pixmaps and icons.
    if (clase < 1 || clase > numClases || lado <= 0)
        return QImage();
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied ARGB filled transparent keeps the corners outside the rounded square
    // see-through.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps grid units to pixels. With lado 24 the factor is 1.5, so the grid centre
    // (8,8) lands on pixel (12,12).
    p.scale(lado / rejilla, lado / rejilla);
    dibujaClase(p, clase);
    return imagen;
}

ImagenesClase::ImagenesClase(int lado)
    : ladoImagen(lado)
{
    // The loop starts at 1, so slot 0 of both arrays keeps a default null pixmap and icon.
    for (int c = 1; c <= numClases; ++c) {
        imagenes[size_t(c)] = QPixmap::fromImage(dibuja(c, lado));
        iconos[size_t(c)] = QIcon(imagenes[size_t(c)]);
    }
}

QPixmap ImagenesClase::imagen(int clase) const
{
    // The range check comes before indexing, so 0, negative numbers and 22 or more never reach the
    // array.
    return clase >= 1 && clase <= numClases ? imagenes[size_t(clase)] : QPixmap();
}

QIcon ImagenesClase::icono(int clase) const
{
    return clase >= 1 && clase <= numClases ? iconos[size_t(clase)] : QIcon();
}
