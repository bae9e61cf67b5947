#pragma once

#include <QtGlobal>

class Lumora;
class QColor;

/// The colouring of the text control by tokens: the whole text, one line,
/// a stretch, and a line painted plain again. The control's colouring
/// steps (virtual, so a host can follow them) come here; each step calls
/// the others through the control.
///
/// While the control colours, it is busy (`ocupado`): the text box's
/// events are ignored, so neither the colours nor the spelling corrections
/// make change events, undo snapshots or line changes. Drawing is frozen
/// for the whole stretch, and the caret and selection are left as they were.
class ColoreadoLumora
{
public:
    explicit ColoreadoLumora(Lumora& control);

    /// Colours the whole text, then the caret line counts as coloured.
    void ColoreaTodo();
    /// Colours the 1-based line linea (its line end included); a line just
    /// past the last one colours the last one. A line that does not exist
    /// colours nothing. Then the caret line counts as coloured.
    void coloreaLinea(qint32 linea);
    /// Paints the 1-based line linea black; drops the error mark when it
    /// named that line. Works whether colouring is on or off.
    void descoloreaLinea(qint32 linea);
    /// Colours the characters from inicio up to but not including fin, when
    /// colouring is on; linea is the 1-based line they make up (-1 when
    /// they make up none): a line with the error mark is painted black first.
    void coloreaRango(qint32 inicio, qint32 fin, qint32 linea);

    /// Paints longitud characters from inicio of the control's text in one
    /// colour as a rewrite by the control (busy, inside one update); the
    /// caret goes back to inicioSeleccion, with nothing selected.
    static void pintaTramo(Lumora& control, qint32 inicio, qint32 longitud, const QColor& color,
                           qint32 inicioSeleccion);

private:
    Lumora& control;
};
