/*
 * Draws the lamp's four 16-pixel pictures on demand. dibuja maps each picture number to one of two
 * painters: plano for the flat 16-colour pair and sombreado for the shaded 256-colour pair, each
 * told whether the lamp is lit. Both painters start from a fully transparent image, so only the
 * round lamp is opaque and the corners stay clear.
 */
#include "controls/LED/DibujosLED.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// 16-colour style: the lamp from the standard 16-colour palette, hard edges.
QImage plano(bool encendido)
{
    QImage imagen(DibujosLED::lado, DibujosLED::lado, QImage::Format_ARGB32_Premultiplied);
    // Clearing to transparent leaves every pixel outside the drawn discs at alpha 0, and the
    // lamp's hit test treats alpha 0 as uncovered.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    // With smoothing off, every pixel is one of the solid colours set below, with no blended edge
    // pixels.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    // Rim.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 0, 0));
    // The 14-pixel black disc at offset 1 leaves a one-pixel transparent margin, and the 12-pixel
    // body at offset 2 sits inside it, so a one-pixel black ring shows.
    pintor.drawEllipse(QRect(1, 1, 14, 14));
    // Body.
    pintor.setBrush(encendido ? QColor(0, 0, 255) : QColor(0, 0, 128));
    pintor.drawEllipse(QRect(2, 2, 12, 12));
    if (encendido) {
        pintor.setBrush(QColor(0, 255, 255));
        pintor.drawEllipse(QRect(4, 4, 8, 8));
        pintor.setBrush(QColor(255, 255, 255));
        // A 2 × 2 white square placed up and left of centre acts as the glint.
        pintor.drawRect(QRect(6, 5, 2, 2));
    } else {
        // A dull reflection.
        pintor.setBrush(QColor(0, 0, 255));
        pintor.drawRect(QRect(5, 5, 2, 1));
    }
    return imagen;
}

// 256-colour style: shaded glass, smoothed edges.
QImage sombreado(bool encendido)
{
    QImage imagen(DibujosLED::lado, DibujosLED::lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing, true);
    const QRectF cuerpo(1, 1, 14, 14);
    pintor.setPen(QPen(QColor(0, 0, 48), 1));
    // The centre (6.5, 6.5) and focal point (6, 6) lie up and left of the body's middle (8, 8), so
    // the first stops show toward the top-left.
    QRadialGradient luz(QPointF(6.5, 6.5), 8.5, QPointF(6, 6));
    if (encendido) {
        luz.setColorAt(0.0, QColor(255, 255, 255));
        luz.setColorAt(0.3, QColor(160, 255, 255));
        luz.setColorAt(0.7, QColor(0, 210, 255));
        luz.setColorAt(1.0, QColor(0, 80, 200));
    } else {
        luz.setColorAt(0.0, QColor(70, 90, 170));
        luz.setColorAt(0.4, QColor(20, 30, 120));
        luz.setColorAt(1.0, QColor(0, 0, 60));
    }
    pintor.setBrush(luz);
    // Shrinking by half a pixel per side gives 1.5 to 14.5, so the one-pixel outline, centred on
    // that edge, stays within the 1 to 15 square.
    pintor.drawEllipse(cuerpo.adjusted(0.5, 0.5, -0.5, -0.5));
    // A small highlight on the glass.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(255, 255, 255, encendido ? 230 : 110));
    pintor.drawEllipse(QRectF(4.5, 4, 3, 2.5));
    return imagen;
}

} // namespace

QImage DibujosLED::dibuja(Dibujo dibujo)
{
    switch (dibujo) {
    case apagado16:
        return plano(false);
    case encendido16:
        return plano(true);
    case apagado256:
        return sombreado(false);
    case encendido256:
        return sombreado(true);
    }
    // Reached only for an int cast to Dibujo outside the four enumerators; the result is a null
    // image.
    return QImage();
}
