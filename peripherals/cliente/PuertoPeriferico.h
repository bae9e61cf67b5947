#pragma once

#include <QtGlobal>

/// What a peripheral program does with the port it stands for: the two
/// hooks the link client calls for frames addressed to it.
class PuertoPeriferico
{
public:
    virtual ~PuertoPeriferico() = default;

    /// The value the port presents to a read (16-bit signed).
    virtual qint16 leePuerto() = 0;
    /// A value written to the port (16-bit signed).
    virtual void escribePuerto(qint16 valor) = 0;
};
