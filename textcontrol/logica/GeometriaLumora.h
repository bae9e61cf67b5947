#pragma once

#include "textcontrol/logica/DisposicionLumora.h"

/// The layout of the text control in twips: where the sunken border, the
/// margin strip, the separator, the blank margin button and the text box
/// stand for a given size and settings. Pure functions over a kept
/// disposition, so that a test can check every place by value.
class GeometriaLumora
{
public:
    /// Width of the margin strip.
    static constexpr qint32 anchoFranja = 300;
    /// Height of the blank margin button.
    static constexpr qint32 altoControlSpace = 240;
    /// A control narrower or lower than this is not laid out on resize.
    static constexpr qint32 tamanioMinimo = 50;
    /// How far right of the control's width the text box goes while it is moved out of view.
    static constexpr qint32 apartado = 100;

    /// Places the separator, the black frame, the margin strip, the blank
    /// button and the text box from the border and strip settings and the margin.
    static void colocaControles(const ParametrosGeometria& p, DisposicionLumora& d);

    /// The resize pass: nothing when the control is under 50 twips in either
    /// direction (returns false); otherwise the full layout, then the four
    /// 3-D edges, the outer light frame and the black frame one pixel in.
    static bool redimensiona(const ParametrosGeometria& p, DisposicionLumora& d);

    /// The text box's left while it is moved out of view: past the right edge.
    static qint32 izquierdaFueraDeVista(qint32 ancho) { return ancho + apartado; }
};
