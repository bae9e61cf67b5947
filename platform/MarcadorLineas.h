#pragma once

#include <QtGlobal>

/// What the assembler's translation needs of the editor's text control:
/// painting the line of a statement it cannot translate. The text control
/// implements it and the assembler calls it, neither knowing the other;
/// tests record the calls.
class MarcadorLineas
{
public:
    virtual ~MarcadorLineas() = default;

    /// Paints program line `numLinea` (counted from 1) in the error colour.
    virtual void MarcaErrorLinea(qint32 numLinea) = 0;
};
