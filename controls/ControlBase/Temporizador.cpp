/*
 * A manual timer keeps only its on flag; a real one also owns a QTimer whose timeouts go through
 * tick.
 */
#include "controls/ControlBase/Temporizador.h"

#include <QTimer>

Temporizador::Temporizador(int intervaloMs, bool real, QObject* padre)
    : QObject(padre)
    , intervaloMs(intervaloMs)
{
    if (real) {
        reloj = new QTimer(this);
        reloj->setInterval(intervaloMs);
        connect(reloj, &QTimer::timeout, this, &Temporizador::tick);
    }
}

void Temporizador::setActivo(bool activo)
{
    encendido = activo;
    // A manual timer has no QTimer, so its flag alone decides whether tick fires.
    if (!reloj)
        return;
    if (activo)
        reloj->start();
    else
        reloj->stop();
}

void Temporizador::tick()
{
    if (encendido)
        Q_EMIT disparo();
}
