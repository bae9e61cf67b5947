#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>

class ExpresionVB;
class SujetoVB;

/// The lexer's search with one token definition: the matches of its pattern
/// in a text, from left to right, found as the VBScript object finds them
/// (ExpresionVB: after an empty match the next search starts one character
/// on, each search starts where the previous match ended). Unlike that
/// object it does not stop at an engine limit: the search that failed is
/// tried again one character further on, so one long word costs the
/// definition only the match the engine could not finish, not every match
/// after it.
class busquedaLexica
{
public:
    /// The search for a definition's compiled expression (its translated
    /// pattern and its letter-case option).
    explicit busquedaLexica(const ExpresionVB& expresion);

    /// Calls visita(firstIndex, length) for every match in texto. Returns ""
    /// or the reason of the first engine failure; the matches the engine did
    /// find, before and after it, are all visited.
    QString recorre(const SujetoVB& texto, const std::function<void(qint32, qint32)>& visita) const;

private:
    QRegularExpression motor;
};
