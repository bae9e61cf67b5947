#pragma once

#include <QString>
#include <QtGlobal>

/// The plain search of the text box: a text, not a pattern, looked for in a
/// range of the box's text.
class BuscaTexto
{
public:
    /// Options, added together.
    enum Opcion : qint32 {
        PalabraCompleta = 2, ///< the match stands as a whole word
        Mayusculas = 4,      ///< letter case must match
        SinResaltar = 8,     ///< the match is not selected
    };

    /// 0-based position of the first occurrence of cadena that starts at or
    /// after comienzo and ends at or before final, in texto; -1 when there is
    /// none or cadena is empty. A start below 0 counts as 0, an end past the
    /// text as its end.
    static qint32 busca(const QString& texto, const QString& cadena, qint32 comienzo, qint32 final, qint32 opciones);
};
