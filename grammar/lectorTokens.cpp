/*
 * Reads tokens from a text that inicializa has the lexer scan once, into a table of longest
 * matches keyed by 1-based position. siguiente walks that table, skipping blanks and comments, and
 * remembers the token it hands out. Lex wraps siguiente into a token and lexeme pair, and the
 * ultimo and DameString methods describe only that last token. situaToken turns the last token's
 * start into a line and a column, using line starts collected once per text, so inicializa must
 * run before any reading.
 */
#include "grammar/lectorTokens.h"

#include "grammar/TipoExpReg.h"
#include "grammar/expresionRegular.h"
#include "grammar/pilaTokens.h"

#include <algorithm>

lectorTokens::lectorTokens(pilaTokens& lexer) : lexer(lexer) {}

void lectorTokens::inicializa(const QString& t)
{
    texto = t;
    // The range runs one place past the last character, so a match at the end of the text can be
    // recorded; siguiente looks for it there.
    diccionarioTokens = lexer.ReconoceTokens(texto, 1, qint32(texto.size()) + 1);
    posicionLectura = 1;
    inicioUltimoToken = 1;
    ultimo = Leido{};
    hayUltimo = false;
    iniciosLinea = {0};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
            continue; // CR LF ends the line at its LF
        if (c == u'\r' || c == u'\n')
            iniciosLinea.append(qint32(i + 1));
    }
    lineaToken = 1;
    situaToken();
}

lectorTokens::Leido lectorTokens::siguiente()
{
    Leido leido;
    const qint32 largoTexto = qint32(texto.size());
    for (;;) {
        // Set on every pass, so skipped blanks and comments move the reported place on to the
        // token actually returned.
        inicioUltimoToken = posicionLectura;
        const qint32 p = posicionLectura;
        if (p > largoTexto) {
            leido.inicio = largoTexto;
            if (diccionarioTokens.Exists(p)) {
                // A definition that matched the empty text at the end: handed
                // out once, then the end.
                leido.clase = Token;
                leido.definicion = diccionarioTokens.definicion(p);
                diccionarioTokens.Remove(p);
            } else {
                // posicionLectura stays past the text, so every later call returns Fin again.
                leido.clase = Fin;
            }
            break;
        }
        // An empty match inside the text reads as no match: the reading must
        // move on, and the character there is still looked at.
        const qint32 largo = diccionarioTokens.longitud(p);
        if (largo <= 0) {
            // p is 1-based and the text is 0-based, so position p is character p - 1.
            const QChar c = texto.at(p - 1);
            if (c == u'\t' || c == u' ' || c == u'\n' || c == u'\r') {
                ++posicionLectura;
                continue;
            }
            leido.clase = Error;
            leido.inicio = p - 1;
            leido.largo = 1;
            break;
        }
        const expresionRegular* d = diccionarioTokens.definicion(p);
        posicionLectura += largo;
        const qint16 tipo = d->GetTipo();
        // A comment is consumed like a token, but the loop goes on to the next place instead of
        // returning it.
        if (tipo == Lumora_ComentarioBloque || tipo == Lumora_ComentarioLinea)
            continue;
        leido.clase = Token;
        leido.definicion = d;
        // inicio is 0-based: a token found at position 5 gets inicio 4.
        leido.inicio = p - 1;
        leido.largo = largo;
        break;
    }
    ultimo = leido;
    hayUltimo = true;
    situaToken();
    return leido;
}

QStringView lectorTokens::vistaLexema(const Leido& leido) const
{
    if (leido.clase == Fin)
        return u"EOF";
    const QStringView vista(texto);
    if (leido.clase == Token) {
        const qint16 tipo = leido.definicion->GetTipo();
        // At least 3 means both quotes and one character inside: "ab" at inicio 10, largo 4 gives
        // mid(11, 2). A shorter lexeme is returned whole.
        if ((tipo == Lumora_Cadena || tipo == Lumora_Caracter) && leido.largo >= 3)
            return vista.mid(leido.inicio + 1, leido.largo - 2);
    }
    return vista.mid(leido.inicio, leido.largo);
}

parLT lectorTokens::Lex()
{
    const Leido leido = siguiente();
    parLT par;
    // siguiente has just set ultimo, so ultimoToken names the token read here.
    par.setToken(ultimoToken());
    par.SetLexema(lexemaDe(leido));
    return par;
}

QString lectorTokens::ultimoToken() const
{
    if (!hayUltimo)
        return QString();
    switch (ultimo.clase) {
    case Token:
        return ultimo.definicion->GetToken();
    case Fin:
        return tokenFin();
    case Error:
        break;
    }
    return tokenError();
}

QString lectorTokens::ultimoLexema() const
{
    return hayUltimo ? lexemaDe(ultimo) : QString();
}

void lectorTokens::situaToken()
{
    // The line of the token's first character (at the end of the text, the
    // last line). Tokens come in the order of the text, so the line is
    // looked for from the last one on.
    const qint32 indice = inicioUltimoToken - 1;
    const qsizetype lineas = iniciosLinea.size();
    if (lineaToken < 1 || lineaToken > lineas || iniciosLinea.at(lineaToken - 1) > indice)
        lineaToken = 1;
    while (lineaToken < lineas && iniciosLinea.at(lineaToken) <= indice)
        ++lineaToken;
    // A token at position 5 (index 4) on a line starting at index 3 gets column 5 - 3 = 2.
    columnaToken = qMax(1, inicioUltimoToken - iniciosLinea.at(lineaToken - 1));
}

QString lectorTokens::DameStringLineaColumnaToken() const
{
    return QStringLiteral("(Línea %1, Columna %2)").arg(LineaToken()).arg(ColumnaToken());
}

QString lectorTokens::DameStringTokenLeido() const
{
    QString leido;
    // The end gets a fixed phrase; any other token, errors included, is named by the lexer from a
    // token and lexeme pair.
    if (ultimoToken() == tokenFin()) {
        leido = QStringLiteral("el final del fichero");
    } else {
        parLT par;
        par.setToken(ultimoToken());
        par.SetLexema(ultimoLexema());
        leido = lexer.toStringPseudoTokenPorToken(par);
    }
    return QStringLiteral("Se ha encontrado ") + leido + u' ' + DameStringLineaColumnaToken();
}
