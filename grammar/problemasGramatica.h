#pragma once

#include <QString>

class gramatica;

/// The conflict report of a built grammar: one line for every conflict that
/// the table builder recorded in a terminal column and one for every state
/// whose row of the table holds no entry, read from the table itself. The
/// report window shows the text in an information box.
class problemasGramatica
{
public:
    /// The title of the box.
    static QString titulo() { return QStringLiteral("Conflictos"); }
    /// The text of the box: the findings under "Problemas detectados:", row
    /// by row from state 0 and left to right, each ending with CR LF; or
    /// "La gramática carece de problema alguno." when there are none. State
    /// 1, whose accept action the table does not store, is not examined.
    static QString MuestraProblemas(const gramatica& g);
};
