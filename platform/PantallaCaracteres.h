#pragma once

#include <QString>

/// The memory-mapped character screen as the memory image redraws it: a grid
/// of rows of characters (two rows of 15 on the main window).
///
/// SetTexto contract: when numeroFila (counted from 1) is not greater than
/// the grid's row count, the first columns-many characters of textoFila (all
/// of it when shorter) become that row's text; a larger row number changes
/// nothing. Either way every cell is then redrawn from the stored rows, a
/// cell past the end of its row's text showing nothing.
class PantallaCaracteres
{
public:
    virtual ~PantallaCaracteres() = default;
    virtual void SetTexto(qint16 numeroFila, const QString& textoFila) = 0;
};
