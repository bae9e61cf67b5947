#pragma once

#include "grammar/TokensReconocidos.h"
#include "grammar/parLT.h"

#include <QList>
#include <QString>

class expresionRegular;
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

    /// What a token read is.
    enum Clase {
        Token, ///< a match of a token definition
        Fin,   ///< the end of the text
        Error, ///< a character that starts no token
    };
    /// A token read, without its texts: the parse driver makes only the
    /// texts it keeps.
    struct Leido
    {
        Clase clase = Fin;
        /// The definition of a Token; null otherwise.
        const expresionRegular* definicion = nullptr;
        /// 0-based index of the lexeme in the text and its length (for an
        /// Error, the one character).
        qint32 inicio = 0;
        qint32 largo = 0;
    };

    /// A reader that uses lexer's definitions; it reads nothing until
    /// inicializa.
    explicit lectorTokens(pilaTokens& lexer);

    /// Prepares the reading of texto from its first character: the lexer
    /// scans the whole text once.
    void inicializa(const QString& texto);
    /// The next token.
    parLT Lex();
    /// The next token, as Lex reads it.
    Leido siguiente();
    /// The lexeme Lex gives for a token read: a string or character without
    /// its quotes, "EOF" at the end.
    QString lexemaDe(const Leido& leido) const { return vistaLexema(leido).toString(); }
    /// The same lexeme, seen in the text read (valid until the reader is
    /// prepared again).
    QStringView vistaLexema(const Leido& leido) const;

    /// 1-based line of the last token.
    int LineaToken() const { return lineaToken; }
    /// 1-based column of the last token's first character.
    int ColumnaToken() const { return columnaToken; }
    /// "(Línea n, Columna m)" for the last token.
    QString DameStringLineaColumnaToken() const;
    /// "Se ha encontrado " and the last token's name for messages, a blank
    /// and its place.
    QString DameStringTokenLeido() const;

    /// Token name of the last token returned; "" before the first.
    QString ultimoToken() const;
    /// Lexeme of the last token returned; "" before the first.
    QString ultimoLexema() const;

private:
    /// Works out the line and the column of the last token, once per token.
    void situaToken();

    pilaTokens& lexer;
    QString texto;
    /// The lexer's longest match at each position of the text.
    TokensReconocidos diccionarioTokens;
    /// 1-based position at which the next token is looked for.
    qint32 posicionLectura = 1;
    /// 1-based position at which the last token returned starts.
    qint32 inicioUltimoToken = 1;
    /// The last token returned; none before the first.
    Leido ultimo;
    bool hayUltimo = false;
    QList<qint32> iniciosLinea; // 0-based index of each line's first character
    int lineaToken = 1;
    int columnaToken = 1;
};
