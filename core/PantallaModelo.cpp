#include "core/PantallaModelo.h"

PantallaModelo::PantallaModelo(int numFilas, int numColumnas)
    : columnas(numColumnas)
{
    for (int i = 0; i < numFilas; ++i)
        filas.append(QString());
}

void PantallaModelo::SetTexto(qint16 numeroFila, const QString& textoFila)
{
    // Row numbers below 1 have no row: nothing is stored, but the grid is
    // still redrawn as for a row number past the last.
    if (numeroFila >= 1 && numeroFila <= filas.size())
        filas[numeroFila - 1] = textoFila.left(columnas);
    ++contadorRedibujados;
}

QString PantallaModelo::fila(int numeroFila) const
{
    return numeroFila >= 1 && numeroFila <= filas.size() ? filas[numeroFila - 1] : QString();
}

QString PantallaModelo::celda(int numeroFila, int numeroColumna) const
{
    const QString texto = fila(numeroFila);
    return numeroColumna >= 1 && numeroColumna <= texto.size() ? QString(texto[numeroColumna - 1]) : QString();
}
