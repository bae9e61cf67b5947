#pragma once

#include <QPixmap>

/// The library's picture, drawn here: a page of coloured text lines with a
/// small syntax tree over it. The please-wait window and the about box show it.
class DibujoLumora
{
public:
    /// The picture at lado × lado pixels.
    static QPixmap icono(int lado);
};
