/*
 * Keeps a widget's geometry in twips and derives its pixel geometry by rounding each value. Every
 * setter goes through setGeometriaTwips. That method stores the twips before moving the widget,
 * and it runs tamanioTwipsCambiado when the twips width or height changed. sigueAPixeles works the
 * other way, adopting pixel changes made from outside.
 */
#include "controls/Foldstack/GeometriaPlegable.h"

#include "controls/ControlBase/Twips.h"

#include <QWidget>

GeometriaPlegable::GeometriaPlegable(QWidget* control)
    : widget(control)
{
    const QRect r = control->geometry();
    izquierda = r.x() * Twips::porPixel;
    arriba = r.y() * Twips::porPixel;
    ancho = r.width() * Twips::porPixel;
    alto = r.height() * Twips::porPixel;
}

QRect GeometriaPlegable::enPixeles() const
{
    // A negative twips size becomes an empty widget rather than a negative pixel size.
    return QRect(Twips::aPixeles(izquierda), Twips::aPixeles(arriba), std::max(0, Twips::aPixeles(ancho)),
                 std::max(0, Twips::aPixeles(alto)));
}

void GeometriaPlegable::setGeometriaTwips(int left, int top, int width, int height)
{
    const bool cambiaTamanio = width != ancho || height != alto;
    izquierda = left;
    arriba = top;
    ancho = width;
    alto = height;
    // The twips are stored before setGeometry, so a move handler that calls sigueAPixeles finds
    // matching pixels and keeps these twips.
    widget->setGeometry(enPixeles());
    if (cambiaTamanio)
        tamanioTwipsCambiado();
}

void GeometriaPlegable::setLeftTwips(int left)
{
    setGeometriaTwips(left, arriba, ancho, alto);
}

void GeometriaPlegable::setTopTwips(int top)
{
    setGeometriaTwips(izquierda, top, ancho, alto);
}

void GeometriaPlegable::setWidthTwips(int width)
{
    setGeometriaTwips(izquierda, arriba, width, alto);
}

void GeometriaPlegable::setHeightTwips(int height)
{
    setGeometriaTwips(izquierda, arriba, ancho, height);
}

void GeometriaPlegable::sigueAPixeles()
{
    const QRect esperado = enPixeles();
    const QRect real = widget->geometry();
    // An edge is replaced only when its pixels differ from its rounded twips, so a twips value
    // that still rounds to the current pixel keeps its sub-pixel precision.
    if (real.x() != esperado.x())
        izquierda = real.x() * Twips::porPixel;
    if (real.y() != esperado.y())
        arriba = real.y() * Twips::porPixel;
    if (real.width() != esperado.width())
        ancho = real.width() * Twips::porPixel;
    if (real.height() != esperado.height())
        alto = real.height() * Twips::porPixel;
}
