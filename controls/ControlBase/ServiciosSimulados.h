#pragma once

#include "controls/ControlBase/ServiciosControl.h"

/// Services for tests: the pointer is where the test puts it, the colour
/// depth is what the test chooses (16 bits by default), and timers are
/// manual: they fire only when ticked.
class ServiciosSimulados : public ServiciosControl
{
public:
    QPoint posicionPuntero() const override { return puntero; }
    int bitsPorPixel(const QWidget*) const override { return bits; }
    int planosColor(const QWidget*) const override { return planos; }
    Temporizador* creaTemporizador(int intervaloMs, QObject* padre) override;

    /// Places the pointer, in screen pixels.
    void fijaPuntero(QPoint posicion) { puntero = posicion; }
    /// Chooses the display's depth.
    void fijaProfundidad(int bitsPorPixel, int planosColor = 1)
    {
        bits = bitsPorPixel;
        planos = planosColor;
    }

private:
    QPoint puntero;
    int bits = 16;
    int planos = 1;
};
