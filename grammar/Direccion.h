#pragma once

#include <QtGlobal>

/// Which edge of a syntax tree a search follows. Other values move nowhere.
enum Direccion : qint32 {
    Lumora_Izquierda = 0, ///< follow the first child
    Lumora_Derecha = 1,   ///< follow the last child
};
