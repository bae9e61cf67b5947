// The grammar-definition language: its own definitions, rules and table, and
// grammar source read through it, accepted and refused.
#include "grammar/Arbol.h"
#include "grammar/TipoExpReg.h"
#include "grammar/analizadorSLR.h"
#include "grammar/gramatica.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "grammar/pilaTokens.h"
#include "grammar/problemasGramatica.h"

#include <QTest>
#include <QThread>

#include <functional>

namespace {

/// "name=pattern/type/base/pseudo" for every token definition.
QString textoTokens(const pilaTokens& l)
{
    QStringList partes;
    // Definitions are numbered from 1, so the loop runs up to the count inclusive; an empty lexer
    // yields an empty string.
    for (qint32 i = 1; i <= l.getNumTokensLenguaje(); ++i) {
        const expresionRegular* d = l.getTokenLenguaje(i);
        // The numeric type and base print as numbers, and an empty pseudo-token leaves the text
        // ending in "/", as in "x=x/0/0/".
        partes << QStringLiteral("%1=%2/%3/%4/%5").arg(d->nomToken, d->expresion).arg(d->tipo).arg(d->base).arg(d->pseudoToken);
    }
    return partes.join(QStringLiteral(" ; "));
}

/// "L -> R" for every stored rule, joined by " ; ".
QString textoReglas(const gramatica& g)
{
    QStringList partes;
    // Rules are numbered from 1; each alternative stored as its own rule appears as a separate "L
    // -> R" entry.
    for (int i = 1; i <= g.numReglas(); ++i)
        partes << g.leftRegla(i) + " -> " + g.rightRegla(i);
    return partes.join(QStringLiteral(" ; "));
}

/// Runs trabajo on a thread with a stack of 1 MB, an eighth of the usual
/// one, so that work whose depth grows with its input runs out of stack.
void conPilaPequena(const std::function<void()>& trabajo)
{
    // The unique_ptr owns the thread and deletes it only after wait has returned below.
    std::unique_ptr<QThread> hilo(QThread::create(trabajo));
    // 1u << 20 is 1048576 bytes; the size has to be set before start for the new thread to use it.
    hilo->setStackSize(1u << 20);
    hilo->start();
    // wait without a timeout blocks until trabajo ends, so any references the callable captured
    // stay valid for the whole run.
    QVERIFY(hilo->wait());
}

} // namespace

class TstLenguajeGramaticas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablaPropia()
    {
        // The language has 35 token definitions and 28 grammar rules.
        QCOMPARE(lenguajeDeGramaticas::definiciones().size(), 35);
        QCOMPARE(lenguajeDeGramaticas::reglas().size(), 28);
        pilaTokens lexer;
        gramatica g;
        // An empty list means the lexer and grammar were installed with no problems reported.
        QCOMPARE(lenguajeDeGramaticas::instala(lexer, g, lenguajeDeGramaticas::Editor), QStringList());
        // Rule 1 has G on its left, so G is the start symbol.
        QCOMPARE(g.leftRegla(1), QString("G"));
        // The columns list the 19 terminals ending with "$", then the 16 nonterminals, 35 symbols
        // in all.
        QCOMPARE(g.simbolosTabla().elementos(),
                 (QStringList{"pyc", "expreg", "id", "igual", "cadena", "token", "lpar", "rpar", "coma", "tipoT",
                              "tipoToken", "baseT", "baseToken", "lkey", "rkey", "flecha", "cadVacia", "raya", "$",
                              "G", "SeqER", "ER", "Token", "PseudoToken", "PerfilToken", "PerfilTokenI", "TipoBase",
                              "SeqReglas", "Disparo", "CodDisparo", "Regla", "ReglaI", "ColaRegla",
                              "ConjuntoSimbolos", "ConjuntoSimbolosI"}));
        // The SLR automaton of the 28 rules has 55 states.
        QCOMPARE(g.listaEstados().size(), 55);
        QCOMPARE(problemasGramatica::MuestraProblemas(g), QString("La gramática carece de problema alguno."));
        // Every terminal of the rules is a token of the lexer; the number
        // token is the only token the rules do not use.
        QStringList sinColumna;
        // Several definitions share one token name, such as the eleven under tipoToken, so the
        // contains check keeps each missing name only once.
        for (qint32 i = 1; i <= lexer.getNumTokensLenguaje(); ++i) {
            const QString token = lexer.getTokenLenguaje(i)->GetToken();
            if (g.GetCodigoToken(token) < 0 && !sinColumna.contains(token))
                sinColumna << token;
        }
        // Besides nint, the comment token has no column either.
        QCOMPARE(sinColumna, (QStringList{"comentario", "nint"}));
        // The keywords come before the identifier: equal length, keyword.
        QCOMPARE(lexer.getTokenLenguaje(lexer.getNumTokensLenguaje())->GetToken(), QString("id"));
        // Ten separators mean eleven lexemes, one for each type name.
        QCOMPARE(lexer.toStringLexemasPorToken("tipoToken").count(", "), 10);
    }

    void formasDeInstalar_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("sensible");
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("mensaje");
        const int editor = lenguajeDeGramaticas::Editor;
        const int cargador = lenguajeDeGramaticas::Cargador;
        // The editor form quotes punctuation in its "expected" list.
        QTest::addRow("editor: punctuation as written")
            << editor << false << "S -> a" << "Se esperaba ';', identificador, '|'.";
        // The loader form names the same punctuation bare, without quotes.
        QTest::addRow("loader: punctuation by its sign")
            << cargador << false << "S -> a" << "Se esperaba ;, identificador, |.";
        // With case sensitivity, lowercase "token" is no keyword but an identifier, so the parser
        // stops at the second identifier x in column 7.
        QTest::addRow("editor with case: keywords as written")
            << editor << true << "token x = \"a\";" << "Se ha encontrado identificador (Línea 1, Columna 7)";
        // The loader still takes "token" as a keyword, so the definition parses and the rule only
        // fails for lack of its closing ';' at the end of the text.
        QTest::addRow("loader with case: keywords in any case")
            << cargador << true << "token x = \"a\"; S -> x" << "Se ha encontrado el final del fichero";
    }
    void formasDeInstalar()
    {
        QFETCH(int, forma);
        QFETCH(bool, sensible);
        QFETCH(QString, fuente);
        QFETCH(QString, mensaje);
        pilaTokens lexer;
        gramatica g;
        // The int column is cast back to the Forma enum; installation must report no problems
        // before parsing.
        QCOMPARE(lenguajeDeGramaticas::instala(lexer, g, lenguajeDeGramaticas::Forma(forma), sensible), QStringList());
        analizadorSLR analizador(lexer, g);
        // The source in every row is malformed, so the analysis must fail, and fail with a syntax
        // error.
        QVERIFY(!analizador.analiza(fuente, false));
        QCOMPARE(analizador.GetCodigoError(), int(analizadorSLR::errorSintactico));
        // contains is used so the check ignores the position text around the expected list; the
        // full message is printed on failure.
        QVERIFY2(analizador.GetmensajeError().contains(mensaje), qPrintable(analizador.GetmensajeError()));
    }

    void cargadorBorraLoQueHabia()
    {
        pilaTokens lexer;
        gramatica g;
        // An empty string back from SetER means the definition was accepted.
        QCOMPARE(lexer.SetER("x", "x", true, false, "", 0, 0, -1), QString());
        g.SetRegla("Z", "x");
        // After installing, the 28 language rules replace Z -> x and the first token is
        // comentario, not x, so the loader starts from an empty lexer and grammar.
        QCOMPARE(lenguajeDeGramaticas::instala(lexer, g, lenguajeDeGramaticas::Cargador), QStringList());
        QCOMPARE(g.numReglas(), 28);
        QCOMPARE(lexer.getTokenLenguaje(1)->GetToken(), QString("comentario"));
    }

    void fuentesAceptadas_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("reglas");
        QTest::addColumn<QString>("tokens");
        // The three alternatives become three rules with the same left side, in source order;
        // plain tokens get type 0, base 0 and no pseudo-token.
        QTest::addRow("alternatives and the empty string")
            << "Token b = \"b\"; Token d = \"d\";\nS -> b C | Ø | d;\nC -> b;"
            << "S -> b C ; S -> Ø ; S -> d ; C -> b" << "b=b/0/0/ ; d=d/0/0/";
        // The auxiliary ExpReg is not itself listed and its name in "<digito>" is replaced by its
        // pattern; a BaseToken of BTOctal alone yields type 7 and base 8.
        QTest::addRow("auxiliary expression spliced in")
            << "ExpReg digito = \"[0-9]\";\nToken num = \"<digito>+\", BaseToken = BTOctal (\"numero octal\");\nS -> num;"
            << "S -> num" << "num=[0-9]+/7/8/numero octal";
        // BTHexadecimal gives base 16; TTNumero is type 7.
        QTest::addRow("type and base")
            << "Token hex = \"[0-9A-F]+h\", TipoToken = TTNumero, BaseToken = BTHexadecimal;\nS -> hex;"
            << "S -> hex" << "hex=[0-9A-F]+h/7/16/";
        // Binary is base 2 and decimal base 10, each with type 7 set by the base alone.
        QTest::addRow("every base name")
            << "Token a = \"a\", BaseToken = BTBinaria; Token b = \"b\", BaseToken = BTDecimal;\nS -> a b;"
            << "S -> a b" << "a=a/7/2/ ; b=b/7/10/";
        // Type names match in any case: ttfecha gives 10 and TTCaracter 6, and the keyword
        // TIPOTOKEN is accepted in capitals.
        QTest::addRow("type names in any case")
            << "Token f = \"f\", TipoToken = ttfecha; Token c = \"'.'\", TIPOTOKEN = TTCaracter;\nS -> f c;"
            << "S -> f c" << "f=f/10/0/ ; c='.'/6/0/";
        // TTOperador is type 2.
        QTest::addRow("keywords in any case")
            << "token x = \"x\"; TOKEN y = \"y\", tipotoken = TTOperador;\nS -> x y;"
            << "S -> x y" << "x=x/0/0/ ; y=y/2/0/";
        // A quote starts a comment to the end of its line; empty braces after a rule are accepted
        // and add nothing.
        QTest::addRow("empty braces and comments")
            << "' a comment\nToken x = \"x\"; ' another\nS -> x; { }\nT -> S x;{}"
            << "S -> x ; T -> S x" << "x=x/0/0/";
        // A source with tokens but no rules is accepted and leaves the grammar empty.
        QTest::addRow("tokens only") << "Token x = \"x\";" << "" << "x=x/0/0/";
        QTest::addRow("nothing at all") << "" << "" << "";
    }
    void fuentesAceptadas()
    {
        QFETCH(QString, fuente);
        QFETCH(QString, reglas);
        QFETCH(QString, tokens);
        pilaTokens lexer;
        gramatica g;
        // Carga bundles the outcome: correcta, codigoError, mensaje and the list of avisos.
        const lenguajeDeGramaticas::Carga carga = lenguajeDeGramaticas::cargaFuente(fuente, lexer, g);
        QVERIFY2(carga.correcta, qPrintable(carga.mensaje));
        QCOMPARE(carga.codigoError, 0);
        QCOMPARE(carga.mensaje, QString());
        QCOMPARE(carga.avisos, QStringList());
        QCOMPARE(textoReglas(g), reglas);
        QCOMPARE(textoTokens(lexer), tokens);
        // The SLR table gets rows only when there are rules to build it from.
        if (!reglas.isEmpty())
            QVERIFY(g.GetDimensionFilasSLR() > 0);
    }

    void unaLlamadaPorLineaDeRegla()
    {
        // The alternatives of one rule line reach SetRegla as one text.
        pilaTokens lexer;
        gramatica meta;
        lenguajeDeGramaticas::instala(lexer, meta, lenguajeDeGramaticas::Editor);
        analizadorSLR analizador(lexer, meta);
        // The extra blanks and the blank before ';' must still parse.
        QVERIFY(analizador.analiza("S -> b   C | Ø | d ;", false));
        // Rule 21 is the Regla node of the rule line.
        const std::shared_ptr<Arbol> regla = analizador.GetArbolSintactico()->GetDescendienteConRegla(21);
        QVERIFY(regla);
        pilaTokens tokens;
        gramatica g;
        // Child 3 is the right-hand side; translating it alone returns its alternatives as one
        // text with single blanks and stores no rule, since g ends with each alternative only
        // once.
        const QString derecha = lenguajeDeGramaticas::traduceArbolGramatica(*regla->GetHijo(3), g, tokens,
                                                                            [](const QString&) {});
        QCOMPARE(derecha, QString("b C | Ø | d"));
        // Translating the whole Regla node returns nothing but stores one rule per alternative.
        QCOMPARE(lenguajeDeGramaticas::traduceArbolGramatica(*regla, g, tokens, [](const QString&) {}), QString());
        QCOMPARE(textoReglas(g), QString("S -> b C ; S -> Ø ; S -> d"));
    }

    void fuentesRechazadas_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        // Code 2 is a syntax error; column 11 is the ';' where a string was due.
        QTest::addRow("no expression")
            << "Token x = ;" << 2 << "Error: Se ha encontrado ';' (Línea 1, Columna 11). Se esperaba cadena.";
        // Braces after a rule must be empty: the identifier inside is refused where '}' was
        // expected.
        QTest::addRow("braces with something inside")
            << "Token x = \"x\";\nS -> x; { x }" << 2
            << "Error: Se ha encontrado identificador (Línea 2, Columna 11). Se esperaba '}'.";
        // Code 1 is a lexical error: '#' starts no token of the language.
        QTest::addRow("a character of no token")
            << "S -> a # b;" << 1 << "Error (Línea 1, Columna 8): caracter '#' incorrecto.";
        // End of file is reported one column past the last character.
        QTest::addRow("premature end")
            << "S -> a" << 2
            << "Error: Se ha encontrado el final del fichero (Línea 1, Columna 7). Se esperaba ';', identificador, '|'.";
        // A number lexes as nint, which no rule accepts where a symbol is expected.
        QTest::addRow("a number is no symbol")
            << "S -> 12;" << 2
            << "Error: Se ha encontrado numero entero (Línea 1, Columna 6). Se esperaba identificador, simbolo de "
               "cadena vacía (Ø:Alt 0216).";
        // The second token form's rule is the second group of Token: the
        // automaton's closures take a nonterminal's first group only.
        QTest::addRow("a token named by itself")
            << "mientras TipoToken = TTPalabraReservada;" << 2
            << "Error: Se ha encontrado 'TipoToken' (Línea 1, Columna 10). Se esperaba '->'.";
        // Code 0 with failure: the text parsed, but the grammar it defines was refused because B
        // has no rule.
        QTest::addRow("undefined nonterminal")
            << "Token a = \"a\";\nS -> a B;" << 0
            << "La variable B definida en la parte derecha de la regla S no está definida.";
    }
    void fuentesRechazadas()
    {
        QFETCH(QString, fuente);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        pilaTokens lexer;
        gramatica g;
        // Prior contents let the test tell whether a failed load kept or replaced the language.
        QCOMPARE(lexer.SetER("previo", "previo", true, false, "", 0, 0, -1), QString());
        g.SetRegla("P", "previo");
        const lenguajeDeGramaticas::Carga carga = lenguajeDeGramaticas::cargaFuente(fuente, lexer, g);
        QVERIFY(!carga.correcta);
        QCOMPARE(carga.codigoError, codigo);
        QCOMPARE(carga.mensaje, mensaje);
        // A source that does not parse leaves the language as it was.
        QCOMPARE(textoReglas(g) == "P -> previo", codigo != 0);
    }

    void segundaFormaDeToken()
    {
        // Token -> id tipoT igual tipoToken TipoBase, as a tree: the token is
        // written as its own name, with the type and base given.
        const auto hoja = [](const QString& lexema) {
            std::shared_ptr<Arbol> h = Arbol::crea();
            h->SetLexema(lexema);
            return h;
        };
        // The rule number is stored as text; children are attached in list order.
        const auto nodo = [](const QString& regla, int numero, const QList<std::shared_ptr<Arbol>>& hijos) {
            std::shared_ptr<Arbol> n = Arbol::crea();
            n->SetNomRegla(regla);
            n->SetNumRegla(QString::number(numero));
            for (const std::shared_ptr<Arbol>& h : hijos)
                n->SetHijoIzquierda(h);
            return n;
        };
        // Rule 13 is the second token form; its TipoBase child by rule 14 carries the base, so
        // this yields type 1 and base 8.
        const std::shared_ptr<Arbol> conBase = nodo(
            "Token", 13,
            {hoja("mientras"), hoja("TipoToken"), hoja("="), hoja("TTPalabraReservada"),
             nodo("TipoBase", 14, {hoja(","), hoja("BaseToken"), hoja("="), hoja("BTOctal")})});
        // A TipoBase by rule 15 with no children gives no base; the lowercase ttoperador still
        // maps to type 2.
        std::shared_ptr<Arbol> sinBase = nodo("Token", 13, {hoja("fin"), hoja("TipoToken"), hoja("="), hoja("ttoperador"),
                                                            nodo("TipoBase", 15, {})});
        pilaTokens tokens;
        gramatica g;
        QStringList avisos;
        const auto avisa = [&avisos](const QString& a) { avisos << a; };
        lenguajeDeGramaticas::traduceArbolGramatica(*conBase, g, tokens, avisa);
        lenguajeDeGramaticas::traduceArbolGramatica(*sinBase, g, tokens, avisa);
        QCOMPARE(avisos, QStringList());
        // Neither translation supplies a pseudo-token, so both entries end in "/".
        QCOMPARE(textoTokens(tokens), QString("mientras=mientras/1/8/ ; fin=fin/2/0/"));
        // A node of neither shape translates to nothing and does not fail.
        lenguajeDeGramaticas::traduceArbolGramatica(*nodo("Token", 6, {hoja("Token")}), g, tokens, avisa);
        lenguajeDeGramaticas::traduceArbolGramatica(*nodo("Regla", 21, {hoja("S")}), g, tokens, avisa);
    }

    void fuentesEnormes_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<int>("tokens");
        QTest::addColumn<int>("reglas");
        QTest::addColumn<int>("simbolos");
        QTest::addColumn<QString>("mensaje");
        // One "S -> a" followed by 15000 " | a" is 15001 alternatives.
        QString alternativas = QStringLiteral("Token a = \"a\";\nS -> a");
        QString simbolos = QStringLiteral("Token a = \"a\";\nS ->");
        QString definiciones;
        for (int i = 0; i < 15000; ++i) {
            alternativas += QStringLiteral(" | a");
            simbolos += QStringLiteral(" a");
        }
        for (int i = 0; i < 25000; ++i)
            definiciones += QStringLiteral("Token t%1 = \"a%1\";\n").arg(i);
        // Rules stop at gramatica::maxReglas and the refusal text mentions the 1000-rule limit;
        // each rule has one symbol.
        QTest::addRow("15000 alternatives") << alternativas + u';' << 1 << gramatica::maxReglas << 1
                                            << "no admite más de 1000 reglas";
        // A single rule of 15000 symbols is stored whole; the refused outcome mentions 1000
        // states.
        QTest::addRow("15000 symbols in a rule") << simbolos + u';' << 1 << 1 << 15000 << "1000 estados";
        // Token ti has pattern "ai"; the rule uses the first and the last of the 25000, so no
        // warning or message is expected.
        QTest::addRow("25000 definitions") << definiciones + QStringLiteral("S -> t0 t24999;") << 25000 << 1 << 2
                                           << "";
    }
    void fuentesEnormes()
    {
        // The translation walks trees as deep as the source is long.
        QFETCH(QString, fuente);
        QFETCH(int, tokens);
        QFETCH(int, reglas);
        QFETCH(int, simbolos);
        QFETCH(QString, mensaje);
        pilaTokens lexer;
        gramatica g;
        lenguajeDeGramaticas::Carga carga;
        // The lambda captures by reference; this is sound because conPilaPequena waits for the
        // thread to finish.
        conPilaPequena([&] { carga = lenguajeDeGramaticas::cargaFuente(fuente, lexer, g); });
        // Even the two refused rows end with code 0: the limits show up only in the warnings or
        // message.
        QCOMPARE(carga.codigoError, 0);
        QCOMPARE(lexer.getNumTokensLenguaje(), tokens);
        QCOMPARE(g.numReglas(), reglas);
        // Symbols are counted by blanks in rule 1's right side, so "a a a" counts as 3.
        QCOMPARE(g.rightRegla(1).count(u' ') + 1, simbolos);
        const QString avisosYMensaje = carga.avisos.join(u' ') + carga.mensaje;
        if (mensaje.isEmpty())
            QCOMPARE(avisosYMensaje, QString());
        else
            QVERIFY2(avisosYMensaje.contains(mensaje), qPrintable(avisosYMensaje.left(300)));
    }

    void definicionesRechazadasAvisanYSigue()
    {
        pilaTokens lexer;
        gramatica g;
        const lenguajeDeGramaticas::Carga carga = lenguajeDeGramaticas::cargaFuente(
            "Token x = \"(\";\nToken y = \"<x>a\";\nToken z = \"z\";\nS -> z;", lexer, g);
        QVERIFY(carga.correcta);
        QCOMPARE(carga.avisos,
                 (QStringList{"La definición de la expresión regular 'x':\r\n\t\t(\r\nes incorrecta. Revísela para obtener "
                              "un análisis léxico adecuado.",
                              "Error en la invocación de la expresión regular 'x' desde la expresión regular 'y'.\r\n"
                              "La expresión regular 'x' o no existe o no se ha definido antes que 'y'."}));
        QCOMPARE(textoTokens(lexer), QString("z=z/0/0/"));
        QCOMPARE(lenguajeDeGramaticas::tituloAviso(), QString("Atención"));
    }
};

// QTEST_GUILESS_MAIN supplies main without a GUI application; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstLenguajeGramaticas)
#include "tst_lenguaje_gramaticas.moc"
