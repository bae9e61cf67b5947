#pragma once

#include <QtGlobal>

/// What a stack of fold-out containers offers to the containers in it: when
/// one folds out or in, it asks its host (found by name among its ancestors)
/// to make or close the room it gains or loses.
class AnfitrionPlegables
{
public:
    virtual ~AnfitrionPlegables() = default;

    /// Moves every stacked control whose `orden` is above `indice` by
    /// `espacio` twips (down when positive, up when negative) and grows the
    /// stack's height by the same amount. Returns false, changing nothing,
    /// when the stack's height would leave the 32-bit range.
    virtual bool dejaEspacio(qint16 espacio, qint16 indice) = 0;
};
