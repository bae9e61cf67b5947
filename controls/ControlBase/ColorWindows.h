#pragma once

#include <QColor>
#include <QPalette>

/// Windows colour values as the controls store them: 0x00BBGGRR for a plain
/// colour, 0x80000000 + index for a system colour, which maps to a role of
/// the widget's palette.
class ColorWindows
{
public:
    static constexpr quint32 caraBoton = 0x8000000F;     ///< button face
    static constexpr quint32 sombraBoton = 0x80000010;   ///< button shadow
    static constexpr quint32 luzBoton = 0x80000014;      ///< button highlight
    static constexpr quint32 luz3D = 0x80000016;         ///< 3-D light

    /// True for a system colour (high bit set).
    static bool esSistema(quint32 valor) { return (valor & 0x80000000u) != 0; }

    /// The colour a value stands for; system colours are read from the palette.
    /// An unknown system index gives black.
    static QColor aQColor(quint32 valor, const QPalette& paleta);

    /// The plain colour value (0x00BBGGRR) of a colour.
    static quint32 desdeQColor(const QColor& color);
};
