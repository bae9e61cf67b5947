#pragma once

#include <QString>

/// How a translation ended, as the translation window reports it.
struct ResultadoTraduccion {
    enum class Tipo {
        Exito,          ///< the output file is written; nothing is shown
        ErrorSentencia, ///< a statement is wrong: `mensaje` in the critical box titled "ERROR"
        Fallo,          ///< the translation failed: `mensaje` in a plain box titled "Error"
    };

    Tipo tipo = Tipo::Exito;
    /// The pass that stopped (1 or 2); 0 when the translation stopped before
    /// its passes or after them.
    int pasada = 0;
    QString mensaje;
    /// The program line to mark, counted from 1; 0 when no line is marked.
    int linea = 0;
    /// The output file written on success.
    QString salida;

    bool exito() const { return tipo == Tipo::Exito; }
};
