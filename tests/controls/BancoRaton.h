#pragma once

#include "controls/ControlBase/ServiciosSimulados.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

/// Drives a control's pointer for tests: places the simulated pointer and
/// sends the mouse events the platform would, in its order. Local positions
/// are pixels in the control; the control's screen origin is arbitrary.
class BancoRaton
{
public:
    /// `origen` is the control's top-left corner on the screen, in pixels.
    BancoRaton(ServiciosSimulados& servicios, QWidget& control, QPoint origen = {400, 300})
        : servicios(servicios)
        , control(control)
        , origen(origen)
    {
    }

    /// Puts the pointer over a point of the control (no event).
    void puntero(QPoint local) { servicios.fijaPuntero(origen + local); }
    /// The pointer moves to a point (a mouse-move event there).
    void mueve(QPoint local, Qt::MouseButtons botones = Qt::NoButton)
    {
        puntero(local);
        envia(QEvent::MouseMove, local, Qt::NoButton, botones);
    }
    /// A button goes down at a point.
    void pulsa(QPoint local, Qt::MouseButton boton = Qt::LeftButton)
    {
        puntero(local);
        envia(QEvent::MouseButtonPress, local, boton, boton);
    }
    /// The button comes up at a point (the control that took the press gets it).
    void suelta(QPoint local, Qt::MouseButton boton = Qt::LeftButton)
    {
        puntero(local);
        envia(QEvent::MouseButtonRelease, local, boton, Qt::NoButton);
    }
    /// A press and release at one point.
    void click(QPoint local, Qt::MouseButton boton = Qt::LeftButton)
    {
        pulsa(local, boton);
        suelta(local, boton);
    }
    /// A double click as Qt delivers it: press, release, press, double click, release.
    void dobleClick(QPoint local)
    {
        click(local);
        pulsa(local);
        envia(QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton);
        suelta(local);
    }

private:
    void envia(QEvent::Type tipo, QPoint local, Qt::MouseButton boton, Qt::MouseButtons botones)
    {
        QMouseEvent evento(tipo, QPointF(local), QPointF(origen + local), boton, botones, Qt::NoModifier);
        QCoreApplication::sendEvent(&control, &evento);
    }

    ServiciosSimulados& servicios;
    QWidget& control;
    const QPoint origen;
};
