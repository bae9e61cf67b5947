/*
 * Scales the model matrix to the primitive's size. Cylinders use the radius for X and Z and the
 * length for Y, boxes use their three sizes, and lines stay unscaled. fabs makes negative sizes
 * give the same shape as positive ones.
 */
#include "peripherals/kinemar/escena/PrimitivaKinemar.h"

#include <cmath>

QMatrix4x4 PrimitivaKinemar::modeloEscalado() const
{
    QMatrix4x4 m = modelo;
    if (tipo == Tipo::Cilindro)
        m.scale(std::fabs(medidas.x()), std::fabs(medidas.y()), std::fabs(medidas.x()));
    else if (tipo != Tipo::Linea)
        m.scale(std::fabs(medidas.x()), std::fabs(medidas.y()), std::fabs(medidas.z()));
    return m;
}
