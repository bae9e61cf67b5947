#pragma once

struct EdicionUndo;
class Lumora;

/// Undo and redo of the text control over its undo store: each edits only
/// the stretch that differs, so that colours elsewhere in the text stay.
/// The edit is a rewrite by the control with recording off: it goes through
/// the editing pipeline (the edited line is painted plain and coloured when
/// the caret leaves it) but makes no snapshot and raises neither change nor
/// SelChange. Recording is on again when either ends, however it ends.
class DeshacerLumora
{
public:
    explicit DeshacerLumora(Lumora& control);

    /// Takes the text back to the snapshot before the last one; the text
    /// put back comes black, selected unless it is one character or a line
    /// end (then the caret goes after it). Nothing while there are fewer
    /// than two snapshots or recording is off.
    void Undo();
    /// Takes the text forward to the last undone snapshot, the same way.
    void Redo();

private:
    void aplica(const EdicionUndo& edicion);
    void alTerminar();

    Lumora& control;
};
