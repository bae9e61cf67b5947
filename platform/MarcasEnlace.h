#pragma once

#include <QString>

/// The markers of the frames the main program writes into the link item for
/// the peripherals. A read request is a peripheral's name followed by "$·$";
/// a write is the name, "·$·" and the value. Both ends of the link read and
/// write frames with these.
class MarcasEnlace
{
public:
    /// The marker that ends a read request: "$·$".
    static QString marcaLectura() { return QStringLiteral("$\u00B7$"); }
    /// The marker between name and value in a write frame: "·$·".
    static QString marcaEscritura() { return QStringLiteral("\u00B7$\u00B7"); }
};
