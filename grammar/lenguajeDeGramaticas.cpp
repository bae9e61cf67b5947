#include "grammar/lenguajeDeGramaticas.h"

#include "grammar/Arbol.h"
#include "grammar/TipoExpReg.h"
#include "grammar/analizadorSLR.h"
#include "grammar/gramatica.h"
#include "grammar/pilaTokens.h"

#include <QHash>

namespace {

using Definicion = lenguajeDeGramaticas::Definicion;

QList<Definicion> creaDefiniciones()
{
    using L = lenguajeDeGramaticas;
    const QString sinPseudo;
    QList<Definicion> d = {
        {L::ER, "[0-9]", "digito", false, Lumora_ExpReg, 0, sinPseudo, sinPseudo},
        {L::ER, "[A-Za-zÑñ_]", "letra", false, Lumora_ExpReg, 0, sinPseudo, sinPseudo},
        {L::ComentarioLinea, "'", "comentario", true, Lumora_ComentarioLinea, 0, sinPseudo, sinPseudo},
        {L::ER, "\"[^\"]+\"", "cadena", true, Lumora_Cadena, 0, "cadena", "cadena"},
        {L::ER, "<digito>+", "nint", true, Lumora_Numero, 10, "numero entero", "numero entero"},
        {L::ER, "Ø", "cadVacia", true, Lumora_ExpReg, 0, "simbolo de cadena vacía (Ø:Alt 0216)",
         "simbolo de cadena vacía (Ø:Alt 0216)"},
    };
    for (const char* base : {"Binaria", "Octal", "Decimal", "Hexadecimal"}) {
        const QString nombre = QString::fromLatin1(base);
        d.append({L::ER, "BT" + nombre, "baseToken", true, Lumora_AutoExpReg, 0, "TB" + nombre, "TB" + nombre});
    }
    for (const char* tipo : {"TTPalabraReservada", "TTOperador", "TTComentarioBloque", "TTComentarioLinea",
                             "TTCaracter", "TTCadena", "TTNumero", "TTEtiqueta", "TTExpReg", "TTAutoExpReg",
                             "TTFecha"}) {
        const QString nombre = QString::fromLatin1(tipo);
        d.append({L::ER, nombre, "tipoToken", true, Lumora_AutoExpReg, 0, nombre, nombre});
    }
    d.append({
        {L::PalabraReservada, "BaseToken", "baseT", true, Lumora_PalabraReservada, 0, sinPseudo, sinPseudo},
        {L::PalabraReservada, "TipoToken", "tipoT", true, Lumora_PalabraReservada, 0, sinPseudo, sinPseudo},
        {L::PalabraReservada, "ExpReg", "expreg", true, Lumora_PalabraReservada, 0, sinPseudo, sinPseudo},
        {L::PalabraReservada, "Token", "token", true, Lumora_PalabraReservada, 0, sinPseudo, sinPseudo},
        {L::ER, "=", "igual", true, Lumora_ExpReg, 0, sinPseudo, sinPseudo},
        {L::Operador, "\\-\\>", "flecha", true, Lumora_Operador, 0, sinPseudo, "->"},
        {L::Operador, "\\{", "lkey", true, Lumora_Operador, 0, sinPseudo, "{"},
        {L::Operador, "\\}", "rkey", true, Lumora_Operador, 0, sinPseudo, "}"},
        {L::Operador, "\\(", "lpar", true, Lumora_Operador, 0, sinPseudo, "("},
        {L::Operador, "\\)", "rpar", true, Lumora_Operador, 0, sinPseudo, ")"},
        {L::ER, ";", "pyc", true, Lumora_ExpReg, 0, sinPseudo, ";"},
        {L::Operador, "\\|", "raya", true, Lumora_Operador, 0, sinPseudo, "|"},
        {L::ER, ",", "coma", true, Lumora_ExpReg, 0, sinPseudo, ","},
        {L::ER, "<letra>(<digito>|<letra>)*", "id", true, Lumora_ExpReg, 0, "identificador", "identificador"},
    });
    return d;
}

/// The type of a type name, compared in upper case; 0 for any other text.
qint16 tipoDeNombre(const QString& nombre)
{
    static const QHash<QString, qint16> tipos = {
        {"TTPALABRARESERVADA", Lumora_PalabraReservada},
        {"TTOPERADOR", Lumora_Operador},
        {"TTCOMENTARIOBLOQUE", Lumora_ComentarioBloque},
        {"TTCOMENTARIOLINEA", Lumora_ComentarioLinea},
        {"TTCADENA", Lumora_Cadena},
        {"TTCARACTER", Lumora_Caracter},
        {"TTNUMERO", Lumora_Numero},
        {"TTETIQUETA", Lumora_Etiqueta},
        {"TTEXPREG", Lumora_ExpReg},
        {"TTAUTOEXPREG", Lumora_AutoExpReg},
        {"TTFECHA", Lumora_Fecha},
    };
    return tipos.value(nombre.toUpper(), 0);
}

/// The base of a base name, in the spelling the lexical definitions accept;
/// 0 for any other text.
qint16 baseDeNombre(const QString& nombre)
{
    static const QHash<QString, qint16> bases = {
        {"BTBINARIA", 2},
        {"BTOCTAL", 8},
        {"BTDECIMAL", 10},
        {"BTHEXADECIMAL", 16},
    };
    return bases.value(nombre.toUpper(), 0);
}

/// Child k of nodo, or null (a node of another shape than the rule's).
const Arbol* hijo(const Arbol* nodo, int k)
{
    return nodo ? nodo->GetHijo(k).get() : nullptr;
}

QString lexema(const Arbol* nodo, int k)
{
    const Arbol* h = hijo(nodo, k);
    return h ? h->GetLexema() : QString();
}

bool esHoja(const Arbol* nodo)
{
    return !nodo || nodo->GetEsHoja();
}

QString nomRegla(const Arbol* nodo)
{
    return nodo ? nodo->GetNomRegla() : QString();
}

} // namespace

const QList<lenguajeDeGramaticas::Definicion>& lenguajeDeGramaticas::definiciones()
{
    static const QList<Definicion> lista = creaDefiniciones();
    return lista;
}

const QList<QStringList>& lenguajeDeGramaticas::reglas()
{
    static const QList<QStringList> lista = {
        {"G", "SeqER SeqReglas"},
        {"SeqER", "ER pyc SeqER"},
        {"SeqER", "Token pyc SeqER"},
        {"SeqER", "Ø"},
        {"ER", "expreg id igual cadena"},
        {"Token", "token id igual cadena PerfilToken PseudoToken"},
        {"PseudoToken", "lpar cadena rpar"},
        {"PseudoToken", "Ø"},
        {"PerfilToken", "coma PerfilTokenI"},
        {"PerfilToken", "Ø"},
        {"PerfilTokenI", "tipoT igual tipoToken TipoBase"},
        {"PerfilTokenI", "baseT igual baseToken"},
        {"Token", "id tipoT igual tipoToken TipoBase"},
        {"TipoBase", "coma baseT igual baseToken"},
        {"TipoBase", "Ø"},
        {"SeqReglas", "Regla Disparo SeqReglas"},
        {"SeqReglas", "Ø"},
        {"Disparo", "lkey CodDisparo rkey"},
        {"Disparo", "Ø"},
        {"CodDisparo", "Ø"},
        {"Regla", "id flecha ReglaI"},
        {"ReglaI", "ConjuntoSimbolos ColaRegla"},
        {"ReglaI", "cadVacia ColaRegla"},
        {"ColaRegla", "raya ReglaI"},
        {"ColaRegla", "pyc"},
        {"ConjuntoSimbolos", "id ConjuntoSimbolosI"},
        {"ConjuntoSimbolosI", "ConjuntoSimbolos"},
        {"ConjuntoSimbolosI", "Ø"},
    };
    return lista;
}

QStringList lenguajeDeGramaticas::instala(pilaTokens& lexer, gramatica& g, Forma forma, bool sensible)
{
    if (forma == Cargador) {
        g.inicializaConjuntos();
        g.inicializaGramatica();
        lexer.Inicializa();
    }
    QStringList mensajes;
    const auto anota = [&mensajes](const QString& m) {
        if (!m.isEmpty())
            mensajes << m;
    };
    for (const QStringList& r : reglas())
        anota(g.SetRegla(r.at(0), r.at(1), 0));
    for (const Definicion& d : definiciones()) {
        const bool editor = forma == Editor;
        const QString& pseudo = editor ? d.pseudoToken : d.pseudoTokenCargador;
        const bool caso = editor || d.operacion == ComentarioLinea ? sensible : false;
        switch (d.operacion) {
        case ER:
            anota(lexer.SetER(d.expresion, d.nombre, d.esToken, caso, pseudo, d.tipo, d.base, -1));
            break;
        case ComentarioLinea:
            anota(lexer.SetER(d.expresion + QStringLiteral(".*(\\n|$)"), d.nombre, true, caso, pseudo,
                              Lumora_ComentarioLinea, 0, -1));
            break;
        case PalabraReservada:
            anota(lexer.SetPalabraReservada(d.expresion, d.nombre, caso, pseudo));
            break;
        case Operador:
            anota(lexer.SetOperador(d.expresion, d.nombre, caso, pseudo));
            break;
        }
    }
    if (forma == Editor) {
        anota(g.construye());
    } else {
        anota(g.creaConjuntos());
        anota(g.creaAutomata());
        anota(g.creaTablaSLR());
    }
    return mensajes;
}

namespace {

/// A token definition written in grammar source ("ER" and "Token" nodes):
/// handed to the lexer at once. Returns the lexer's message.
QString defineToken(const Arbol& nodo, pilaTokens& tokens)
{
    if (nodo.GetNomRegla() == QLatin1String("ER")) {
        // An auxiliary expression: later definitions splice it in by name.
        return tokens.SetER(lexema(&nodo, 4), lexema(&nodo, 2), false, false, QString(), Lumora_ExpReg, 0, -1);
    }
    if (nodo.GetNumHijos() == 5) {
        // name TipoToken = type [, BaseToken = base]: a token written as its
        // own name, of that type.
        const QString nombre = lexema(&nodo, 1);
        const Arbol* tipoBase = hijo(&nodo, 5);
        const qint16 base = esHoja(tipoBase) ? 0 : baseDeNombre(lexema(tipoBase, 4));
        return tokens.SetER(nombre, nombre, true, false, QString(), tipoDeNombre(lexema(&nodo, 4)), base, -1);
    }
    const QString nombre = lexema(&nodo, 2);
    const QString expresion = lexema(&nodo, 4);
    const Arbol* pseudoToken = hijo(&nodo, 6);
    const QString pseudo = esHoja(pseudoToken) ? QString() : lexema(pseudoToken, 2);
    const Arbol* perfil = hijo(&nodo, 5);
    if (esHoja(perfil))
        return tokens.SetER(expresion, nombre, true, false, pseudo, Lumora_ExpReg, 0, -1);
    const Arbol* p = hijo(perfil, 2);
    if (lexema(p, 1).toUpper() != QLatin1String("TIPOTOKEN")) {
        // A base alone makes a number.
        return tokens.SetER(expresion, nombre, true, false, pseudo, Lumora_Numero, baseDeNombre(lexema(p, 3)), -1);
    }
    const Arbol* tipoBase = hijo(p, 4);
    const qint16 base = esHoja(tipoBase) ? 0 : baseDeNombre(lexema(tipoBase, 4));
    return tokens.SetER(expresion, nombre, true, false, pseudo, tipoDeNombre(lexema(p, 3)), base, -1);
}

} // namespace

// The right-side text of a subtree is its pieces in the order a depth-first
// walk meets them, so the walk writes them one after another into the text
// being built rather than joining the texts of subtrees. The walk keeps its
// own stack of what is left to do: grammar source with tens of thousands of
// definitions, alternatives or symbols is a tree as deep, and must not
// exhaust the call stack.
QString lenguajeDeGramaticas::traduceArbolGramatica(const Arbol& nodo, gramatica& gram, pilaTokens& tokens,
                                                    const std::function<void(const QString&)>& avisa)
{
    enum Tarea {
        Traduce,    ///< translate nodo into texto destino
        Escribe,    ///< append pieza to texto destino
        CierraRegla ///< hand the rule of nodo, whose right side is the top text, to the grammar
    };
    struct paso
    {
        Tarea tarea;
        const Arbol* nodo;
        int destino; ///< index into textos; -1 drops what is written
        QString pieza;
    };
    // textos[0] is the text of the whole subtree; each rule being read opens
    // the next one for its right side. Rules nest, so they close in reverse.
    std::vector<QString> textos(1);
    std::vector<paso> pendientes;
    pendientes.push_back({Traduce, &nodo, 0, QString()});
    const auto traduce = [&pendientes](const Arbol* n, int destino) {
        if (n)
            pendientes.push_back({Traduce, n, destino, QString()});
    };
    const auto escribe = [&pendientes](QString pieza, int destino) {
        pendientes.push_back({Escribe, nullptr, destino, std::move(pieza)});
    };
    const auto anota = [&avisa](const QString& mensaje) {
        if (!mensaje.isEmpty())
            avisa(mensaje);
    };
    while (!pendientes.empty()) {
        paso p = std::move(pendientes.back());
        pendientes.pop_back();
        const int d = p.destino;
        if (p.tarea == Escribe) {
            if (d >= 0)
                textos[std::size_t(d)] += p.pieza;
            continue;
        }
        const Arbol& n = *p.nodo;
        if (p.tarea == CierraRegla) {
            const QString derecha = std::move(textos.back());
            textos.pop_back();
            anota(gram.SetRegla(lexema(&n, 1), derecha, 0));
            continue;
        }
        if (n.GetEsHoja())
            continue;
        // What is pushed last is done first: each case pushes its steps in
        // reverse order.
        const QString& regla = n.GetNomRegla();
        if (regla == QLatin1String("ER") || regla == QLatin1String("Token")) {
            anota(defineToken(n, tokens));
        } else if (regla == QLatin1String("Regla")) {
            textos.emplace_back();
            pendientes.push_back({CierraRegla, &n, -1, QString()});
            traduce(hijo(&n, 3), int(textos.size()) - 1);
        } else if (regla == QLatin1String("ReglaI")) {
            traduce(hijo(&n, 2), d);
            const Arbol* primero = hijo(&n, 1);
            if (nomRegla(primero) == QLatin1String("ConjuntoSimbolos"))
                traduce(primero, d);
            else
                escribe(QStringLiteral("Ø"), d);
        } else if (regla == QLatin1String("ConjuntoSimbolos")) {
            traduce(hijo(&n, 2), d);
            escribe(lexema(&n, 1), d);
        } else if (regla == QLatin1String("ConjuntoSimbolosI")) {
            const Arbol* primero = hijo(&n, 1);
            if (nomRegla(primero) == QLatin1String("ConjuntoSimbolos")) {
                traduce(primero, d);
                escribe(QStringLiteral(" "), d);
            }
        } else if (regla == QLatin1String("ColaRegla")) {
            if (lexema(&n, 1) != QLatin1String(";")) {
                traduce(hijo(&n, 2), d);
                escribe(QStringLiteral(" | "), d);
            }
        } else {
            // Any other rule: its children in order, their texts dropped.
            for (int k = n.GetNumHijos(); k >= 1; --k)
                traduce(hijo(&n, k), -1);
        }
    }
    return textos.front();
}

lenguajeDeGramaticas::Carga lenguajeDeGramaticas::cargaFuente(const QString& fuente, pilaTokens& tokens,
                                                              gramatica& gram, bool sensible)
{
    Carga carga;
    pilaTokens lexerMeta;
    gramatica gramaticaMeta;
    instala(lexerMeta, gramaticaMeta, Editor, sensible);
    analizadorSLR analizador(lexerMeta, gramaticaMeta);
    // Grammar source is no text of a window: its tree keeps no places, its
    // messages give the line and column in the source.
    if (!analizador.analiza(fuente, false)) {
        carga.codigoError = analizador.GetCodigoError();
        carga.mensaje = analizador.GetmensajeError();
        return carga;
    }
    tokens.Inicializa();
    gram.inicializaGramatica();
    traduceArbolGramatica(*analizador.GetArbolSintactico(), gram, tokens,
                          [&carga](const QString& aviso) { carga.avisos << aviso; });
    carga.mensaje = gram.construye();
    carga.correcta = carga.mensaje.isEmpty();
    return carga;
}
