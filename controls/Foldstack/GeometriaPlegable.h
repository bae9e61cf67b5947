#pragma once

#include <QRect>

class QWidget;

/// A control's place and size kept exactly in twips; the widget's pixel
/// geometry follows, rounded to whole pixels. Containers that place their
/// contents in twips (and move them by amounts that are no whole number of
/// pixels) find it on a contained control and use it instead of the pixel
/// geometry, so that repeated moves do not drift.
class GeometriaPlegable
{
public:
    virtual ~GeometriaPlegable() = default;

    /// Left, top, width and height in twips, in the parent's coordinates.
    QRect rectTwips() const { return QRect(izquierda, arriba, ancho, alto); }
    int leftTwips() const { return izquierda; }
    int topTwips() const { return arriba; }
    int widthTwips() const { return ancho; }
    int heightTwips() const { return alto; }

    /// Places and sizes the control in twips.
    void setGeometriaTwips(int left, int top, int width, int height);
    /// Moves the control's left edge (twips).
    void setLeftTwips(int left);
    /// Moves the control's top edge (twips).
    void setTopTwips(int top);
    /// Sets the control's width (twips).
    void setWidthTwips(int width);
    /// Sets the control's height (twips).
    void setHeightTwips(int height);

protected:
    /// Geometry for `control`, taken from its current pixel geometry.
    explicit GeometriaPlegable(QWidget* control);

    /// Adopts a pixel place or size that was set from outside (a host that
    /// placed the widget in pixels); the twips of what did not change stay.
    void sigueAPixeles();
    /// Run after a setter changed the width or height in twips, also when
    /// the pixel size stays the same.
    virtual void tamanioTwipsCambiado() {}

private:
    QRect enPixeles() const;

    QWidget* widget;
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
};
