/*
 * Computes the layout by subtracting fixed margins from the outer size. The two lefts are not
 * clamped, while every size is clamped at zero. At 11700 × 7155, tabWidth comes out as 8145 and
 * pictureWidth as 7575.
 */
#include "panel/logica/DisposicionMain.h"

#include <algorithm>

DisposicionMain DisposicionMain::calcula(int w, int h)
{
    auto tamanio = [](int v) { return std::max(0, v); };
    DisposicionMain d;
    d.foldstackLeft = w - 3600;
    d.foldstackHeight = tamanio(h - 1560);
    d.tabWidth = tamanio(w - 3555);
    d.tabHeight = tamanio(h - 1755);
    d.pictureWidth = tamanio(d.tabWidth - 570);
    d.pictureHeight = tamanio(d.tabHeight - 250);
    d.panel1Left = w - 2070;
    d.panel5Width = tamanio(w - 2100);
    return d;
}
