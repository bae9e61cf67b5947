#pragma once

#include "platform/PantallaCaracteres.h"

#include <QStringList>

/// A character screen without a window: it keeps the rows as SetTexto leaves
/// them and counts redraws. Serves tests and headless runs.
class PantallaModelo : public PantallaCaracteres
{
public:
    explicit PantallaModelo(int numFilas = 2, int numColumnas = 15);

    void SetTexto(qint16 numeroFila, const QString& textoFila) override;

    /// The stored text of a row counted from 1.
    QString fila(int numeroFila) const;
    /// What the cell shows: its character, or nothing past the row's text.
    QString celda(int numeroFila, int numeroColumna) const;
    int numFilas() const { return filas.size(); }
    int numColumnas() const { return columnas; }
    /// Number of full redraws so far.
    int redibujados() const { return contadorRedibujados; }

private:
    QStringList filas;
    int columnas;
    int contadorRedibujados = 0;
};
