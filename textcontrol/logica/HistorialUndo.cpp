#include "HistorialUndo.h"

void HistorialUndo::InicializaUndosYRedos()
{
    listaUndo.clear();
    listaRedo.clear();
    grabaUndo = true;
}

void HistorialUndo::registra(qint32 selStart, qint32 textLen, const QString& texto)
{
    listaRedo.clear();
    listaUndo.append(UndoElement{selStart, textLen, texto});
}
