#pragma once

#include "platform/ExpresionVB.h"

#include <QString>
#include <QtGlobal>

/// One token definition: a named regular expression, either a token that the
/// lexer recognises in text or an auxiliary expression that later
/// definitions splice in by name. The fields are public because the text
/// control and the writers of reports and loading modules read them by name.
class expresionRegular
{
public:
    /// The compiled definition; Global is always true, IgnoreCase is the
    /// opposite of the language's case sensitivity.
    ExpresionVB expReg;
    /// Name of the definition, used by references in later expressions.
    QString nomER;
    /// Token name: nomER when the definition is a token, else empty.
    QString nomToken;
    /// The definition's type, a TipoExpReg value.
    qint16 tipo = 0;
    /// Base of a number token (2, 8, 10, 16), 0 when none is given.
    qint16 base = 0;
    /// The resolved expression, the same text as expReg.Pattern().
    QString expresion;
    /// The text that names the token in messages; empty when none.
    QString pseudoToken;
    /// Readable form of the expression, built while it was resolved.
    QString pseudoTmp;
    /// Colour that the lexer's user paints the token's text in; -1 = none.
    qint32 colorTexto = -1;

    /// An empty definition whose expression object is global.
    expresionRegular();

    /// The colour of the token's text (-1 leaves the text's colour).
    qint32 GetColor() const { return colorTexto; }
    /// The resolved expression.
    QString getExpReg() const { return expresion; }
    /// The readable form of the expression.
    QString GetPseudoTmp() const { return pseudoTmp; }
    /// The text that names the token in messages.
    QString GetPseudoToken() const { return pseudoToken; }
    /// The definition's type.
    qint16 GetTipo() const { return tipo; }
    /// The token name ("" for an auxiliary expression).
    QString GetToken() const { return nomToken; }
    /// Number of characters of the resolved expression.
    qint32 Longitud() const { return qint32(expresion.size()); }
    /// Sets the colour of the token's text.
    void SetColor(qint32 color) { colorTexto = color; }
    /// Sets every field at once; nomToken becomes nomER only for a token.
    /// Checks nothing.
    void SetExpReg(const QString& expresion, const QString& nomER, bool esToken, bool sensible,
                   const QString& pseudoToken, qint16 tipo, qint16 base, const QString& pseudoTmp);
};
