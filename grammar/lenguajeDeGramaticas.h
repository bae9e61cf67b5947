#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Arbol;
class gramatica;
class pilaTokens;

/// The grammar-definition language: the language in which the languages of
/// the text control are written as grammar source (named expressions and
/// token definitions, then the rules). Holds its token definitions and rules
/// as data, installs them into a lexer and a grammar, translates the syntax
/// tree of parsed grammar source into token definitions and rules, and loads
/// grammar source into a lexer and a grammar in one call.
class lenguajeDeGramaticas
{
public:
    /// How a definition is added to the lexer.
    enum Operacion {
        ER,               ///< a named expression or token (SetER)
        ComentarioLinea,  ///< the line comment: the lexeme followed by ".*(\n|$)"
        PalabraReservada, ///< a reserved word (SetPalabraReservada)
        Operador,         ///< an operator (SetOperador)
    };
    /// One token definition of the language, in the order they are added.
    struct Definicion
    {
        Operacion operacion;
        QString expresion;  ///< the expression, or the lexeme
        QString nombre;     ///< the definition's name, or the token's
        bool esToken;
        qint16 tipo;
        qint16 base;
        /// The pseudo token as the grammar editor's installer gives it.
        QString pseudoToken;
        /// The pseudo token as the control's own loader gives it: the
        /// punctuation is named by its sign in messages too.
        QString pseudoTokenCargador;
    };
    /// Who installs the language.
    enum Forma {
        /// The grammar editor's installer: through the control's methods,
        /// every definition with the control's case flag, the grammar
        /// checked before it is built.
        Editor,
        /// The control's own loader: every definition ignoring case but the
        /// comment, which takes the control's case flag; the language it
        /// held is cleared first and the grammar is built without a check.
        Cargador,
    };

    /// The 35 token definitions, in order.
    static const QList<Definicion>& definiciones();
    /// The 28 rules, in order: left side and right side ("Ø" the empty
    /// string); the start symbol is G.
    static const QList<QStringList>& reglas();

    /// Installs the language into lexer and g (rules, definitions, then the
    /// sets, the automaton and the table). sensible is the control's case
    /// flag. Returns the messages a control would show: refused definitions
    /// and, for Editor, a failed check or build; none for the language as
    /// it is.
    static QStringList instala(pilaTokens& lexer, gramatica& g, Forma forma, bool sensible = false);

    /// Translates the subtree of parsed grammar source at nodo into token
    /// definitions of tokens (SetER, ignoring case) and rules of gram
    /// (SetRegla, one call per rule line, alternatives joined by " | "), in
    /// source order. A definition the lexer refuses is passed to avisa at
    /// once and the walk goes on. Returns the right-side text of the subtree
    /// (used by the walk itself).
    static QString traduceArbolGramatica(const Arbol& nodo, gramatica& gram, pilaTokens& tokens,
                                         const std::function<void(const QString&)>& avisa);
    /// The title of the box that shows what avisa receives.
    static QString tituloAviso() { return QStringLiteral("Atención"); }

    /// The outcome of loading grammar source.
    struct Carga
    {
        bool correcta = false; ///< parsed, translated, checked and built
        int codigoError = 0;   ///< of the parse: 0, 1 lexical, 2 syntax
        QString mensaje;       ///< the parse error, the check or the build message
        QStringList avisos;    ///< definitions refused while translating
    };
    /// Loads grammar source into tokens and gram: parses fuente with the
    /// grammar-definition language (grammar editor form, case flag sensible),
    /// then clears both, translates the tree into them, checks the grammar
    /// and builds its sets, automaton and table. When the source does not
    /// parse, tokens and gram are left as they were.
    static Carga cargaFuente(const QString& fuente, pilaTokens& tokens, gramatica& gram, bool sensible = false);
};
