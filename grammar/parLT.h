#pragma once

#include <QString>

/// One token read from a text, as the lexer's user hands it to the parser:
/// the token name and the lexeme (the text read). A new pair holds two
/// empty texts.
class parLT
{
public:
    /// The lexeme: the text that was read.
    QString GetLexema() const;
    /// The token name.
    QString GetToken() const;
    /// Sets the lexeme.
    void SetLexema(const QString& cadena);
    /// Sets the token name.
    void setToken(const QString& cadena);

private:
    QString token;
    QString lexema;
};
