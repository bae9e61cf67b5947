/*
 * Real implementations of the control services, plus the colour-count formula that both the real
 * and the simulated services share.
 */
#include "controls/ControlBase/ServiciosPlataforma.h"

#include "controls/ControlBase/Temporizador.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

double ServiciosControl::numeroColores(const QWidget* control) const
{
    // For example, 16 bits and 1 plane give 65536 colours.
    return std::pow(2.0, bitsPorPixel(control)) * planosColor(control);
}

QPoint ServiciosPlataforma::posicionPuntero() const
{
    return QCursor::pos();
}

int ServiciosPlataforma::bitsPorPixel(const QWidget* control) const
{
    if (control)
        return control->depth();
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    // With no widget, the primary screen's depth is used, and 32 when there is no screen.
    return pantalla ? pantalla->depth() : 32;
}

int ServiciosPlataforma::planosColor(const QWidget*) const
{
    return 1;
}

Temporizador* ServiciosPlataforma::creaTemporizador(int intervaloMs, QObject* padre)
{
    return new Temporizador(intervaloMs, true, padre);
}
