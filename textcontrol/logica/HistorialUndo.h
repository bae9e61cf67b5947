#pragma once

#include "UndoElement.h"

#include <QList>

/// The undo store of one text control: the snapshots of recorded changes,
/// oldest first, and those taken back by an undo. The editing pipeline
/// records; undo and redo move snapshots between the two lists.
class HistorialUndo
{
public:
    /// Changes are recorded; false while an undo or redo applies its edit.
    bool grabaUndo = true;
    /// Recorded snapshots, oldest first; the last one describes the current text.
    QList<UndoElement> listaUndo;
    /// Snapshots taken off listaUndo by undo, the most recently undone last.
    QList<UndoElement> listaRedo;

    /// Empties both lists and turns recording on.
    void InicializaUndosYRedos();
    /// Records a change: empties listaRedo and appends the snapshot.
    void registra(qint32 selStart, qint32 textLen, const QString& texto);
};
