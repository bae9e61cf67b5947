/*
 * Plain accessors for a token-name and lexeme pair; each setter overwrites only its own field.
 */
#include "grammar/parLT.h"

QString parLT::GetLexema() const
{
    return lexema;
}

QString parLT::GetToken() const
{
    return token;
}

void parLT::SetLexema(const QString& cadena)
{
    lexema = cadena;
}

void parLT::setToken(const QString& cadena)
{
    token = cadena;
}
