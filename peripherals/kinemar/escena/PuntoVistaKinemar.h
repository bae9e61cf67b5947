#pragma once

#include "peripherals/kinemar/logica/CinematicaKinemar.h"

#include <QMatrix4x4>
#include <QRectF>
#include <QSize>
#include <QVector3D>

/// Where the 3-D view looks from: the perspective and the camera set up once
/// from the link lengths (`inicializaGL`), the light fixed to the camera, and
/// the view matrix that the scroll bar turns and a view reset brings back to
/// the camera.
///
/// The scroll bar turns the view 5 degrees per notification about the
/// chosen axis: about the vertical when "X" is pressed, about the
/// horizontal when "Y" is; "Z" turns nothing. The direction follows the
/// bar: up when its value grew since the last notification, else down.
class PuntoVistaKinemar
{
public:
    /// The axis buttons under the view.
    enum Eje { EjeX, EjeY, EjeZ };

    static constexpr float pasoGiro = 5;       ///< degrees per scroll notification
    static constexpr float campoVision = 45;   ///< degrees, vertical

    /// Set up from the link lengths: aspect (a1 + a3 + a1/2)·2 / ((d1 + a2)·2),
    /// near 1, far (a1 + a3 + a1/2)·10, camera (0, -a2, -3·(a1 + a3 + a1/2)),
    /// light 0 at (-a1/4 - a1 - d1/5, 2·a2 + d1, 2·a2 + d1) before the camera.
    void inicializaGL(const CinematicaKinemar::Longitudes& l);

    float aspecto() const { return relacion; }
    const QMatrix4x4& proyeccion() const { return perspectiva; }
    /// The camera matrix saved at set-up.
    const QMatrix4x4& camara() const { return guardada; }
    /// The model matrix now: the camera and the turns made since.
    const QMatrix4x4& vista() const { return actual; }
    /// Light 0 in eye space.
    QVector3D luz() const { return posicionLuz; }

    /// The axis chosen for turning.
    Eje eje() const { return elegido; }
    void fijaEje(Eje nuevo) { elegido = nuevo; }
    /// The value the scroll bar had at its last notification.
    int valorPrevio() const { return previo; }

    /// A scroll notification with the bar's new value. Returns whether the
    /// view turned.
    bool desplaza(int valor);
    /// Turns the view matrix about an axis of the scene.
    void gira(float grados, QVector3D eje);
    /// Back to the camera matrix, with the scroll bar at 0 and axis X.
    void reiniciaVista();

    /// The part of a surface of `tamanio` that shows the scene: the largest
    /// rectangle of the perspective's aspect, centred, so the arm keeps its
    /// proportions whatever the surface's shape.
    QRectF ventanaVisual(QSizeF tamanio) const;
    /// A point of drawing space on a surface of `tamanio`, through the view
    /// and the perspective (y down, as painting counts).
    QPointF proyecta(QVector3D punto, QSizeF tamanio) const;

private:
    float relacion = 1;
    QMatrix4x4 perspectiva;
    QMatrix4x4 guardada;
    QMatrix4x4 actual;
    QVector3D posicionLuz;
    Eje elegido = EjeX;
    int previo = 0;
};
