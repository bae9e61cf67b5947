#pragma once

#include "textcontrol/logica/EdicionUndo.h"
#include "textcontrol/logica/UndoElement.h"

#include <QList>

#include <optional>

/// The undo store of one text control: the snapshots of recorded changes,
/// oldest first, and those taken back by an undo. The editing pipeline
/// records; undo and redo ask for the edit that takes the text box to the
/// snapshot they go back or forward to, apply it, and then move the
/// snapshot between the two lists.
///
/// The edit is located from the caret recorded with the snapshots, the way
/// a change at the caret is undone: the characters typed in front of the
/// caret are removed, the characters deleted there are put back. When that
/// would not give exactly the snapshot's text (a selection replaced by text
/// of another length, an indentation put in front of the caret, a
/// replacement of equal length, a text changed without a snapshot), the
/// edit is the stretch by which the two texts differ instead, so the text
/// always becomes the snapshot's text.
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
    /// Records a change: empties listaRedo and appends the snapshot, which
    /// shares the unchanged pieces of the text with the one before it.
    void registra(qint32 selStart, qint32 textLen, const QString& texto);

    /// The edit that takes actual (the text box's text) back to the
    /// snapshot before the last one; none while there are fewer than two
    /// snapshots or recording is off.
    std::optional<EdicionUndo> preparaUndo(const QString& actual) const;
    /// The edit that takes actual forward to the last undone snapshot; none
    /// when nothing was undone or recording is off.
    std::optional<EdicionUndo> preparaRedo(const QString& actual) const;
    /// Moves the last snapshot to listaRedo (the undo was applied).
    void confirmaUndo();
    /// Moves the last undone snapshot back to listaUndo (the redo was applied).
    void confirmaRedo();

    /// The stretch of the longer of two texts (textoB when both are equally
    /// long) by which it exceeds the shorter one: the d characters starting
    /// at the 1-based position posicion - d, d being the difference of the
    /// lengths; the whole longer text when posicion - d is below 1.
    static QString diferenciaTextos(const QString& textoA, const QString& textoB, qint32 posicion);
    /// The edit that replaces the stretch by which actual and objetivo
    /// differ (keeping their common start and end, never splitting a line
    /// end) with objetivo's characters.
    static EdicionUndo diferencia(const QString& actual, const QString& objetivo);

    /// Bytes of text the snapshots hold, each shared piece counted once.
    qint64 bytesRetenidos() const;
};
