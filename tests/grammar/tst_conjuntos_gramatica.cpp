// FIRST, FOLLOW and PREDICT sets, with their order, worked out by hand.
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"

#include <QTest>

// Each test loads rule strings into a gramatica through prueba::cargaReglas and renders a set list
// with prueba::textoConjuntos, which prints groups joined by " | ". The order of the groups in
// each expected string is compared too.
class TstConjuntosGramatica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the rules and the expected FIRST, FOLLOW and PREDICT text. PREDICT has one
    // group per rule. FIRST and FOLLOW have one group per nonterminal group, so they can hold
    // fewer entries than PREDICT.
    void conjuntos_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("primeros");
        QTest::addColumn<QString>("siguientes");
        QTest::addColumn<QString>("predict");

        // The six PREDICT groups match the six rules of prueba::expresiones, while FIRST and
        // FOLLOW hold three groups each.
        QTest::addRow("expressions")
            << prueba::expresiones()
            << "F: (, id | T: (, id | E: (, id"
            << "E: $, +, ) | T: *, $, +, ) | F: *, $, +, )"
            << "E: (, id | E: (, id | T: (, id | T: (, id | F: ( | F: id";
        // The empty alternative predicts FOLLOW(S), which is {$}, while the alternative that
        // starts with a predicts {a}.
        QTest::addRow("empty rule")
            << prueba::conVacia()
            << "S: a, Ø"
            << "S: $"
            << "S: a | S: $";
        // Ø enters FIRST of S because A can be empty, although b cannot.
        QTest::addRow("nullable first symbol")
            << QStringList{"S -> A b", "A -> Ø | a"}
            << "A: Ø, a | S: Ø, a, b"
            << "S: $ | A: b"
            << "S: a, b, $ | A: b | A: a";
        // FIRST(Ø b) is {Ø, b}. Because Ø is in it, the rule predicts {b} joined with FOLLOW(S),
        // which gives b, $.
        QTest::addRow("empty string then a terminal")
            << QStringList{"S -> Ø b"}
            << "S: Ø, b"
            << "S: $"
            << "S: b, $";
        // Direct left recursion is looked through once the set holds Ø...
        QTest::addRow("left recursion after Ø")
            << QStringList{"S -> Ø | S a"}
            << "S: Ø, a"
            << "S: $, a"
            << "S: $, a | S: a, $";
        // ...and skipped while it does not.
        QTest::addRow("left recursion before Ø")
            << QStringList{"S -> S a | Ø"}
            << "S: Ø"
            << "S: $, a"
            << "S: a, $ | S: $, a";
        // Each FOLLOW set holds the other's; the search cuts the cycle.
        QTest::addRow("follow cycle")
            << QStringList{"S -> A", "A -> x B | a", "B -> y A"}
            << "A: x, a | B: y | S: x, a"
            << "S: $ | A: $ | B: $"
            << "S: x, a | A: x | A: a | B: y";
        // A nonterminal in two places forms two groups with a set each.
        QTest::addRow("two groups")
            << QStringList{"S -> A x", "A -> a", "S -> b", "A -> c"}
            << "A: a | S: b | A: c | S: a"
            << "S: $ | A: x | S: | A: x"
            << "S: a | A: a | S: b | A: c";
        // $ goes only to S, the left side of the first rule. U appears in no right side, so its
        // FOLLOW group stays empty and prints as "U:".
        QTest::addRow("unreachable nonterminal")
            << QStringList{"S -> a", "U -> u"}
            << "S: a | U: u"
            << "S: $ | U:"
            << "S: a | U: u";
    }
    // chequeaGramatica and creaConjuntos both report success with an empty QString. A non-empty
    // message here means a failure before any set is compared.
    void conjuntos()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, primeros);
        QFETCH(QString, siguientes);
        QFETCH(QString, predict);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.chequeaGramatica(), QString());
        QCOMPARE(g.creaConjuntos(), QString());
        QCOMPARE(prueba::textoConjuntos(g.primeros()), primeros);
        QCOMPARE(prueba::textoConjuntos(g.siguientes()), siguientes);
        QCOMPARE(prueba::textoConjuntos(g.predict()), predict);
    }

    // In the two-group grammar, a lookup by name returns the 1-based position of the first group
    // with that name. A is item 1 of FIRST (A: a) and S is item 2 (S: b). In FOLLOW, S is item 1
    // and A is item 2. An unknown name gives 0 and reads as still pending.
    void lookupsByNameFindTheFirstSet()
    {
        gramatica g;
        prueba::cargaReglas(g, {"S -> A x", "A -> a", "S -> b", "A -> c"});
        g.creaConjuntos();
        QCOMPARE(g.numItemPrimeros("A"), 1);
        QCOMPARE(g.numItemPrimeros("S"), 2);
        QCOMPARE(g.numItemSiguientes("S"), 1);
        QCOMPARE(g.numItemSiguientes("A"), 2);
        QCOMPARE(g.numItemPrimeros("X"), 0);
        QVERIFY(g.estaPendientePrimeros("X"));
        QVERIFY(!g.estaPendienteSiguientes("A"));
    }

    // No sets are built first. C counts because its rule starts with Ø, even though c follows. A
    // reaches Ø only through B, and S only through A, so both are expected to read false.
    void contieneCadenaVaciaIsADirectTest()
    {
        gramatica g;
        prueba::cargaReglas(g, {"S -> A", "A -> B | a", "B -> Ø", "C -> Ø c"});
        QVERIFY(g.contieneCadenaVacia("B"));
        QVERIFY(g.contieneCadenaVacia("C"));
        QVERIFY(!g.contieneCadenaVacia("A"));
        QVERIFY(!g.contieneCadenaVacia("S"));
    }

    // The phases run in this order: initialise, FIRST, FOLLOW, PREDICT. Calling FOLLOW and PREDICT
    // before FIRST exists leaves them empty. After creaConjuntosPrimeros succeeds, the same two
    // calls fill 3 FOLLOW groups and 6 PREDICT groups.
    void phasesNeedTheirPredecessors()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        g.inicializaConjuntos();
        g.creaConjuntosSiguientes();
        g.creaConjuntosPredict();
        QVERIFY(g.siguientes().isEmpty());
        QVERIFY(g.predict().isEmpty());
        QCOMPARE(g.creaConjuntosPrimeros(), QString());
        g.creaConjuntosSiguientes();
        g.creaConjuntosPredict();
        QCOMPARE(g.primeros().size(), 3);
        QCOMPARE(g.siguientes().size(), 3);
        QCOMPARE(g.predict().size(), 6);
    }

    // A second creaConjuntos gives the same FOLLOW text and still three FIRST groups, so
    // rebuilding replaces the sets rather than appending to them.
    void rebuildingGivesTheSameSets()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        g.creaConjuntos();
        const QString antes = prueba::textoConjuntos(g.siguientes());
        g.creaConjuntos();
        QCOMPARE(prueba::textoConjuntos(g.siguientes()), antes);
        QCOMPARE(g.primeros().size(), 3);
    }

    // A derivation cycle keeps a group pending for ever: the build stops with
    // a message instead of repeating its passes.
    void derivationCycleFails_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("grupos");
        QTest::addRow("S and A derive each other") << QStringList{"S -> s | A", "A -> S"} << "S, A";
        // B -> B b never reaches a terminal string, and S waits on B, so both stay pending.
        QTest::addRow("no terminal string") << QStringList{"S -> a | B", "B -> B b"} << "S, B";
    }
    void derivationCycleFails()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, grupos);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.chequeaGramatica(), QString());
        // The message lists the pending groups in the order given by grupos. construye returns the
        // same message, and it leaves FOLLOW and the state list empty.
        const QString mensaje = g.creaConjuntos();
        QCOMPARE(mensaje,
                 "No se pueden calcular los conjuntos primeros de: " + grupos
                     + ". La gramática tiene un ciclo de derivación o una variable que no deriva "
                       "ninguna cadena de terminales.");
        QCOMPARE(g.construye(), mensaje);
        QVERIFY(g.siguientes().isEmpty());
        QVERIFY(g.listaEstados().isEmpty());
    }

    // A left-recursive cycle through B and C, entered from S: each group's
    // expansion is not entered again while it runs, and the sets complete.
    void indirectLeftRecursionEnds()
    {
        gramatica g;
        prueba::cargaReglas(g, {"S -> B", "B -> C y | b", "C -> B z | c"});
        QCOMPARE(g.creaConjuntos(), QString());
        QCOMPARE(prueba::textoConjuntos(g.primeros()), QString("B: c, b | C: c, b | S: c, b"));
        // FOLLOW(B) gets z from C -> B z and $ from S -> B. FOLLOW(C) gets only y, from B -> C y.
        QCOMPARE(prueba::textoConjuntos(g.siguientes()), QString("S: $ | B: z, $ | C: y"));
    }
};

QTEST_APPLESS_MAIN(TstConjuntosGramatica)
#include "tst_conjuntos_gramatica.moc"
