#pragma once

#include <QObject>

class QTimer;

/// A control's timer: on or off, with an interval, firing `disparo` on each
/// tick. A real timer is driven by the event loop; a manual one fires only
/// when `tick` is called, so tests step it without waiting.
class Temporizador : public QObject
{
    Q_OBJECT

public:
    /// A timer, off, with the interval in milliseconds; `real` chooses the
    /// event loop as its driver, otherwise only `tick` drives it.
    Temporizador(int intervaloMs, bool real, QObject* padre = nullptr);

    /// True while the timer is on.
    bool activo() const { return encendido; }
    /// Switches the timer on or off (switching it on again restarts the period).
    void setActivo(bool activo);
    /// The interval in milliseconds.
    int intervalo() const { return intervaloMs; }

    /// One tick: fires `disparo` when the timer is on; does nothing when off.
    void tick();

Q_SIGNALS:
    /// Raised on every tick while the timer is on.
    void disparo();

private:
    int intervaloMs;
    bool encendido = false;
    QTimer* reloj = nullptr;
};
