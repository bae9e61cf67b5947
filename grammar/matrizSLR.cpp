/*
 * Keeps the 1-based table row by row in one flat list and checks every subscript before any
 * access.
 */
#include "grammar/matrizSLR.h"

#include <stdexcept>

void matrizSLR::redimensiona(int filas, int columnas)
{
    if (filas < 0 || columnas < 0)
        throw std::invalid_argument("matrizSLR: negative dimension");
    filas_ = filas;
    columnas_ = columnas;
    celdas_ = QList<int>(qsizetype(filas) * columnas, 0);
    dimensionada_ = true;
}

qsizetype matrizSLR::indice(int fila, int columna) const
{
    if (fila < 1 || fila > filas_ || columna < 1 || columna > columnas_)
        throw std::out_of_range("matrizSLR: subscript out of range");
    // Row-major order: in a 3 × 4 table, cell (2, 3) is at (2 - 1) * 4 + (3 - 1) = 6.
    return qsizetype(fila - 1) * columnas_ + (columna - 1);
}
