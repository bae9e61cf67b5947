#pragma once

#include "textcontrol/logica/TextoCompartido.h"

#include <QtGlobal>

/// One undo snapshot: the state of the text right after a recorded change.
/// The text shares its unchanged pieces with the snapshot before it.
class UndoElement
{
public:
    qint32 SelStart = 0;  ///< selection start of the text box after the change
    qint32 TextLen = 0;   ///< length of the text after the change (line ends count two)
    TextoCompartido Text; ///< the whole text after the change
};
