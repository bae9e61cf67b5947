#pragma once

#include "grammar/TokensReconocidos.h"
#include "grammar/parLT.h"

#include <QList>
#include <QString>

class pilaTokens;

/// Reads the tokens of one text one at a time, as the lexer recognises them
/// (longest match at each place): blanks, tabs and line breaks between
/// tokens are skipped, comments are never handed out, strings and characters
/// lose their quotes, a character that starts no token comes back as
/// "Lumora_ERROR" (and keeps coming back: the place does not move), and the
/// end of the text as "EOF". Says where the last token stands and how to name
/// it in a message. Lines and columns are those of the text read, from 1; a
/// line ends at CR LF, CR or LF.
class lectorTokens
{
public:
    /// The token name of a character that starts no token.
    static QString tokenError() { return QStringLiteral("Lumora_ERROR"); }
    /// The token name (and lexeme) of the end of the text.
    static QString tokenFin() { return QStringLiteral("EOF"); }

    /// A reader that uses lexer's definitions; it reads nothing until
    /// inicializa.
    explicit lectorTokens(pilaTokens& lexer);

    /// Prepares the reading of texto from its first character: the lexer
    /// scans the whole text once.
    void inicializa(const QString& texto);
    /// The next token.
    parLT Lex();

    /// 1-based line of the last token.
    int LineaToken() const { return lineaToken; }
    /// 1-based column of the last token's first character.
    int ColumnaToken() const { return columnaToken; }
    /// "(Línea n, Columna m)" for the last token.
    QString DameStringLineaColumnaToken() const;
    /// "Se ha encontrado " and the last token's name for messages, a blank
    /// and its place.
    QString DameStringTokenLeido() const;

    /// Token name of the last token returned.
    const QString& ultimoToken() const { return ultimoToken_; }
    /// Lexeme of the last token returned.
    const QString& ultimoLexema() const { return ultimoLexema_; }

private:
    /// Works out the line and the column of the last token, once per token.
    void situaToken();

    pilaTokens& lexer;
    QString texto;
    TokensReconocidos diccionario;
    qint32 posicion = 1;
    qint32 inicioUltimoToken = 1;
    QString ultimoToken_;
    QString ultimoLexema_;
    QList<qint32> iniciosLinea; // 0-based index of each line's first character
    int lineaToken = 1;
    int columnaToken = 1;
};
