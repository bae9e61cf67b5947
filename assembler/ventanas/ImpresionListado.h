#pragma once

#include "assembler/ListadoPrograma.h"

#include <QString>

class QPagedPaintDevice;

/// Prints a listing: every line in Courier New 9 point, bold where the
/// listing says so, one line under the other, a new page when one is full.
class ImpresionListado
{
public:
    /// Prints `lineas` on `impresora` and ends the document. Returns an
    /// empty text, or the message when the printer cannot be used.
    static QString imprime(const QList<ListadoPrograma::Linea>& lineas, QPagedPaintDevice& impresora);
};
