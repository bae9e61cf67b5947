#pragma once

class QFont;
class QString;

/// How wide a window must be for the window manager to show its whole
/// title: title bars draw the title in a bold face, with the window's icon
/// and buttons beside it, and cut a title that does not fit.
class AnchoTitulo
{
public:
    /// The width in pixels for `titulo`, measured in `fuente` made bold.
    static int de(const QFont& fuente, const QString& titulo);
};
