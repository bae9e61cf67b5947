#pragma once

#include <QString>
#include <QStringList>

/// Text helpers shared by every grammar procedure. A right side is a text of
/// symbols separated by blanks (spaces only; a run of blanks separates like
/// one). A symbol whose first character lies between "A" and "Z" is a
/// nonterminal, any other a terminal; "Ø" is the empty string and "$" the
/// end of the input.
class textoRegla
{
public:
    /// The empty-string symbol "Ø" (U+00D8).
    static const QString& cadenaVacia();
    /// The end-of-input symbol "$".
    static const QString& finEntrada();

    /// texto without leading and trailing blanks (spaces only, not tabs).
    static QString recorta(const QString& texto);
    /// Whether the first character lies between "A" and "Z".
    static bool esNoTerminal(const QString& simbolo);
    /// The symbols of a right side, left to right.
    static QStringList simbolos(const QString& derecha);
    /// 1-based character position of simbolo as a whole word in derecha, 0 if
    /// absent. A symbol that only ends the text after a longer symbol with the
    /// same beginning is not found (the blank-and-symbol search stops at the
    /// longer one).
    static int estaEnRegla(const QString& derecha, const QString& simbolo);
    /// Number of symbols of a right side; a last symbol "Ø" is not counted.
    static int numElementos(const QString& derecha);
    /// The item text: the symbols joined by blanks with "." in place of the
    /// blank in front of symbol punto + 1 (first or last at the ends).
    static QString reglaConPunto(const QString& derecha, int punto);
};
