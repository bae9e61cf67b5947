#pragma once

#include "peripherals/kinemar/escena/PrimitivaKinemar.h"

#include <QList>

class PuntoVistaKinemar;
class QPainter;
class QSizeF;

/// Draws the scene's primitives with QPainter, for surfaces where OpenGL
/// shows nothing and for the programs' pictures: each face is lit flat with
/// the view's light, faces turned away are left out, and faces and lines are
/// painted from the farthest to the nearest.
class PintorEscena
{
public:
    /// Paints the primitives over a surface of `tamanio` (the painter's
    /// coordinates from 0, 0), seen from `vista`. The background is left
    /// as it is.
    static void pinta(QPainter& pintor, QSizeF tamanio, const QList<PrimitivaKinemar>& primitivas,
                      const PuntoVistaKinemar& vista);
};
