#pragma once

#include <QColor>
#include <QList>

class QTextDocument;

/// Colours painted on a text document as each line's layout formats (the
/// format ranges of the line's text layout) instead of as character formats
/// of the document: painting a whole text then costs one list of ranges per
/// line, not one change of the document per stretch.
///
/// A colour of the layer shows over the character's own format and is the
/// character's colour (read it with color). The layer holds text colours
/// only. Anything that works on character formats or edits the text must
/// first turn the layer's colours in the lines it touches into character
/// formats (fijaLineas): from then on those lines behave exactly as if the
/// colours had been painted as character formats, inherited formats of
/// typed text included. Positions here are the document's own. Qt Gui only.
class CapaColor
{
public:
    /// One stretch of one colour: document positions desde up to but not
    /// including hasta.
    struct Tramo
    {
        qint32 desde = 0;
        qint32 hasta = 0;
        QColor color;
    };

    /// The layer of documento, which must outlive it.
    explicit CapaColor(QTextDocument* documento);

    /// Paints the stretches over what the layer held there; the stretches
    /// must be in increasing order and must not overlap. A stretch may cover
    /// line ends. The lines touched are laid out again.
    void pinta(const QList<Tramo>& tramos);
    /// The layer's colour at a document position; invalid where it has none.
    QColor color(qint32 posicion) const;
    /// Turns the layer's colours in the lines that hold the document
    /// positions desde to hasta (both included, clamped into the text) into
    /// character formats and empties the layer there. A change of character
    /// formats: the caller tells it from an edit.
    void fijaLineas(qint32 desde, qint32 hasta);
    /// Empties the whole layer, dropping its colours: before the whole text
    /// is replaced (a line that outlives an edit may keep the layout of any
    /// line the edit reached).
    void descartaTodo();

private:
    QTextDocument* doc;
};
