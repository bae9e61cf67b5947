#pragma once

#include <QPointF>

#include <functional>

class ControlBase;
class Temporizador;

/// The pointer watch of a hovered control: a 10 ms timer that runs while the
/// pointer may be over the control, and where the pointer stood when it
/// started. A control gets no moves once the pointer has left it, so each
/// tick finds the pointer from the screen pointer's move since the start.
class VigilanciaPuntero
{
public:
    /// A watch over `control`, off; each of its ticks calls `alTick`.
    VigilanciaPuntero(ControlBase& control, std::function<void()> alTick);

    /// True while the watch runs.
    bool activa() const;
    /// Starts the watch with the pointer at `enControl` (pixels in the
    /// control). While the watch runs it does nothing and gives false.
    bool empieza(QPointF enControl);
    /// Stops the watch.
    void para();
    /// True when the pointer is inside the control, its edges excluded.
    bool punteroDentro() const;

private:
    QPointF punteroEnPantalla() const;

    ControlBase& control;
    Temporizador* temporizador;
    QPointF cursorInicio; // the screen pointer at the start, twips
    QPointF ratonInicio;  // the pointer in the control at the start, twips
};
