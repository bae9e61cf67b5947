// The LR(0) automaton: state numbers, item order and transitions, worked out
// by hand; the subset lookup of existing states; the size limits.
#include "grammar/estadoAutomata.h"
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"

#include <QTest>

#include <stdexcept>

namespace {

// The subset lookup: the kernel {(6,1)} reached from state 8 is found in state
// 5, which also holds (7,1).
QStringList subconjunto()
{
    // Slots as the expected states number them: 1 S -> b Y, 2 S -> a X, 3 Y -> E, 4 Y -> F, 5 X ->
    // E, 6 E -> e, 7 F -> e g.
    return {"S -> b Y | a X", "Y -> E | F", "X -> E", "E -> e", "F -> e g"};
}

} // namespace

class TstAutomata : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void estados_data()
    {
        QTest::addColumn<QStringList>("reglas");
        // Each expected text lists one state's items in order as (rule,dot)->target, with -1 for
        // an item that has no transition; row r is state r.
        QTest::addColumn<QStringList>("estados");

        QTest::addRow("expressions") << prueba::expresiones()
                                     << QStringList{
                                            "(1,0)->2 (2,0)->10 (3,0)->10 (4,0)->11 (5,0)->7 (6,0)->12",
                                            "(1,1)->3",
                                            "(1,1)->3",
                                            "(1,2)->4 (3,0)->4 (4,0)->11 (5,0)->7 (6,0)->12",
                                            "(1,3)->-1 (3,1)->5",
                                            "(3,2)->6 (5,0)->7 (6,0)->12",
                                            "(3,3)->-1",
                                            "(5,1)->8 (1,0)->8 (2,0)->10 (3,0)->10 (4,0)->11 (5,0)->7 (6,0)->12",
                                            "(5,2)->9 (1,1)->3",
                                            "(5,3)->-1",
                                            "(2,1)->-1 (3,1)->5",
                                            "(4,1)->-1",
                                            "(6,1)->-1",
                                        };
        // State 1 repeats state 2: the start symbol's left-recursive items.
        QTest::addRow("left-recursive list")
            << QStringList{"Lista -> Lista Elem | Elem", "Elem -> a"}
            << QStringList{"(1,0)->2 (2,0)->5 (3,0)->4", "(1,1)->3 (3,0)->4", "(1,1)->3 (3,0)->4",
                           "(1,2)->-1", "(3,1)->-1", "(2,1)->-1"};
        // Closure items follow the item that brought them in.
        QTest::addRow("right-recursive list")
            << prueba::listaRecursivaDerecha()
            << QStringList{"(1,0)->2 (2,0)->2", "", "(1,1)->3 (1,0)->2 (2,0)->2 (2,1)->-1", "(1,2)->-1"};
        // Rule 2 is the empty one: with the dot at 0 it is already complete, so its target is -1.
        QTest::addRow("empty rule")
            << prueba::conVacia()
            << QStringList{"(1,0)->2 (2,0)->-1", "", "(1,1)->3 (1,0)->2 (2,0)->-1", "(1,2)->-1"};
        // Only the first group of a nonterminal enters a closure.
        QTest::addRow("two groups")
            << QStringList{"S -> A x", "A -> a", "S -> b", "A -> c"}
            << QStringList{"(1,0)->2 (2,0)->4", "", "(1,1)->3", "(1,2)->-1", "(2,1)->-1"};
        // State 2 reaches state 5 holding both E -> e. and F -> e.g, the larger state that state 8
        // then reuses.
        QTest::addRow("subset lookup")
            << subconjunto()
            << QStringList{"(1,0)->2 (2,0)->8",
                           "",
                           "(1,1)->3 (3,0)->4 (6,0)->5 (4,0)->7 (7,0)->5",
                           "(1,2)->-1",
                           "(3,1)->-1",
                           "(6,1)->-1 (7,1)->6",
                           "(7,2)->-1",
                           "(4,1)->-1",
                           "(2,1)->9 (5,0)->10 (6,0)->5",
                           "(2,2)->-1",
                           "(5,1)->-1"};
    }
    void estados()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QStringList, estados);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.creaConjuntos(), QString());
        QCOMPARE(g.creaAutomata(), QString());
        QCOMPARE(g.listaEstados().size(), estados.size());
        QCOMPARE(g.numEstados(), estados.size());
        for (int r = 0; r < estados.size(); ++r) {
            // States are kept in number order, so position r holds state r.
            QCOMPARE(g.listaEstados().at(r).getNumEstado(), r);
            QCOMPARE(prueba::textoEstado(g.listaEstados().at(r)), estados.at(r));
        }
    }

    // With no rules, building the automaton is not an error: there is no message and there are no
    // states.
    void emptyGrammarHasNoStates()
    {
        gramatica g;
        QCOMPARE(g.creaAutomata(), QString());
        QVERIFY(g.listaEstados().isEmpty());
    }

    void simboloSiguiente()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        // Return values go unchecked here because the estados rows already cover these builds.
        g.creaConjuntos();
        g.creaAutomata();
        // dameSimboloSiguiente takes a 1-based item index: state 4's first item (1,3) is complete
        // and gives an empty text, while its second item (3,1) has * after the dot.
        const estadoAutomata& estado4 = g.listaEstados().at(4);
        QCOMPARE(g.dameSimboloSiguiente(estado4, 1), QString()); // complete
        QCOMPARE(g.dameSimboloSiguiente(estado4, 2), QString("*"));
        const estadoAutomata& estado7 = g.listaEstados().at(7);
        // In state 7, item 1 is (5,1) and item 7 is the closure item (6,0), whose rule starts with
        // id.
        QCOMPARE(g.dameSimboloSiguiente(estado7, 1), QString("E"));
        QCOMPARE(g.dameSimboloSiguiente(estado7, 7), QString("id"));
    }

    void estadoAutomataItems()
    {
        estadoAutomata e;
        QCOMPARE(e.getNumEstado(), -1);
        e.setNumEstado(4);
        // The third argument sets the starting target: true gives -2 and false gives -1, as the
        // reads below show.
        e.SetRegla(3, 1, true);
        e.SetRegla(5, 0, false);
        e.SetRegla(3, 1, false); // present: nothing changes
        QCOMPARE(e.getNumReglas(), 2);
        QCOMPARE(e.getEstadoAdyacente(1), -2);
        QCOMPARE(e.getEstadoAdyacente(2), -1);
        QVERIFY(e.poseeRegla(5, 0));
        QVERIFY(!e.poseeRegla(5, 1));
        QVERIFY(e.poseeConjuntoEstados({{3, 1}}));
        // A pair list is contained when each of its pairs is present, so the empty list is
        // contained too.
        QVERIFY(e.poseeConjuntoEstados({}));
        QVERIFY(!e.poseeConjuntoEstados({{3, 1}, {4, 0}}));
        // The pair names the item after the transition: dot one less.
        e.setTransicion({{3, 2}}, 9);
        QCOMPARE(e.getEstadoAdyacente(1), 9);
        // Unused items read 0; items outside 1..1000 are an error.
        QCOMPARE(e.getReglaEstado(3), 0);
        QCOMPARE(e.getPosicionPunto(1000), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, e.getEstadoAdyacente(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, e.getReglaEstado(1001));

        estadoAutomata copia;
        // copia takes the state number and the items along with their targets.
        copia.copia(e);
        QCOMPARE(copia.getNumEstado(), 4);
        QCOMPARE(prueba::textoEstado(copia), QString("(3,1)->9 (5,0)->-1"));
        // Inicializa returns the state to the defaults of a new one.
        copia.Inicializa();
        QCOMPARE(copia.getNumEstado(), -1);
        QCOMPARE(copia.getNumReglas(), 0);
        QVERIFY(!copia.poseeRegla(3, 1));
    }

    void estadoAutomataHoldsAThousandItems()
    {
        estadoAutomata e;
        // Each item slot from 1 to maxItems gets a distinct pair (i,0).
        for (int i = 1; i <= estadoAutomata::maxItems; ++i)
            e.SetRegla(i, 0, true);
        QVERIFY(e.lleno());
        // (1,1) is a new pair, so it would need a free slot; a present pair would change nothing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, e.SetRegla(1, 1, true));
    }

    // A single rule of n terminals gives the states 0 to n + 1. The automaton
    // is refused once it has 1000 states: a shift to state 1000 would read as
    // accept.
    void stateLimit_data()
    {
        QTest::addColumn<int>("simbolos");
        QTest::addColumn<bool>("aceptado");
        // 997 terminals give states 0 to 998, that is 999 states; one terminal more reaches 1000.
        QTest::addRow("999 states") << 997 << true;
        QTest::addRow("1000 states") << 998 << false;
    }
    void stateLimit()
    {
        QFETCH(int, simbolos);
        QFETCH(bool, aceptado);
        gramatica g;
        // The right side is simbolos copies of a, separated by single blanks.
        g.SetRegla("S", QStringList(simbolos, "a").join(' '));
        QCOMPARE(g.creaConjuntos(), QString());
        const QString mensaje = g.creaAutomata();
        if (aceptado) {
            QCOMPARE(mensaje, QString());
            QCOMPARE(g.listaEstados().size(), simbolos + 2);
            QCOMPARE(g.creaTablaSLR(), QString());
            QCOMPARE(g.GetDimensionFilasSLR(), simbolos + 2);
        } else {
            QCOMPARE(mensaje, QString("El autómata de la gramática alcanza los 1000 estados: "
                                      "la tabla SLR no admite 1000 estados o más."));
            // A refused automaton leaves no states, and the later steps report the same message
            // instead of building on it.
            QVERIFY(g.listaEstados().isEmpty());
            QCOMPARE(g.creaTablaSLR(), mensaje);
            QCOMPARE(g.GetDimensionFilasSLR(), 0);
            QCOMPARE(g.construye(), mensaje);
        }
    }

    // 1000 rules S -> a S: the state after a holds 1000 kernel items and
    // would need the 1000 closure items as well.
    void itemLimit()
    {
        gramatica g;
        for (int i = 0; i < 1000; ++i)
            g.SetRegla("S", "a S");
        QCOMPARE(g.creaConjuntos(), QString());
        // 1000 kernel items plus 1000 closure items make 2000, twice the limit.
        QCOMPARE(g.creaAutomata(), QString("El estado 2 del autómata tendría más de 1000 items."));
        QVERIFY(g.listaEstados().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TstAutomata)
#include "tst_automata.moc"
