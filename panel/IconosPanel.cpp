/*
 * Paints every panel picture in code, on transparent images with antialiasing. Small helpers draw
 * a sheet of paper, a chip, an arrow, bold centred text and a red cross. Each public function
 * combines them on a canvas: 32 by 32 for the buttons, 64 by 64 for the program icon, 16 by 16 for
 * the list's delete pictures and 64 by 32 for the animation frames. Nothing is cached, so every
 * call paints a new image.
 */
#include "panel/IconosPanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int lado = 32;

// The premultiplied ARGB image starts fully transparent, so only the painted shapes show on the
// button face.
QImage lienzo(int ancho = lado, int alto = lado)
{
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

// Antialiasing is why coordinates below often end in .5. A 1-pixel pen on a half-pixel line falls
// on whole pixels and stays sharp.
void pinta(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
}

/// A sheet of paper with a folded corner and a few lines of text.
void hoja(QPainter& p, const QRectF& r, const QColor& texto = QColor(60, 60, 60))
{
    // The fold is 30% of the width. For a 14-wide sheet it cuts 4.2 pixels off the top-right
    // corner, and the grey triangle fills that corner.
    const qreal pliegue = r.width() * 0.3;
    QPainterPath borde;
    borde.moveTo(r.topLeft());
    borde.lineTo(r.right() - pliegue, r.top());
    borde.lineTo(r.right(), r.top() + pliegue);
    borde.lineTo(r.bottomRight());
    borde.lineTo(r.bottomLeft());
    borde.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawPath(borde);
    p.setBrush(QColor(210, 210, 210));
    p.drawPolygon(QPolygonF({QPointF(r.right() - pliegue, r.top()), QPointF(r.right() - pliegue, r.top() + pliegue),
                             QPointF(r.right(), r.top() + pliegue)}));
    p.setPen(QPen(texto, 1));
    // Text lines are drawn every 3 pixels, from 2 below the fold to 2 above the bottom. Their
    // right end is pulled in by `int(y) % 5` so the text looks ragged. In `cargar`, the first line
    // is at y = 1.5 + 4.2 + 2 = 7.7, and 7 % 5 = 2 ends it at 16.5 − 3 − 2 = 11.5.
    for (qreal y = r.top() + pliegue + 2; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 3 - int(y) % 5, y));
}

/// A chip: a dark body with pins on both long sides.
void chip(QPainter& p, const QRectF& r, const QColor& cuerpo = QColor(40, 40, 60))
{
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    // There are four pins per side, each centred in a quarter of the height and 3 pixels long
    // outside the body. They are drawn before the body, which then covers their inner ends.
    const int patas = 4;
    for (int i = 0; i < patas; ++i) {
        const qreal y = r.top() + (i + 0.5) * r.height() / patas;
        p.drawLine(QPointF(r.left() - 3, y), QPointF(r.left(), y));
        p.drawLine(QPointF(r.right(), y), QPointF(r.right() + 3, y));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(cuerpo);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(QColor(120, 120, 140));
    // A small light dot near the top-left corner marks the chip's first pin.
    p.drawEllipse(QPointF(r.left() + 3.5, r.top() + 3.5), 1.5, 1.5);
}

/// A thick arrow from one point to another.
void flecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& color)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    const QLineF l(desde, hasta);
    // The shaft stops 4 pixels short of the tip, so its round cap does not poke through the
    // arrowhead.
    QLineF cuerpo = l;
    cuerpo.setLength(l.length() - 4);
    p.drawLine(cuerpo);
    QLineF normal = l.normalVector().unitVector();
    QLineF unidad = l.unitVector();
    const QPointF d(unidad.dx(), unidad.dy());
    const QPointF n(normal.dx(), normal.dy());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The arrowhead is a triangle with its point at `hasta`, its base 7 pixels back along the line
    // and 5 pixels to each side of it. `d` and `n` are unit vectors along the line and across it.
    p.drawPolygon(QPolygonF({hasta, hasta - d * 7 + n * 5, hasta - d * 7 - n * 5}));
}

/// A bold text centred in a rectangle, drawn with the painter's pen.
void rotulo(QPainter& p, const QRectF& r, int pixeles, const QString& texto)
{
    // The size is set in pixels, not points, so the text fits the fixed canvas whatever the
    // screen's resolution. The colour is whatever pen the caller set.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixeles);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, texto);
}

/// A red cross over a picture.
void cruz(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

} // namespace

QImage IconosPanel::cargar()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    // The sheet is at the upper left and the chip at the lower right, with a green arrow from the
    // sheet down into the chip.
    hoja(p, QRectF(2.5, 1.5, 14, 18));
    chip(p, QRectF(15.5, 17.5, 13, 12));
    flecha(p, QPointF(10, 21), QPointF(16, 27), QColor(0, 120, 0));
    return i;
}

QImage IconosPanel::salvar()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    const QRectF r(3.5, 3.5, 25, 25);
    p.setPen(QPen(QColor(20, 20, 60), 1));
    p.setBrush(QColor(40, 70, 160));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(200, 200, 210));
    // The light rectangle at the top is the diskette's shutter, and the blue bar inside it is its
    // window. The white rectangle below is the label, lined every 3 pixels.
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(QRectF(17.5, 5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 16.5, 17, 12));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (qreal y = 19.5; y < 27; y += 3)
        p.drawLine(QPointF(9.5, y), QPointF(22.5, y));
    return i;
}

QImage IconosPanel::ensamblador()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    // The dark-blue lines on the sheet stand for source text. A red line with a thicker yellow one
    // beside it is drawn over its lower right corner.
    hoja(p, QRectF(5.5, 2.5, 20, 27), QColor(0, 0, 160));
    p.setPen(QPen(QColor(180, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 24), QPointF(28, 15));
    p.setPen(QPen(QColor(230, 180, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 21), QPointF(29, 13));
    return i;
}

QImage IconosPanel::desensamblar()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    // This mirrors `cargar`: the chip is at the upper left and the sheet at the lower right, with
    // the arrow going from chip to sheet.
    chip(p, QRectF(4.5, 3.5, 13, 12));
    hoja(p, QRectF(15.5, 12.5, 14, 18), QColor(0, 0, 160));
    flecha(p, QPointF(11, 17), QPointF(16, 26), QColor(0, 90, 190));
    return i;
}

QImage IconosPanel::conexiones()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    // The socket.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 230, 230));
    p.drawRoundedRect(QRectF(17.5, 8.5, 12, 16), 2, 2);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(20.5, 12.5, 2, 3));
    p.drawRect(QRectF(20.5, 18.5, 2, 3));
    // The plug and its cable.
    p.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(2, 28);
    // One cubic curve draws the cable, from the bottom-left corner up to the plug's back edge.
    cable.cubicTo(4, 16, 8, 24, 8, 16.5);
    p.drawPath(cable);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(7.5, 10.5, 7, 12), 1.5, 1.5);
    p.setBrush(QColor(200, 170, 40));
    p.drawRect(QRectF(14.5, 12.5, 4, 2));
    p.drawRect(QRectF(14.5, 18.5, 4, 2));
    return i;
}

QImage IconosPanel::memo()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    // The chip body is dark green, and "64K" is written on it with a light green pen set just
    // before the call.
    chip(p, QRectF(6.5, 4.5, 19, 23), QColor(20, 60, 20));
    p.setPen(QPen(QColor(120, 230, 120), 1));
    rotulo(p, QRectF(6.5, 4.5, 19, 23), 7, QStringLiteral("64K"));
    return i;
}

QImage IconosPanel::ayuda()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    p.setPen(QPen(QColor(0, 60, 150), 1.5));
    p.setBrush(QColor(60, 130, 220));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::white);
    // The white pen set on the line before gives the question mark its colour.
    rotulo(p, QRectF(3, 3, 26, 26), 20, QStringLiteral("?"));
    return i;
}

QImage IconosPanel::aplicacion()
{
    QImage i = lienzo(64, 64);
    QPainter p(&i);
    pinta(p);
    // The gradient runs top to bottom over the full 64-pixel height, lighter blue at the top.
    QLinearGradient fondo(0, 0, 0, 64);
    fondo.setColorAt(0, QColor(30, 60, 140));
    fondo.setColorAt(1, QColor(10, 25, 80));
    p.setPen(QPen(QColor(200, 210, 235), 2));
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(50);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(255, 215, 90));
    p.drawText(QRectF(3, 3, 58, 58), Qt::AlignCenter, QStringLiteral("V"));
    return i;
}

QImage IconosPanel::eliminaPrograma()
{
    QImage i = lienzo(16, 16);
    QPainter p(&i);
    pinta(p);
    hoja(p, QRectF(2.5, 0.5, 10, 14));
    // The cross covers the lower-right 8 by 8 pixels, so the sheet still shows at the upper left.
    cruz(p, QRectF(6, 6, 8, 8));
    return i;
}

QImage IconosPanel::eliminaTodos()
{
    QImage i = lienzo(16, 16);
    QPainter p(&i);
    pinta(p);
    // The back sheet is drawn first, so the front sheet covers part of it.
    hoja(p, QRectF(4.5, 0.5, 9, 11));
    hoja(p, QRectF(1.5, 3.5, 9, 11));
    cruz(p, QRectF(6, 6, 8, 8));
    return i;
}

QImage IconosPanel::examinar()
{
    QImage i = lienzo();
    QPainter p(&i);
    pinta(p);
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(230, 190, 60));
    // The folder's back, with its tab, is drawn first. The lighter front flap is drawn over it,
    // leaning right, so it looks open.
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(13, 11), QPointF(25, 11), QPointF(25, 26),
                             QPointF(3, 26)}));
    p.setBrush(QColor(250, 215, 100));
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(25, 26), QPointF(3, 26)}));
    return i;
}

QImage IconosPanel::animacion(int n)
{
    // A page on the left, a chip on the right, and a byte box moving from
    // one to the other over the eight frames.
    QImage i = lienzo(64, 32);
    QPainter p(&i);
    pinta(p);
    hoja(p, QRectF(1.5, 5.5, 14, 20));
    chip(p, QRectF(47.5, 7.5, 13, 17));
    // `paso` maps any `n` onto 0 to 7, wrapping both ways. n = 1 gives 0, n = 8 gives 7, n = 9
    // gives 0 again, and n = 0 gives 7. Adding `numFotogramas` before the second `%` keeps C++'s
    // negative remainder in range.
    const int paso = ((n - 1) % numFotogramas + numFotogramas) % numFotogramas;
    // The box moves 3.6 pixels a frame, from x = 16 just right of the sheet to x = 16 + 7·3.6 =
    // 41.2.
    const qreal x = 16 + paso * 3.6;
    // The height follows half a sine wave over the frames. It is 14 at the first and last frame
    // and rises to about 8.2 at frames 3 and 4, since sin(3π/7) ≈ 0.97.
    const qreal y = 14 - 6 * std::sin(paso * 3.14159 / (numFotogramas - 1));
    p.setPen(QPen(QColor(0, 90, 0), 1));
    p.setBrush(QColor(120, 220, 120));
    p.drawRect(QRectF(x, y, 8, 6));
    return i;
}
