#pragma once

#include "controls/ControlBase/Twips.h"

#include <QRect>

/// Window layouts are written in twips, as the windows were designed.
class RectanguloTwips
{
public:
    /// A rectangle given in twips, in whole pixels.
    static QRect rect(int izquierda, int arriba, int ancho, int alto)
    {
        return QRect(Twips::aPixeles(izquierda), Twips::aPixeles(arriba), Twips::aPixeles(ancho),
                     Twips::aPixeles(alto));
    }
};
