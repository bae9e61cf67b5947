#pragma once

#include <QtGlobal>

/// A rectangle in twips: left and top from the control's top left corner.
struct RectTwips
{
    qint32 izquierda = 0;
    qint32 arriba = 0;
    qint32 ancho = 0;
    qint32 alto = 0;

    bool operator==(const RectTwips&) const = default;
};

/// A straight line in twips, from (x1, y1) to (x2, y2); the end point is not drawn.
struct LineaTwips
{
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;

    bool operator==(const LineaTwips&) const = default;
};

/// What the layout reads: the control's size, the screen's twips per pixel,
/// the margin and the two visibility settings.
struct ParametrosGeometria
{
    qint32 ancho = 0;          ///< W: the control's width, twips
    qint32 alto = 0;           ///< H: the control's height, twips
    qint32 p = 15;             ///< P: twips per pixel, horizontally
    qint32 q = 15;             ///< Q: twips per pixel, vertically
    qint32 margen = 150;       ///< M: gap between the separator and the text, twips
    bool borde3D = true;       ///< the sunken 3-D border is shown
    bool franjaVisible = true; ///< the margin strip is shown
};

/// Where each part of the control stands, in twips. A part keeps its last
/// place until a layout pass moves it: the full layout and the resize pass
/// each move only their own parts.
struct DisposicionLumora
{
    LineaTwips separador;       ///< black line between the margin strip and the text
    RectTwips bordeNegro;       ///< inner black frame
    RectTwips franja;           ///< the margin strip (`debugBox`)
    RectTwips controlSpace;     ///< the blank button in the margin gap
    bool controlSpaceVisible = false;
    RectTwips texto;            ///< the text box where the layout put it
    LineaTwips bordeOscuro1;    ///< dark top edge
    LineaTwips bordeOscuro2;    ///< dark left edge
    LineaTwips bordeClaro1;     ///< light bottom edge
    LineaTwips bordeClaro2;     ///< light right edge
    RectTwips bordeClaroBase;   ///< outer light frame

    bool operator==(const DisposicionLumora&) const = default;
};
