#pragma once

#include "platform/Aviso.h"
#include "grammar/gramatica.h"
#include "grammar/pilaTokens.h"

#include <QString>
#include <QStringList>

class Arbol;

/// The grammar build of the design-time tools: grammar source parsed with
/// the grammar-definition language, its tree translated into a lexer and a
/// grammar of their own, the grammar checked, then its sets, automaton and
/// table built. The grammar-definition language is installed once, at the
/// first build, and serves every build after it.
class ConstruccionGramatica
{
public:
    /// What a build came to, with the box a window shows for a failure.
    struct Resultado
    {
        bool correcta = false;
        /// The text, title and icon of the box for a failure; "" on success.
        QString mensaje;
        QString titulo;
        IconoMensaje icono = IconoMensaje::Ninguno;
        /// Definitions the lexer refused while translating, each for an
        /// "Atención" box, in order.
        QStringList avisos;
    };

    ConstruccionGramatica();

    /// Parses fuente and, when it parses, clears the lexer and the grammar,
    /// translates the source into them and builds. The parse error comes
    /// back between the two fixed sentences of the "Error" box; a grammar
    /// that fails its check or its build, in the "ERROR en la definición de
    /// la gramática" box.
    Resultado construye(const QString& fuente);

    /// Clears g and lexer, translates the tree of parsed grammar source into
    /// them (refused definitions go to avisos) and builds g. Returns "" or
    /// the message of the check or of the phase that failed.
    static QString construyeDesdeArbol(const Arbol& arbol, gramatica& g, pilaTokens& lexer, QStringList& avisos);
    /// The text of the "Error" box for a parse error.
    static QString mensajeCompilacion(const QString& error);
    /// The title of the box for a grammar that fails its check.
    static QString tituloErrorGramatica() { return QStringLiteral("ERROR en la definición de la gramática"); }

    /// The grammar of the last build.
    gramatica& gramaticaConstruida() { return gramaticaPropia; }
    /// The lexer of the last build.
    pilaTokens& lexico() { return lexicoPropio; }
    /// How many times the grammar-definition language was installed.
    int instalacionesMeta() const { return instalaciones; }

private:
    pilaTokens lexicoMeta;
    gramatica gramaticaMeta;
    int instalaciones = 0;
    pilaTokens lexicoPropio;
    gramatica gramaticaPropia;
};
