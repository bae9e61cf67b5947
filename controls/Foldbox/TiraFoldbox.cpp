/*
 * Paints the title strip of a fold-out box: the button face, an outline with light top and left
 * edges, and a solid arrow pointing up or down. Each setter stores a twips value or a flag and
 * schedules a repaint. paintEvent converts those twips to pixels on every paint and takes the
 * frame colours from the owning control.
 */
#include "controls/Foldbox/TiraFoldbox.h"

#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/Twips.h"

#include <QPainter>
#include <QPolygon>

TiraFoldbox::TiraFoldbox(ControlBase* foldbox)
    : QWidget(foldbox)
    , foldbox(foldbox)
{
}

void TiraFoldbox::setAnchoRectangulo(int twips)
{
    anchoRectangulo = twips;
    update();
}

void TiraFoldbox::setIzquierdaFlechas(int twips)
{
    flechasIzquierda = twips;
    update();
}

void TiraFoldbox::setFlechaArriba(bool valor)
{
    arriba = valor;
    update();
}

void TiraFoldbox::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), foldbox->colorWindows(ColorWindows::caraBoton));

    // Outline 315 twips high, light lines over its top and left edges.
    const int ancho = Twips::aPixeles(anchoRectangulo);
    // The outline is always 315 twips high, whatever the widget's own height.
    const int alto = Twips::aPixeles(315);
    pintor.setPen(foldbox->colorWindows(ColorWindows::sombraBoton));
    pintor.drawRect(0, 0, ancho - 1, alto - 1);
    pintor.setPen(foldbox->colorWindows(ColorWindows::luzBoton));
    pintor.drawLine(0, 0, ancho - 1, 0);
    pintor.drawLine(0, 0, 0, alto - 1);

    // The arrow: a 16 x 16 pixel picture, a solid triangle.
    const QPoint o(Twips::aPixeles(flechasIzquierda), Twips::aPixeles(30));
    QPolygon triangulo;
    // Both triangles have a two-pixel flat tip, so the two arrows mirror each other about the
    // middle of the 16-pixel box.
    if (arriba)
        triangulo << o + QPoint(3, 11) << o + QPoint(12, 11) << o + QPoint(7, 5) << o + QPoint(8, 5);
    else
        triangulo << o + QPoint(3, 5) << o + QPoint(12, 5) << o + QPoint(8, 11) << o + QPoint(7, 11);
    // With antialiasing off, the arrow's edges stay on whole pixels.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(palette().color(QPalette::ButtonText));
    pintor.setBrush(palette().color(QPalette::ButtonText));
    pintor.drawPolygon(triangulo);
}
