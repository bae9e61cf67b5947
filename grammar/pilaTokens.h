#pragma once

#include "grammar/TokensReconocidos.h"
#include "grammar/busquedaLexica.h"
#include "grammar/expresionRegular.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class parLT;

/// The lexer of one text control: the token definitions of a language, added
/// one by one as named regular expressions, and the longest-match scan over
/// them. A definition may splice in earlier definitions by name ("<name>")
/// and name a character by its code ("\c(65)"). Operations that user input
/// can make fail return a message text, "" when all is well.
class pilaTokens
{
public:
    /// A stored definition; shared with the scan results that name it.
    using Definicion = std::shared_ptr<const expresionRegular>;

    /// An empty lexer; colours 0, AutoNumero false.
    pilaTokens();

    /// Adds a definition. expresion is resolved (character codes and
    /// references to earlier definitions), tried on a sample text and
    /// coloured by tipo (color is ignored). A token (esToken) is also
    /// recognised by ReconoceTokens; sensible false ignores letter case.
    /// Returns "" when stored, else the message and nothing is stored.
    QString SetER(const QString& expresion, const QString& nomER, bool esToken, bool sensible,
                  const QString& pseudoToken, qint32 tipo, qint32 base, qint32 color);
    /// A reserved word: SetER(lexema, token, true, sensible, pseudoToken, 1, 0, -1).
    QString SetPalabraReservada(const QString& lexema, const QString& token, bool sensible,
                                const QString& pseudoToken);
    /// An operator: SetER(lexema, token, true, sensible, pseudoToken, 2, 0, -1).
    /// Characters special in regular expressions must come escaped.
    QString SetOperador(const QString& lexema, const QString& token, bool sensible, const QString& pseudoToken);

    /// Number of token definitions.
    qint32 getNumTokensLenguaje() const { return qint32(listaTokens.size()); }
    /// The token definition at 1-based position i; null outside 1..count.
    const expresionRegular* getTokenLenguaje(qint32 i) const;
    /// Every definition, auxiliary ones included, in the order added.
    const QList<Definicion>& definiciones() const { return listaER; }
    /// The token definitions, in the order added (the order of the scan).
    const QList<Definicion>& tokens() const { return listaTokens; }

    /// Removes every definition and the last scan result; the colour
    /// settings and AutoNumero stay.
    void Inicializa();

    /// Runs every token definition over the characters of texto from the
    /// 1-based position inicio up to but not including fin (-1 for inicio
    /// means 1, -1 for fin means one past the last character; an end beyond
    /// the text is cut there) and keeps, at each position, the longest match,
    /// the earlier definition winning a tie. A start below 1 or an end before
    /// the start gives an empty result with error() set. When the engine gives
    /// up on a search (an engine limit), error() says so (the first such
    /// failure of the scan) and that definition is not run again for the rest
    /// of the scan: its matches before the failure stay, and the other
    /// definitions are run as usual.
    TokensReconocidos ReconoceTokens(const QString& texto, qint32 inicio, qint32 fin);
    /// The result of the last scan (empty after Inicializa).
    const TokensReconocidos& ultimoResultado() const { return tokensReconocidos; }

    /// Every way of writing a token, for the list of expected tokens in a
    /// syntax-error message ("final del fichero" for "$" and "EOF").
    QString toStringLexemasPorToken(const QString& token) const;
    /// The name of a token that was read, for a syntax-error message.
    QString toStringPseudoTokenPorToken(const parLT& par) const;

    // Colour settings (Windows colour values), read and written directly by
    // the text control's properties of the same names; 0 until written.
    qint32 ColorPR = 0;          ///< reserved words
    qint32 ColorOperadores = 0;  ///< operators
    qint32 ColorComentarios = 0; ///< line and block comments
    qint32 ColorEtiquetas = 0;   ///< labels
    qint32 ColorNumeros = 0;     ///< numbers
    qint32 ColorError = 0;       ///< the line marked in error
    qint32 ColorCadena = 0;      ///< strings
    qint32 ColorCaracter = 0;    ///< characters
    qint32 ColorFechas = 0;      ///< dates
    /// The text control's automatic-numbering flag; kept here, read by the control only.
    bool AutoNumero = false;

private:
    /// The colour a definition of type tipo gets now.
    qint32 colorDeTipo(qint32 tipo) const;
    /// Resolves expresion into the pattern and its readable form; returns
    /// "" or the message that ends SetER.
    QString resuelve(const QString& expresion, const QString& nomER, QString& patron, QString& legible) const;

    QList<Definicion> listaER;
    QList<Definicion> listaTokens;
    // The search of each token definition, in the order of listaTokens.
    QList<busquedaLexica> busquedas;
    TokensReconocidos tokensReconocidos;
};
