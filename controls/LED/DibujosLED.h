#pragma once

#include <QImage>

/// The lamp's four pictures, 16 × 16 pixels with transparent corners: a
/// round blue lamp, dark or lit, drawn in a 16-colour style (flat colours,
/// no smoothing) and a 256-colour style (shaded, smoothed).
class DibujosLED
{
public:
    /// Picture numbers, in the lamp's order.
    enum Dibujo {
        apagado16 = 0,  ///< 16 colours, off: dark blue
        encendido16 = 1, ///< 16 colours, on: bright cyan centre
        apagado256 = 2, ///< 256 colours, off: dark blue, shaded
        encendido256 = 3, ///< 256 colours, on: glowing cyan and white centre
    };

    /// Side of every picture, in pixels.
    static constexpr int lado = 16;

    /// Draws one of the pictures.
    static QImage dibuja(Dibujo dibujo);
};
