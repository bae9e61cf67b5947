#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"

void PuntoVistaKinemar::inicializaGL(const CinematicaKinemar::Longitudes& l)
{
    const float ancho = l.a1 + l.a3 + l.a1 / 2;
    relacion = ancho * 2 / ((l.d1 + l.a2) * 2);
    perspectiva.setToIdentity();
    perspectiva.perspective(campoVision, relacion, 1, ancho * 10);

    guardada.setToIdentity();
    guardada.translate(0, -l.a2, -3 * ancho);
    // The light's position is given under the camera matrix, so it stays
    // fixed to the camera when the view turns.
    posicionLuz = guardada.map(QVector3D(-l.a1 / 4 - l.a1 - l.d1 / 5, 2 * l.a2 + l.d1, 2 * l.a2 + l.d1));
    actual = guardada;
}

bool PuntoVistaKinemar::desplaza(int valor)
{
    const float grados = valor > previo ? pasoGiro : -pasoGiro;
    // One previous value for every axis: after a change of axis the next
    // notification turns by the bar's own direction.
    previo = valor;
    switch (elegido) {
    case EjeX:
        gira(grados, {0, 1, 0});
        return true;
    case EjeY:
        gira(grados, {1, 0, 0});
        return true;
    case EjeZ:
        break;
    }
    return false;
}

void PuntoVistaKinemar::gira(float grados, QVector3D eje)
{
    actual.rotate(grados, eje);
}

void PuntoVistaKinemar::reiniciaVista()
{
    actual = guardada;
    previo = 0;
    elegido = EjeX;
}

QRectF PuntoVistaKinemar::ventanaVisual(QSizeF tamanio) const
{
    QSizeF visual(tamanio.height() * relacion, tamanio.height());
    if (visual.width() > tamanio.width())
        visual = QSizeF(tamanio.width(), tamanio.width() / relacion);
    return QRectF(QPointF((tamanio.width() - visual.width()) / 2, (tamanio.height() - visual.height()) / 2),
                  visual);
}

QPointF PuntoVistaKinemar::proyecta(QVector3D punto, QSizeF tamanio) const
{
    const QVector3D ndc = (perspectiva * actual).map(punto);
    const QRectF zona = ventanaVisual(tamanio);
    return {zona.left() + (ndc.x() + 1) / 2 * zona.width(), zona.top() + (1 - ndc.y()) / 2 * zona.height()};
}
