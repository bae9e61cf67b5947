#pragma once

#include <QtGlobal>

/// The numeric base of a number token; 0 in a definition means none given.
enum baseNumerica : qint16 {
    Lumora_BaseBinaria = 2,      ///< base 2
    Lumora_BaseOctal = 8,        ///< base 8
    Lumora_BaseDecimal = 10,     ///< base 10
    Lumora_BaseHexadecimal = 16  ///< base 16
};
