#pragma once

/// The main window's layout rules, in twips, from its outer width W and
/// height H: the right column follows the right edge and grows with the
/// height, the tab control and its drawing grow with the window, and the
/// top strip's right-hand panel follows the right edge. At the design size
/// 11700 × 7155 they give the design layout. Sizes never go below zero.
struct DisposicionMain {
    static constexpr int anchoDiseno = 11700;
    static constexpr int altoDiseno = 7155;

    int foldstackLeft = 0;
    int foldstackHeight = 0;
    int tabWidth = 0;
    int tabHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int panel1Left = 0;
    int panel5Width = 0;

    /// The layout for an outer size in twips.
    static DisposicionMain calcula(int anchoExterior, int altoExterior);
};
