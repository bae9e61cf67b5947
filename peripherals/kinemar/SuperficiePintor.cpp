/*
 * Paints the view's scene in software. Each paint fills the widget black, then hands the view's
 * primitives and view point to PintorEscena.
 */
#include "peripherals/kinemar/SuperficiePintor.h"

#include "peripherals/kinemar/escena/PintorEscena.h"
#include "peripherals/kinemar/VistaKinemar.h"

#include <QPainter>

SuperficiePintor::SuperficiePintor(VistaKinemar& vista)
    : QWidget(&vista)
    , vista(vista)
{
    // Qt can skip erasing the background because paintEvent covers the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SuperficiePintor::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::black);
    PintorEscena::pinta(pintor, size(), vista.primitivas(), vista.puntoVista());
}
