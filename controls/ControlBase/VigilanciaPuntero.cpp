/*
 * Watches the pointer with a 10 ms timer from the control's services, owned by the control.
 * empieza records the pointer both on the screen and in the control. punteroDentro adds the screen
 * pointer's move since then to the start point in the control, with every value in twips.
 */
#include "controls/ControlBase/VigilanciaPuntero.h"

#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/ServiciosControl.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/ControlBase/Twips.h"

VigilanciaPuntero::VigilanciaPuntero(ControlBase& control, std::function<void()> alTick)
    : control(control)
    , temporizador(control.servicios().creaTemporizador(10, &control))
{
    // The control is the connection's context, so the callback is disconnected when the control is
    // destroyed.
    QObject::connect(temporizador, &Temporizador::disparo, &control, std::move(alTick));
}

bool VigilanciaPuntero::activa() const
{
    return temporizador->activo();
}

bool VigilanciaPuntero::empieza(QPointF enControl)
{
    if (temporizador->activo())
        return false;
    temporizador->setActivo(true);
    cursorInicio = punteroEnPantalla();
    // enControl is in pixels; multiplying by 15 puts it in the same twips as cursorInicio.
    ratonInicio = enControl * Twips::porPixel;
    return true;
}

void VigilanciaPuntero::para()
{
    temporizador->setActivo(false);
}

bool VigilanciaPuntero::punteroDentro() const
{
    // Example: a start at (10,5) px is (150,75) twips; after the screen pointer moves 20 px right,
    // the point is (450,75).
    const QPointF p = ratonInicio + (punteroEnPantalla() - cursorInicio);
    // The comparisons are strict, so a point exactly on 0 or on the width or height counts as
    // outside.
    return p.x() > 0 && p.x() < control.anchoTwips() && p.y() > 0 && p.y() < control.altoTwips();
}

QPointF VigilanciaPuntero::punteroEnPantalla() const
{
    return QPointF(control.servicios().posicionPuntero()) * Twips::porPixel;
}
