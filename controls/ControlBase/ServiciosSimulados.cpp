/*
 * Test timers are built with real set to false, so only tick fires them.
 */
#include "controls/ControlBase/ServiciosSimulados.h"

#include "controls/ControlBase/Temporizador.h"

Temporizador* ServiciosSimulados::creaTemporizador(int intervaloMs, QObject* padre)
{
    return new Temporizador(intervaloMs, false, padre);
}
