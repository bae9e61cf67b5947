#pragma once

#include <QString>
#include <QtGlobal>

/// Text helpers of the text control library, shared by the control and its windows.
class GeneralLumora
{
public:
    /// The text of the 1-based line numLinea of texto, whose lines end in
    /// carriage return and line feed (the character after each carriage
    /// return is skipped). Empty for an empty text, and for the line right
    /// after a final line end. Throws std::invalid_argument for numLinea
    /// below 1, or more than one beyond the last carriage return.
    static QString dameLineaTexto(qint32 numLinea, const QString& texto);

    /// n × m spaces; empty when either is 0 or less.
    static QString espaciosTabulador(qint32 n, qint32 m);
};
