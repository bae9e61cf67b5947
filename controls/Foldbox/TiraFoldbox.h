#pragma once

#include <QWidget>

class ControlBase;

/// The title strip of a Foldbox: the button face with a dark outline and
/// two light lines along its top and left, holding the lamp and the title
/// button, and one of two arrows at its right end (up while unfolded, down
/// while folded). Lengths are in twips.
class TiraFoldbox : public QWidget
{
    Q_OBJECT

public:
    /// A strip on `foldbox`, whose palette gives the system colours.
    explicit TiraFoldbox(ControlBase* foldbox);

    /// Width of the outline in twips (the top line ends there too).
    void setAnchoRectangulo(int twips);
    /// Left edge of the arrows in twips, in the strip.
    void setIzquierdaFlechas(int twips);
    /// Shows the up arrow (true) or the down arrow (false).
    void setFlechaArriba(bool arriba);
    /// True while the up arrow shows, false while the down arrow does.
    bool flechaArriba() const { return arriba; }
    /// Left edge of the arrows in twips.
    int izquierdaFlechas() const { return flechasIzquierda; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    ControlBase* foldbox;
    int anchoRectangulo = 0;
    int flechasIzquierda = 0;
    bool arriba = false;
};
