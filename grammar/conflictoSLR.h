#pragma once

#include <QString>

/// One conflict that the SLR table builder recorded: a reduce that found its
/// cell already taken. The cell keeps the earlier action; the reduce's rule is
/// what the conflict record holds.
struct conflictoSLR
{
    /// What the kept action of the cell is.
    enum Tipo {
        DesplazamientoReduccion, ///< a shift kept against a later reduce
        ReduccionReduccion,      ///< a reduce kept against a later reduce
    };

    Tipo tipo = DesplazamientoReduccion;
    int estado = 0;       ///< state number (row - 1)
    int columna = 0;      ///< 0-based column
    QString simbolo;      ///< the column's symbol
    int accion = 0;       ///< the kept entry: a state (shift) or -rule (reduce)
    int reglaRecogida = 0; ///< the rule of the reduce that was not written

    friend bool operator==(const conflictoSLR&, const conflictoSLR&) = default;
};
