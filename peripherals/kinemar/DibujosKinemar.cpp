/*
 * Paints Kinemar's pictures in code: a multi-size application icon, 24- and 16-pixel toolbar
 * glyphs, and larger scenes (a photograph, a side view of the arm, the range of a joint, a
 * background). Glyphs start from lienzo's transparent square and use fixed pixel coordinates. The
 * scenes take a size; all but rango put the arm in through pintaBrazo, which builds the scene for
 * a pose q with EscenaKinemar and paints it through PintorEscena from a turned PuntoVistaKinemar.
 */
#include "peripherals/kinemar/DibujosKinemar.h"

#include "peripherals/kinemar/escena/EscenaKinemar.h"
#include "peripherals/kinemar/escena/PintorEscena.h"
#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

QPixmap lienzo(int lado)
{
    // A new QPixmap holds undefined pixels; the transparent fill lets the background show around
    // each glyph.
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}

/// The scene of a pose painted over a surface, seen from a view point
/// turned by `giroVertical` about the vertical and `giroHorizontal` about
/// the horizontal.
void pintaBrazo(QPainter& g, QSizeF tamanio, const std::array<float, 3>& q, float giroVertical,
                float giroHorizontal)
{
    const CinematicaKinemar::Longitudes l;
    PuntoVistaKinemar punto;
    // The view point is set up from the arm lengths, then turned about x and only after that about
    // y; turns do not commute, so swapping them changes the view.
    punto.inicializaGL(l);
    punto.gira(giroHorizontal, {1, 0, 0});
    punto.gira(giroVertical, {0, 1, 0});
    PintorEscena::pinta(g, tamanio, EscenaKinemar::construye(l, q, false, false), punto);
}

void pintaBrazoIcono(QPainter& g, double lado)
{
    // Drawn on a 32-unit grid scaled by s, so the same shapes fill 16, 32 and 48 pixels; at 16
    // pixels s = 0.5 and the base is 10 × 2 pixels.
    const double s = lado / 32;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x50, 0x50, 0x58));
    g.drawRect(QRectF(4 * s, 27 * s, 20 * s, 4 * s));
    g.setBrush(EscenaKinemar::colorBrazo.darker(115));
    g.drawRect(QRectF(11 * s, 18 * s, 6 * s, 9 * s));
    // Both arm segments are round-capped strokes 5 units thick; the yellow discs drawn after them
    // cover the joints at (14,18) and (12,7).
    g.setPen(QPen(EscenaKinemar::colorBrazo, 5 * s, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(14 * s, 18 * s), QPointF(12 * s, 7 * s));
    g.drawLine(QPointF(12 * s, 7 * s), QPointF(27 * s, 9 * s));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xF0, 0xC0, 0x30));
    g.drawEllipse(QPointF(14 * s, 18 * s), 3 * s, 3 * s);
    g.drawEllipse(QPointF(12 * s, 7 * s), 3 * s, 3 * s);
}

} // namespace

QIcon DibujosKinemar::icono()
{
    QIcon icono;
    // One pixmap per size lets QIcon pick the closest one wherever the icon is shown.
    for (int lado : {16, 32, 48}) {
        QPixmap p = lienzo(lado);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        pintaBrazoIcono(g, lado);
        // Painting ends before the pixmap is handed to the icon, so the copy is complete.
        g.end();
        icono.addPixmap(p);
    }
    return icono;
}

QPixmap DibujosKinemar::dimensiones()
{
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A ruler turned 35° about the centre: ticks every 2 pixels, the ones at i = 0, 5 and 10
    // reaching y = 1 instead of -1.
    g.translate(12, 12);
    g.rotate(-35);
    g.setPen(QPen(QColor(0x70, 0x50, 0x10), 1));
    g.setBrush(QColor(0xF2, 0xD0, 0x60));
    g.drawRect(QRectF(-11, -4, 22, 8));
    for (int i = 0; i <= 10; ++i)
        g.drawLine(QPointF(-10 + 2 * i, -4), QPointF(-10 + 2 * i, i % 5 == 0 ? 1 : -1));
    return p;
}

QPixmap DibujosKinemar::alcance()
{
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x20, 0x70, 0x20), 2));
    // Qt arc angles are in sixteenths of a degree: the arc starts at -30° and sweeps 240°, ending
    // at 210°, the two angles the red stops mark below.
    g.drawArc(QRectF(3, 3, 18, 18), -30 * 16, 240 * 16);
    g.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    const QPointF centro(12, 12);
    for (const double grados : {-30.0, 210.0}) {
        const double a = grados * std::numbers::pi / 180;
        // Screen y grows downwards, so the sine is negated to keep angles counter-clockwise.
        g.drawLine(centro + QPointF(6 * std::cos(a), -6 * std::sin(a)),
                   centro + QPointF(11 * std::cos(a), -11 * std::sin(a)));
    }
    g.setPen(QPen(EscenaKinemar::colorBrazo.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    // The arm points 45° up and to the right, about 8.5 pixels long (6√2).
    g.drawLine(centro, centro + QPointF(6, -6));
    return p;
}

QPixmap DibujosKinemar::fotos()
{
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    g.setBrush(QColor(0x50, 0x50, 0x58));
    g.drawRoundedRect(QRectF(2, 7, 20, 13), 2, 2);
    g.drawRect(QRectF(8, 4, 8, 3));
    g.setBrush(QColor(0x9C, 0xC8, 0xF0));
    g.drawEllipse(QPointF(12, 13.5), 4.5, 4.5);
    g.setBrush(QColor(0xF0, 0xF0, 0x80));
    g.drawRect(QRectF(17, 9, 3, 2));
    return p;
}

QPixmap DibujosKinemar::ayuda()
{
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x10, 0x40, 0x90), 1));
    g.setBrush(QColor(0x40, 0x80, 0xE0));
    g.drawEllipse(QRectF(2, 2, 20, 20));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(15);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

QPixmap DibujosKinemar::acercaDe()
{
    QPixmap p = lienzo(24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x10, 0x60, 0x20), 1));
    g.setBrush(QColor(0x40, 0xA0, 0x50));
    g.drawEllipse(QRectF(2, 2, 20, 20));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(12, 7.5), 1.8, 1.8);
    g.drawRoundedRect(QRectF(10.5, 10.5, 3, 8), 1, 1);
    return p;
}

QPixmap DibujosKinemar::vaciar()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(1.5, 3.5, 13, 9));
    g.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(5, 5.5), QPointF(11, 10.5));
    g.drawLine(QPointF(11, 5.5), QPointF(5, 10.5));
    return p;
}

QPixmap DibujosKinemar::desplazamiento()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath flecha;
    flecha.moveTo(1, 6);
    flecha.lineTo(9, 6);
    flecha.lineTo(9, 2);
    flecha.lineTo(15, 8);
    flecha.lineTo(9, 14);
    flecha.lineTo(9, 10);
    flecha.lineTo(1, 10);
    flecha.closeSubpath();
    g.setPen(QPen(QColor(0x10, 0x50, 0x10), 1));
    g.setBrush(QColor(0x40, 0xB0, 0x40));
    g.drawPath(flecha);
    return p;
}

QPixmap DibujosKinemar::vista()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath ojo;
    ojo.moveTo(1, 8);
    // Two quadratic curves, bulging up and then down, close the eye's outline from (1,8) to (15,8)
    // and back.
    ojo.quadTo(8, 1, 15, 8);
    ojo.quadTo(8, 15, 1, 8);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    g.setBrush(Qt::white);
    g.drawPath(ojo);
    g.setBrush(QColor(0x30, 0x70, 0xC0));
    g.drawEllipse(QPointF(8, 8), 3, 3);
    return p;
}

QPixmap DibujosKinemar::fotografia(QSize tamanio)
{
    // No fill is needed: the two gradients cover the whole size, e.g. with height 300 the wall
    // takes 0 to 186 and the floor 186 to 300.
    QPixmap p(tamanio);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A workshop wall above a grey floor with its joints.
    const double horizonte = tamanio.height() * 0.62;
    QLinearGradient pared(0, 0, 0, horizonte);
    pared.setColorAt(0, QColor(0xE8, 0xEC, 0xF0));
    pared.setColorAt(1, QColor(0xB8, 0xC0, 0xC8));
    g.fillRect(QRectF(0, 0, tamanio.width(), horizonte), pared);
    QLinearGradient suelo(0, horizonte, 0, tamanio.height());
    suelo.setColorAt(0, QColor(0x80, 0x84, 0x88));
    suelo.setColorAt(1, QColor(0x50, 0x54, 0x58));
    g.fillRect(QRectF(0, horizonte, tamanio.width(), tamanio.height() - horizonte), suelo);
    g.setPen(QPen(QColor(0x68, 0x6C, 0x70), 1));
    // The joints fan out for perspective: width/14 apart at the horizon and width/3 at the bottom,
    // e.g. 30 and 140 pixels for a width of 420.
    for (int i = -6; i <= 6; ++i)
        g.drawLine(QPointF(tamanio.width() / 2.0 + i * tamanio.width() / 14.0, horizonte),
                   QPointF(tamanio.width() / 2.0 + i * tamanio.width() / 3.0, tamanio.height()));
    // Yellow and black safety stripes at the foot of the wall.
    for (int x = 0; x < tamanio.width(); x += 16) {
        // Each 16 pixels give a yellow then a black 8-pixel square just above the horizon.
        g.fillRect(QRectF(x, horizonte - 8, 8, 8), QColor(0xF0, 0xC0, 0x20));
        g.fillRect(QRectF(x + 8, horizonte - 8, 8, 8), QColor(0x20, 0x20, 0x20));
    }
    // The arm is painted last, over wall and floor, in a fixed pose turned 30° about the vertical
    // and 12° about the horizontal.
    pintaBrazo(g, tamanio, {-35, 25, -20}, 30, 12);
    return p;
}

QPixmap DibujosKinemar::brazoLateral(QSize tamanio)
{
    QPixmap p(tamanio);
    p.fill(Qt::black);
    QPainter g(&p);
    // Pose zero seen with no turn, on black.
    pintaBrazo(g, tamanio, {0, 0, 0}, 0, 0);
    return p;
}

QPixmap DibujosKinemar::rango(int articulacion, QSize tamanio)
{
    QPixmap p(tamanio);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = tamanio.width(), h = tamanio.height();
    // Joint 1 is seen from above, joints 2 and 3 from the side.
    const double r = std::min(w, h) * 0.36;
    QPointF centro;
    double desde = 0, hasta = 0, referencia = 0; // degrees, counter-clockwise from the right
    const QPen trazo(EscenaKinemar::colorBrazo, std::max(3.0, r / 6), Qt::SolidLine, Qt::RoundCap);
    g.setPen(trazo);
    // articulacion 0: arm pointing straight up, range 165° either side of it, from -75° to 255°.
    if (articulacion == 0) {
        centro = QPointF(w / 2, h / 2);
        g.setBrush(EscenaKinemar::colorBrazo.darker(140));
        g.drawEllipse(centro, r / 4, r / 4);
        g.drawLine(centro, centro + QPointF(0, -r * 0.8));
        referencia = 90;
        desde = 90 - 165;
        hasta = 90 + 165;
    } else if (articulacion == 1) {
        centro = QPointF(w * 0.4, h * 0.62);
        g.drawLine(centro + QPointF(-r * 0.3, r * 0.5), centro + QPointF(r * 0.3, r * 0.5));
        g.drawLine(centro, centro + QPointF(0, -r * 0.85));
        referencia = 90;
        desde = 90 - 110;
        hasta = 90 + 65;
    } else {
        centro = QPointF(w * 0.32, h * 0.5);
        g.drawLine(centro + QPointF(0, r * 0.8), centro);
        g.drawLine(centro, centro + QPointF(r * 0.85, 0));
        referencia = 0;
        desde = -85;
        hasta = 40;
    }
    g.setBrush(QColor(0xF0, 0xC0, 0x30));
    g.setPen(Qt::NoPen);
    g.drawEllipse(centro, r / 8, r / 8);
    // The range as a pale yellow arc with its two stops.
    const QColor amarillo(0xFF, 0xFF, 0xC0);
    g.setPen(QPen(amarillo, 1.5));
    g.setBrush(Qt::NoBrush);
    const QRectF marco(centro - QPointF(r, r), QSizeF(2 * r, 2 * r));
    // In sixteenths of a degree; for articulacion 0 the start is -1200 and the span 330 × 16 =
    // 5280.
    g.drawArc(marco, int(desde * 16), int((hasta - desde) * 16));
    for (const double grados : {desde, hasta}) {
        const double a = grados * std::numbers::pi / 180;
        g.drawLine(centro, centro + QPointF(r * std::cos(a), -r * std::sin(a)));
    }
    g.setPen(QPen(amarillo, 1, Qt::DotLine));
    const double a = referencia * std::numbers::pi / 180;
    // The dotted reference line reaches 10% past the arc.
    g.drawLine(centro, centro + QPointF(r * 1.1 * std::cos(a), -r * 1.1 * std::sin(a)));
    return p;
}

QPixmap DibujosKinemar::fondo(QSize tamanio)
{
    QPixmap p(tamanio);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, tamanio.width(), tamanio.height());
    cielo.setColorAt(0, QColor(0x10, 0x20, 0x40));
    cielo.setColorAt(1, QColor(0x30, 0x50, 0x80));
    g.fillRect(QRect(QPoint(0, 0), tamanio), cielo);
    // A faint grid, like a drawing board.
    g.setPen(QPen(QColor(255, 255, 255, 24), 1));
    for (int x = 0; x < tamanio.width(); x += 20)
        g.drawLine(x, 0, x, tamanio.height());
    for (int y = 0; y < tamanio.height(); y += 20)
        g.drawLine(0, y, tamanio.width(), y);
    // The arm goes at 55% opacity over the right 55% of the picture: the painter moves 45% across
    // and pintaBrazo gets the remaining width as its size.
    g.setOpacity(0.55);
    g.translate(tamanio.width() * 0.45, 0);
    pintaBrazo(g, QSizeF(tamanio.width() * 0.55, tamanio.height()), {-20, 15, -10}, 25, 10);
    return p;
}
