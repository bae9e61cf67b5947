#pragma once

#include <cmath>

/// Twips, the unit of every position and size the controls keep: 15 twips
/// per pixel in both directions. Models keep twips; painting converts.
class Twips
{
public:
    /// Twips in one pixel, horizontally and vertically.
    static constexpr int porPixel = 15;

    /// Twips to whole pixels, rounded to the nearest pixel.
    static int aPixeles(double twips) { return static_cast<int>(std::lround(twips / porPixel)); }

    /// Pixels to twips.
    static constexpr double desdePixeles(double pixeles) { return pixeles * porPixel; }
};
