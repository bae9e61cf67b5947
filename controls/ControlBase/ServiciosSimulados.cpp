#include "ServiciosSimulados.h"

#include "Temporizador.h"

Temporizador* ServiciosSimulados::creaTemporizador(int intervaloMs, QObject* padre)
{
    return new Temporizador(intervaloMs, false, padre);
}
