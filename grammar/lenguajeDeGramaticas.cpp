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

QString lenguajeDeGramaticas::traduceArbolGramatica(const Arbol& nodo, gramatica& gram, pilaTokens& tokens,
                                                    const std::function<void(const QString&)>& avisa)
{
    const auto traduce = [&](const Arbol* n) {
        return n ? traduceArbolGramatica(*n, gram, tokens, avisa) : QString();
    };
    QString mensaje;
    QString texto;
    if (!nodo.GetEsHoja()) {
        const QString& regla = nodo.GetNomRegla();
        if (regla == QLatin1String("ER")) {
            // An auxiliary expression: later definitions splice it in by name.
            mensaje = tokens.SetER(lexema(&nodo, 4), lexema(&nodo, 2), false, false, QString(), Lumora_ExpReg, 0, -1);
        } else if (regla == QLatin1String("Token") && nodo.GetNumHijos() == 5) {
            // name TipoToken = type [, BaseToken = base]: a token written as
            // its own name, of that type.
            const QString nombre = lexema(&nodo, 1);
            const Arbol* tipoBase = hijo(&nodo, 5);
            const qint16 base = esHoja(tipoBase) ? 0 : baseDeNombre(lexema(tipoBase, 4));
            mensaje = tokens.SetER(nombre, nombre, true, false, QString(), tipoDeNombre(lexema(&nodo, 4)), base, -1);
        } else if (regla == QLatin1String("Token")) {
            const QString nombre = lexema(&nodo, 2);
            const QString expresion = lexema(&nodo, 4);
            const Arbol* pseudoToken = hijo(&nodo, 6);
            const QString pseudo = esHoja(pseudoToken) ? QString() : lexema(pseudoToken, 2);
            const Arbol* perfil = hijo(&nodo, 5);
            if (esHoja(perfil)) {
                mensaje = tokens.SetER(expresion, nombre, true, false, pseudo, Lumora_ExpReg, 0, -1);
            } else {
                const Arbol* p = hijo(perfil, 2);
                if (lexema(p, 1).toUpper() != QLatin1String("TIPOTOKEN")) {
                    // A base alone makes a number.
                    mensaje = tokens.SetER(expresion, nombre, true, false, pseudo, Lumora_Numero,
                                           baseDeNombre(lexema(p, 3)), -1);
                } else {
                    const Arbol* tipoBase = hijo(p, 4);
                    const qint16 base = esHoja(tipoBase) ? 0 : baseDeNombre(lexema(tipoBase, 4));
                    mensaje = tokens.SetER(expresion, nombre, true, false, pseudo, tipoDeNombre(lexema(p, 3)), base,
                                           -1);
                }
            }
        } else if (regla == QLatin1String("Regla")) {
            mensaje = gram.SetRegla(lexema(&nodo, 1), traduce(hijo(&nodo, 3)), 0);
        } else if (regla == QLatin1String("ReglaI")) {
            const Arbol* primero = hijo(&nodo, 1);
            texto = nomRegla(primero) == QLatin1String("ConjuntoSimbolos") ? traduce(primero) : QStringLiteral("Ø");
            texto += traduce(hijo(&nodo, 2));
        } else if (regla == QLatin1String("ConjuntoSimbolos")) {
            texto = lexema(&nodo, 1) + traduce(hijo(&nodo, 2));
        } else if (regla == QLatin1String("ConjuntoSimbolosI")) {
            const Arbol* primero = hijo(&nodo, 1);
            if (nomRegla(primero) == QLatin1String("ConjuntoSimbolos"))
                texto = u' ' + traduce(primero);
        } else if (regla == QLatin1String("ColaRegla")) {
            if (lexema(&nodo, 1) != QLatin1String(";"))
                texto = QStringLiteral(" | ") + traduce(hijo(&nodo, 2));
        } else {
            for (int k = 1; k <= nodo.GetNumHijos(); ++k)
                traduce(hijo(&nodo, k));
        }
    }
    if (!mensaje.isEmpty())
        avisa(mensaje);
    return texto;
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
