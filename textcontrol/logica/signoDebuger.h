#pragma once

#include <QtGlobal>

/// One sign in the margin strip of the text control.
class signoDebuger
{
public:
    qint32 indice = 0;        ///< index of the sign's image, also its key
    qint32 tipoSigno = 0;     ///< 1 for an error sign
    qint32 lineaAfectada = 0; ///< the 1-based line given when it was placed
};
