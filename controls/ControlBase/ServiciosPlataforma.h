#pragma once

#include "controls/ControlBase/ServiciosControl.h"

/// The real services: the pointer from QCursor, the depth of the widget's
/// screen, timers driven by the event loop.
class ServiciosPlataforma : public ServiciosControl
{
public:
    QPoint posicionPuntero() const override;
    int bitsPorPixel(const QWidget* control) const override;
    int planosColor(const QWidget* control) const override;
    Temporizador* creaTemporizador(int intervaloMs, QObject* padre) override;
};
