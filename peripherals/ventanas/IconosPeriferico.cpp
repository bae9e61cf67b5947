/*
 * Draws the peripheral pictures in code on transparent square pixmaps: a shaded lamp, two keys
 * marked "1" and "0", a circular arrow, a tick and a cross. Window icons gather 16, 32 and 48
 * pixel versions, so Qt can choose the one nearest each size it needs. Button pictures are single
 * 16 × 16 pixmaps.
 */
#include "peripherals/ventanas/IconosPeriferico.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Filling with transparency lets whatever is behind show outside the drawn shapes.
QPixmap lienzo(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}

QPixmap lampara(int lado)
{
    QPixmap p = lienzo(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The circle is inset 10% on each side. At 48 pixels it spans 4.8 to 43.2.
    const QRectF r(lado * 0.1, lado * 0.1, lado * 0.8, lado * 0.8);
    // Moving the gradient centre up and left by 12% of the side puts the bright spot off-centre,
    // like a reflection on the lamp.
    QRadialGradient luz(r.center() - QPointF(lado * 0.12, lado * 0.12), lado * 0.45);
    luz.setColorAt(0, QColor(0xE8, 0xF4, 0xFF));
    luz.setColorAt(0.45, QColor(0x3C, 0x8C, 0xFF));
    luz.setColorAt(1, QColor(0x0A, 0x32, 0x9A));
    g.setPen(QPen(QColor(0x20, 0x20, 0x30), lado / 16.0));
    g.setBrush(luz);
    g.drawEllipse(r);
    return p;
}

QPixmap teclas(int lado)
{
    QPixmap p = lienzo(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont fuente(QStringLiteral("Arial"));
    // The digit height is 3/8 of the side in whole pixels: 18 at 48 and 6 at 16.
    fuente.setPixelSize(lado * 3 / 8);
    fuente.setBold(true);
    g.setFont(fuente);
    const double alto = lado * 0.44;
    const std::pair<const char*, QColor> filas[] = {{"1", QColor(0xFF, 0xFF, 0xFF)}, {"0", QColor(0xC8, 0xC8, 0xC8)}};
    for (int i = 0; i < 2; ++i) {
        // The keys are each 44% of the side, with 4% above each: 4 + 44 + 4 + 44 = 96%. At 48
        // pixels the tops are at 1.92 and 24.96.
        const QRectF tecla(lado * 0.12, lado * 0.04 + i * (alto + lado * 0.04), lado * 0.76, alto);
        g.setPen(QPen(QColor(0x40, 0x40, 0x40), lado / 20.0));
        g.setBrush(filas[i].second);
        g.drawRoundedRect(tecla, lado * 0.08, lado * 0.08);
        g.setPen(QColor(0x20, 0x20, 0x20));
        g.drawText(tecla, Qt::AlignCenter, QString::fromLatin1(filas[i].first));
    }
    return p;
}

} // namespace

QIcon IconosPeriferico::lampex()
{
    QIcon icono;
    for (int lado : {16, 32, 48})
        icono.addPixmap(lampara(lado));
    return icono;
}

QIcon IconosPeriferico::keyvex()
{
    QIcon icono;
    for (int lado : {16, 32, 48})
        icono.addPixmap(teclas(lado));
    return icono;
}

QPixmap IconosPeriferico::reset()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor color(0x1E, 0x6E, 0x1E);
    g.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
    g.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc starts at the top, at (8, 2.5), and turns 270°
    // anticlockwise, leaving the top-right quarter open.
    g.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
    // Arrow head at the open end of the arc, pointing right.
    QPainterPath punta;
    // The triangle's base stands at x = 8, spanning y 0 to 6 around the arc's start, with its tip
    // at (12.5, 3).
    punta.moveTo(8, 0);
    punta.lineTo(12.5, 3);
    punta.lineTo(8, 6);
    punta.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawPath(punta);
    return p;
}

QPixmap IconosPeriferico::aceptar()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x1A, 0x8C, 0x1A), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The short stroke runs down to (6.5, 12), and the long one rises to (13, 4).
    g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return p;
}

QPixmap IconosPeriferico::cancelar()
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The two diagonals join the corners of the square from 4 to 12.
    g.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(4, 4), QPointF(12, 12));
    g.drawLine(QPointF(12, 4), QPointF(4, 12));
    return p;
}
