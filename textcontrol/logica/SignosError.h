#pragma once

#include "textcontrol/logica/signoDebuger.h"

#include <QMap>

/// The signs placed in the margin strip of one text control, by key. Keys
/// start at 2 and are never reused: signs are only ever added.
class SignosError
{
public:
    /// Records an error sign for the 1-based line numLinea under the first
    /// key from 2 on that is free, and returns it.
    signoDebuger pon(qint32 numLinea);
    /// Every sign placed, by key.
    const QMap<qint32, signoDebuger>& signos() const { return signosError; }

    /// Left edge of a sign within the strip, twips.
    static constexpr qint32 izquierdaSigno = 30;
    /// The top of the sign for the 1-based line linea, in twips within the
    /// strip, so that it stands beside the line as the text shows now:
    /// primeraVisible is the 0-based first line shown, altoLinea the height
    /// of one line and arribaTexto the top of the first line shown, both in
    /// twips within the strip.
    static qint32 posicionLinea(qint32 linea, qint32 primeraVisible, qint32 altoLinea, qint32 arribaTexto);

private:
    QMap<qint32, signoDebuger> signosError;
};
