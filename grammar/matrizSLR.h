#pragma once

#include <QList>

/// A table of numbers with rows 1..filas and columns 1..columnas, the shape of
/// the SLR table and of its conflict record. Before the first dimensioning it
/// has no cells.
class matrizSLR
{
public:
    /// Re-dimensions to filas × columnas, every cell 0. Throws
    /// std::invalid_argument on a negative size.
    void redimensiona(int filas, int columnas);
    /// Whether the table has been dimensioned.
    bool dimensionada() const { return dimensionada_; }
    int filas() const { return filas_; }
    int columnas() const { return columnas_; }
    /// Cell (fila, columna), 1-based. Throws std::out_of_range outside the
    /// table or before it has dimensions.
    int valor(int fila, int columna) const { return celdas_.at(indice(fila, columna)); }
    /// Sets cell (fila, columna), 1-based; throws like valor.
    void setValor(int fila, int columna, int valor) { celdas_[indice(fila, columna)] = valor; }

private:
    qsizetype indice(int fila, int columna) const;

    bool dimensionada_ = false;
    int filas_ = 0;
    int columnas_ = 0;
    QList<int> celdas_;
};
