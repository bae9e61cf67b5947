// The SLR parse of a text: tokens read one at a time, the syntax tree of an
// accepted text, and the codes and messages of refused ones.
#include "grammar/Arbol.h"
#include "grammar/TipoExpReg.h"
#include "grammar/analizadorSLR.h"
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"
#include "tests/grammar/hojasArbol.h"
#include "grammar/lectorTokens.h"
#include "grammar/pilaTokens.h"

#include <QTest>

namespace {

/// A list of expressions over names and strings, with "#" comments.
struct lenguaje
{
    pilaTokens lexer;
    gramatica g;

    lenguaje()
    {
        QCOMPARE(lexer.SetER("#.*(\\n|$)", "comentario", true, false, "", Lumora_ComentarioLinea, 0, -1), QString());
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "identificador", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("\"[^\"]*\"", "cad", true, false, "cadena", Lumora_Cadena, 0, -1), QString());
        QCOMPARE(lexer.SetOperador("\\+", "+", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\(", "(", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\)", ")", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\*", "por", false, ""), QString()); // no terminal of the grammar
        prueba::cargaReglas(g, {"L -> E L | Ø", "E -> E + T | T", "T -> id | cad | ( E )"});
        QCOMPARE(g.construye(), QString());
    }
};

using prueba::textoHojas;

/// The parse trace as "lexeme@line:column" for a shift and "r" and the rule
/// number for a reduction, joined by single spaces.
QString textoTraza(const QList<analizadorSLR::EntradaTraza>& traza)
{
    QStringList partes;
    for (const analizadorSLR::EntradaTraza& e : traza) {
        if (e.tipo == QLatin1String("desplazamiento"))
            partes << QStringLiteral("%1@%2:%3").arg(e.texto).arg(e.linea).arg(e.columna);
        else if (e.tipo == QLatin1String("reduccion") && e.linea == 0 && e.columna == 0)
            partes << QStringLiteral("r") + e.texto;
        else
            partes << QStringLiteral("?");
    }
    return partes.join(u' ');
}

} // namespace

class TstAnalizadorSLR : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lecturaDeTokens_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("leidos");
        QTest::addRow("empty text") << "" << "EOF=EOF@1:1";
        QTest::addRow("blanks only") << " \t\r\n " << "EOF=EOF@2:2";
        QTest::addRow("quotes taken off") << "\"abc\" \"\"" << "cad=abc@1:1 cad=\"\"@1:7 EOF=EOF@1:9";
        QTest::addRow("comment with its line break") << "a # x\n\n\nb" << "id=a@1:1 id=b@4:1 EOF=EOF@4:2";
        QTest::addRow("CR LF and CR end lines") << "a\r\nb\rc" << "id=a@1:1 id=b@2:1 id=c@3:1 EOF=EOF@3:2";
        QTest::addRow("no token stays put") << "a ? b" << "id=a@1:1 Lumora_ERROR=?@1:3 Lumora_ERROR=?@1:3";
    }
    void lecturaDeTokens()
    {
        QFETCH(QString, texto);
        QFETCH(QString, leidos);
        lenguaje l;
        lectorTokens lector(l.lexer);
        lector.inicializa(texto);
        QStringList salida;
        for (int i = 0; i < 10; ++i) {
            const parLT par = lector.Lex();
            salida << QStringLiteral("%1=%2@%3:%4").arg(par.GetToken(), par.GetLexema()).arg(lector.LineaToken()).arg(lector.ColumnaToken());
            if (par.GetToken() == "EOF" || (par.GetToken() == "Lumora_ERROR" && salida.size() > 2))
                break;
        }
        QCOMPARE(salida.join(u' '), leidos);
    }

    void posicionEnMensajes()
    {
        lenguaje l;
        lectorTokens lector(l.lexer);
        lector.inicializa("\n\n\nabc");
        lector.Lex();
        QCOMPARE(lector.DameStringLineaColumnaToken(), QString("(Línea 4, Columna 1)"));
        QCOMPARE(lector.DameStringTokenLeido(), QString("Se ha encontrado identificador (Línea 4, Columna 1)"));
        lector.Lex();
        QCOMPARE(lector.DameStringTokenLeido(), QString("Se ha encontrado el final del fichero (Línea 4, Columna 4)"));
    }

    void textoAceptado()
    {
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QVERIFY(analizador.analiza("a + \"s\"\n  ( b )", true));
        QCOMPARE(analizador.GetCodigoError(), 0);
        QCOMPARE(analizador.GetmensajeError(), QString());
        const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
        QCOMPARE(raiz->GetNomRegla(), QString("L"));
        QCOMPARE(raiz->GetRegla(), QString("E L"));
        QCOMPARE(raiz->GetNumRegla(), 1);
        QCOMPARE(textoHojas(*raiz), QString("a@1:1 +@1:3 s@1:5 (@2:3 b@2:5 )@2:7"));
        // The empty rule that ends the list is a leaf with its rule set.
        const std::shared_ptr<Arbol> fin = raiz->GetUltimoDescendienteEnDireccion(Lumora_Derecha);
        QCOMPARE(fin->GetNomRegla(), QString("L"));
        QCOMPARE(fin->GetNumRegla(), 2);
        // A text no window shows keeps no places.
        QVERIFY(analizador.analiza("a + b", false));
        QCOMPARE(textoHojas(*raiz), QString("a@0:0 +@0:0 b@0:0"));
    }

    void textoVacioQueDerivaVacio()
    {
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QVERIFY(analizador.analiza("  # nothing", true));
        QCOMPARE(analizador.GetArbolSintactico()->GetNomRegla(), QString("L"));
        QCOMPARE(analizador.GetArbolSintactico()->GetNumHijos(), 0);
    }

    void textosRechazados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("character of no token")
            << "a +\n b ?" << 1 << "Error (Línea 2, Columna 4): caracter '?' incorrecto.";
        QTest::addRow("token the grammar does not know")
            << "a * b" << 2
            << "Error: Se ha encontrado '*' (Línea 1, Columna 3). Se esperaba '+', identificador, cadena, '(', ')'.";
        QTest::addRow("no action for the token")
            << "a + + b" << 2 << "Error: Se ha encontrado '+' (Línea 1, Columna 5). Se esperaba identificador, cadena, '('.";
        QTest::addRow("premature end")
            << "( a" << 2
            << "Error: Se ha encontrado el final del fichero (Línea 1, Columna 4). Se esperaba '+', ')'.";
    }
    void textosRechazados()
    {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
        QVERIFY(analizador.analiza("a b", true));
        QVERIFY(raiz->GetNumHijos() > 0);
        QVERIFY(!analizador.analiza(texto, true));
        QCOMPARE(analizador.GetCodigoError(), codigo);
        QCOMPARE(analizador.GetmensajeError(), mensaje);
        // The root a host holds is the same node, reset.
        QCOMPARE(analizador.GetArbolSintactico(), raiz);
        QCOMPARE(raiz->GetNumHijos(), 0);
        QCOMPARE(raiz->GetNumRegla(), -1);
    }

    void trazaDelAnalisis_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conPosiciones");
        QTest::addColumn<QString>("traza");
        QTest::addRow("syntax error") << "a + b )" << true << "a@1:1 r5 r4 +@1:3 b@1:5 r5 r3";
        QTest::addRow("lexical error") << "(\n a ?" << true << "(@1:1 a@2:2";
        QTest::addRow("without places") << "a )" << false << "a@0:0 r5 r4";
        QTest::addRow("accepted: used up by the tree") << "a b" << true << "";
    }
    void trazaDelAnalisis()
    {
        // A refused parse keeps the shifts and reductions it made until the
        // next parse, which starts from an empty trace.
        QFETCH(QString, texto);
        QFETCH(bool, conPosiciones);
        QFETCH(QString, traza);
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QVERIFY(!analizador.analiza("x y z + )", true));
        QCOMPARE(analizador.analiza(texto, conPosiciones), traza.isEmpty());
        QCOMPARE(textoTraza(analizador.entradasTraza()), traza);
    }

    void nodosDeUnaMismaRegla()
    {
        // "a b": L(1) -> [E(4) -> [T(5) -> [a]], L(1) -> [E(4) -> [T(5) -> [b]], L(2)]].
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QVERIFY(analizador.analiza("a b", true));
        const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
        const std::shared_ptr<Arbol> primero = raiz->GetHijo(1)->GetHijo(1);
        const std::shared_ptr<Arbol> segundo = raiz->GetHijo(2)->GetHijo(1)->GetHijo(1);
        QCOMPARE(primero->GetNumRegla(), 5);
        QCOMPARE(segundo->GetNumRegla(), 5);
        // Changing one node's rule texts leaves every other node of the rule alone.
        primero->SetNomRegla("X");
        segundo->SetRegla("y z");
        QCOMPARE(primero->GetNomRegla(), QString("X"));
        QCOMPARE(primero->GetRegla(), QString("id"));
        QCOMPARE(segundo->GetNomRegla(), QString("T"));
        QCOMPARE(segundo->GetRegla(), QString("y z"));
        QCOMPARE(raiz->GetHijo(1)->GetNomRegla(), QString("E"));
        // The next parse gives the rule's own texts again.
        QVERIFY(analizador.analiza("c", true));
        const std::shared_ptr<Arbol> t = raiz->GetHijo(1)->GetHijo(1);
        QCOMPARE(t->GetNomRegla(), QString("T"));
        QCOMPARE(t->GetRegla(), QString("id"));
    }

    void otroAnalisisLimpiaLosNodosRetenidos()
    {
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QVERIFY(analizador.analiza("a + b", true));
        const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
        // L -> [E -> [E -> [T -> [a]], +, T -> [b]], L]: only the leaf b is
        // held, none of the nodes above it.
        const std::shared_ptr<Arbol> b = raiz->GetHijo(1)->GetHijo(3)->GetHijo(1);
        QCOMPARE(b->GetLexema(), QString("b"));
        QVERIFY(analizador.analiza("( c )\n\"d\"", true));
        QCOMPARE(b->GetLexema(), QString());
        QVERIFY(b->GetEsHoja());
        QCOMPARE(textoHojas(*raiz), QString("(@1:1 c@1:3 )@1:5 d@2:1"));
        // The same text twice gives the same tree.
        QVERIFY(analizador.analiza("( c )\n\"d\"", true));
        QCOMPARE(textoHojas(*raiz), QString("(@1:1 c@1:3 )@1:5 d@2:1"));
        QCOMPARE(raiz->GetHijo(1)->GetHijo(1)->GetRegla(), QString("( E )"));
    }

    void nodosRetenidosSobrevivenAlAnalizador()
    {
        // Nodes a host keeps stay its own after later parses of long texts
        // and after the parser itself has gone.
        lenguaje l;
        std::shared_ptr<Arbol> b;
        std::shared_ptr<Arbol> e;
        {
            analizadorSLR analizador(l.lexer, l.g);
            QVERIFY(analizador.analiza("a +\n  b", true));
            e = analizador.GetArbolSintactico()->GetHijo(1);
            b = e->GetHijo(3)->GetHijo(1);
            QCOMPARE(b->GetLexema(), QString("b"));
            QString largo;
            for (int i = 0; i < 5000; ++i)
                largo += QStringLiteral("x + y\n");
            for (int vuelta = 0; vuelta < 3; ++vuelta) {
                QVERIFY(analizador.analiza(largo, true));
                // Cleared by the parse but never handed out again.
                QCOMPARE(b->GetLinea(), 2);
                QCOMPARE(b->GetColumna(), 3);
                QCOMPARE(textoHojas(*analizador.GetArbolSintactico()->GetHijo(1)), QString("x@1:1 +@1:3 y@1:5"));
            }
        }
        QCOMPARE(b->GetLinea(), 2);
        b->SetLexema("z");
        e->SetHijoIzquierda(b);
        for (int i = 0; i < 1000; ++i)
            e->SetHijoIzquierda(Arbol::crea());
        QCOMPARE(e->GetNumHijos(), 1001);
        QCOMPARE(e->GetHijo(1)->GetLexema(), QString("z"));
    }

    void nodosColgadosDelArbol()
    {
        // Nodes a host hangs under the nodes of a parse's tree: its own,
        // cleared by the next parse like every node of the tree, and a node
        // of the same tree, which does not keep the tree alive by itself.
        lenguaje l;
        std::shared_ptr<Arbol> propio = Arbol::crea();
        std::weak_ptr<Arbol> testigo;
        {
            analizadorSLR analizador(l.lexer, l.g);
            QVERIFY(analizador.analiza("a b", true));
            const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
            // A chain of its own far deeper than the call stack allows.
            std::shared_ptr<Arbol> fondo = propio;
            for (int i = 0; i < 200000; ++i) {
                std::shared_ptr<Arbol> h = Arbol::crea();
                fondo->SetHijo(h);
                fondo = h;
            }
            fondo.reset();
            propio->SetLexema("p");
            raiz->GetHijo(1)->SetHijoIzquierda(propio);
            QCOMPARE(raiz->GetHijo(1)->GetHijo(2), propio);
            QVERIFY(analizador.analiza("c", true));
            QCOMPARE(propio->GetLexema(), QString());
            QCOMPARE(propio->GetNumHijos(), 0);
            // Hung again, into the new tree, with a node of that tree.
            propio->SetHijo(Arbol::crea());
            const std::shared_ptr<Arbol> e = raiz->GetHijo(1);
            const std::shared_ptr<Arbol> t = e->GetHijo(1);
            e->SetHijoIzquierda(propio);
            e->SetHijoIzquierda(t);
            testigo = t;
            QCOMPARE(e->GetNumHijos(), 3);
            QCOMPARE(e->GetHijo(3), t);
        }
        // Nobody holds the last tree: it has gone, and let go of the node
        // the host hung in it.
        QVERIFY(testigo.expired());
        QCOMPARE(propio.use_count(), 1);
        QCOMPARE(propio->GetNumHijos(), 1);
    }

    void arbolProfundo()
    {
        // A list of 100000 names is a tree 100000 levels deep.
        lenguaje l;
        analizadorSLR analizador(l.lexer, l.g);
        QString texto;
        for (int i = 0; i < 100000; ++i)
            texto += QStringLiteral("x ");
        QVERIFY(analizador.analiza(texto, false));
        const std::shared_ptr<Arbol> raiz = analizador.GetArbolSintactico();
        QCOMPARE(raiz->GetNDescendienteEnDireccion(100000, Lumora_Derecha)->GetNumRegla(), 2);
    }
};

QTEST_GUILESS_MAIN(TstAnalizadorSLR)
#include "tst_analizador_slr.moc"
