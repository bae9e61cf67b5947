#include "grammar/lectorTokens.h"

#include "grammar/TipoExpReg.h"
#include "grammar/pilaTokens.h"

#include <algorithm>

lectorTokens::lectorTokens(pilaTokens& lexer) : lexer(lexer) {}

void lectorTokens::inicializa(const QString& t)
{
    texto = t;
    diccionario = lexer.ReconoceTokens(texto, 1, qint32(texto.size()) + 1);
    posicion = 1;
    inicioUltimoToken = 1;
    ultimoToken_.clear();
    ultimoLexema_.clear();
    iniciosLinea = {0};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
            continue; // CR LF ends the line at its LF
        if (c == u'\r' || c == u'\n')
            iniciosLinea.append(qint32(i + 1));
    }
    situaToken();
}

parLT lectorTokens::Lex()
{
    parLT par;
    QString interior;
    const qint32 largo = qint32(texto.size());
    for (;;) {
        inicioUltimoToken = posicion;
        const qint32 p = posicion;
        if (p > largo) {
            if (diccionario.Exists(p)) {
                // A definition that matched the empty text at the end: handed
                // out once, then the end.
                const expresionRegular* d = diccionario.definicion(p);
                par.setToken(d->GetToken());
                par.SetLexema(diccionario.Item(p).Value);
                diccionario.Remove(p);
            } else {
                par.setToken(tokenFin());
                par.SetLexema(tokenFin());
            }
            break;
        }
        // An empty match inside the text reads as no match: the reading must
        // move on, and the character there is still looked at.
        if (!diccionario.Exists(p) || diccionario.longitud(p) == 0) {
            const QChar c = texto.at(p - 1);
            if (c == u'\t' || c == u' ' || c == u'\n' || c == u'\r') {
                ++posicion;
                continue;
            }
            par.setToken(tokenError());
            par.SetLexema(QString(c));
            break;
        }
        const expresionRegular* d = diccionario.definicion(p);
        const CoincidenciaVB m = diccionario.Item(p);
        const qint16 tipo = d->GetTipo();
        posicion += m.Length;
        if (tipo == Lumora_ComentarioBloque || tipo == Lumora_ComentarioLinea)
            continue;
        par.setToken(d->GetToken());
        par.SetLexema(m.Value);
        if ((tipo == Lumora_Cadena || tipo == Lumora_Caracter) && m.Value.size() >= 3)
            interior = m.Value.mid(1, m.Value.size() - 2);
        break;
    }
    if (!interior.isEmpty())
        par.SetLexema(interior);
    ultimoToken_ = par.GetToken();
    ultimoLexema_ = par.GetLexema();
    situaToken();
    return par;
}

void lectorTokens::situaToken()
{
    // The line of the token's first character (at the end of the text, the
    // last line).
    const qint32 indice = inicioUltimoToken - 1;
    lineaToken = int(std::upper_bound(iniciosLinea.cbegin(), iniciosLinea.cend(), indice) - iniciosLinea.cbegin());
    columnaToken = qMax(1, inicioUltimoToken - iniciosLinea.at(lineaToken - 1));
}

QString lectorTokens::DameStringLineaColumnaToken() const
{
    return QStringLiteral("(Línea %1, Columna %2)").arg(LineaToken()).arg(ColumnaToken());
}

QString lectorTokens::DameStringTokenLeido() const
{
    QString leido;
    if (ultimoToken_ == tokenFin()) {
        leido = QStringLiteral("el final del fichero");
    } else {
        parLT par;
        par.setToken(ultimoToken_);
        par.SetLexema(ultimoLexema_);
        leido = lexer.toStringPseudoTokenPorToken(par);
    }
    return QStringLiteral("Se ha encontrado ") + leido + u' ' + DameStringLineaColumnaToken();
}
