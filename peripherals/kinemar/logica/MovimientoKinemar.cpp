#include "peripherals/kinemar/logica/MovimientoKinemar.h"

#include "peripherals/kinemar/logica/NumerosKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

MovimientoKinemar::MovimientoKinemar(RobotKinemar& robot, bool conReloj, QObject* padre)
    : QObject(padre)
    , robot(robot)
{
    if (!conReloj)
        return;
    reloj = new QTimer(this);
    reloj->setInterval(1);
    reloj->setTimerType(Qt::PreciseTimer);
    connect(reloj, &QTimer::timeout, this, &MovimientoKinemar::alDispararReloj);
    connect(&robot, &RobotKinemar::estadoCambiado, this, &MovimientoKinemar::alCambiarEstado);
    alCambiarEstado(robot.enMovimiento());
}

bool MovimientoKinemar::relojActivo() const
{
    return reloj && reloj->isActive();
}

void MovimientoKinemar::alCambiarEstado(bool enMovimiento)
{
    // A tick with the robot at rest does nothing, so the timer only runs
    // while there is a motion to make.
    if (enMovimiento && !reloj->isActive()) {
        cronometro.start();
        ticksHechos = 0;
        reloj->start();
    } else if (!enMovimiento) {
        reloj->stop();
    }
}

void MovimientoKinemar::alDispararReloj()
{
    const qint64 transcurrido = cronometro.elapsed();
    if (pausado) {
        ticksHechos = transcurrido; // a pause owes no ticks
        return;
    }
    const qint64 debidos = transcurrido - ticksHechos;
    if (debidos <= 0)
        return;
    const int ahora = int(std::min<qint64>(debidos, maximoPorEvento));
    ticksHechos = debidos > maximoPorEvento ? transcurrido : ticksHechos + ahora;
    bool movido = false;
    for (int i = 0; i < ahora && robot.enMovimiento(); ++i)
        movido = tick() || movido;
    if (movido)
        Q_EMIT paso();
}

bool MovimientoKinemar::tick()
{
    if (!robot.enMovimiento() || pausado)
        return false;

    bool llegado = true;
    for (int i = 0; i < RobotKinemar::numArticulaciones; ++i) {
        const float q = robot.anguloActual()[size_t(i)];
        const float destino = robot.anguloDestino()[size_t(i)];
        if (q == destino)
            continue;
        // One degree toward the destination, or what remains of the way.
        const float nuevo = std::fabs(destino - q) <= 1.0f ? destino : (q < destino ? q + 1.0f : q - 1.0f);
        robot.fijaAnguloActual(i, nuevo);
        llegado = false;
        break;
    }
    if (llegado)
        robot.paraMovimiento();

    robot.muestraT();
    if (llegado) {
        // The position column shows the point of the inverse boxes; a box
        // the user left without a number keeps the computed coordinate.
        const Matriz4& T = robot.matrizT();
        robot.muestraPosicion(NumerosKinemar::lee(robot.texto(RobotKinemar::Text4)).value_or(T(1, 4)),
                              NumerosKinemar::lee(robot.texto(RobotKinemar::Text5)).value_or(T(2, 4)),
                              NumerosKinemar::lee(robot.texto(RobotKinemar::Text6)).value_or(T(3, 4)));
    }
    return true;
}
