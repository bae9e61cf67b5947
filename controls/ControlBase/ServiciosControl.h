#pragma once

#include <QPoint>

class QObject;
class QWidget;
class Temporizador;

/// The platform services a control reads: where the pointer is, the display's
/// colour depth, and its timers. Hosts pass one to their controls; tests pass
/// a simulated one to place the pointer, choose the depth and step the timers.
class ServiciosControl
{
public:
    virtual ~ServiciosControl() = default;

    /// The pointer's position on the screen, in pixels.
    virtual QPoint posicionPuntero() const = 0;
    /// Bits per pixel of the display the widget is on.
    virtual int bitsPorPixel(const QWidget* control) const = 0;
    /// Colour planes of that display.
    virtual int planosColor(const QWidget* control) const = 0;
    /// A new timer, off, owned by `padre`.
    virtual Temporizador* creaTemporizador(int intervaloMs, QObject* padre) = 0;

    /// The display's colour count, 2^bits × planes, as a double.
    double numeroColores(const QWidget* control) const;
};
