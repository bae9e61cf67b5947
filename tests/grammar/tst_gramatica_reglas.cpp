// The rule store, the symbol lists, the grammar check and the rule limits.
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"

#include <QTest>

#include <stdexcept>

class TstGramaticaReglas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty store has both counts at 0, and reading slot 1 gives an empty string. The check and
    // construye succeed with no message and build no states.
    void newGrammarIsEmpty()
    {
        gramatica g;
        QCOMPARE(g.getNumReglas(), 0);
        QCOMPARE(g.numReglas(), 0);
        QCOMPARE(g.GetLeftRegla(1), QString());
        QCOMPARE(g.chequeaGramatica(), QString());
        QCOMPARE(g.construye(), QString());
        QVERIFY(g.listaEstados().isEmpty());
    }

    // The right side is split at each bar into one rule per alternative, and each piece is
    // trimmed. Inner blanks stay, as in "a  B". An empty piece between bars becomes an empty rule,
    // a trailing bar adds nothing, and an empty right side still gives one empty rule.
    void alternatives_data()
    {
        QTest::addColumn<QString>("derecha");
        QTest::addColumn<QStringList>("reglas");
        QTest::addRow("three") << "a | b | c" << QStringList{"a", "b", "c"};
        QTest::addRow("empty middle") << "a | | b" << QStringList{"a", "", "b"};
        QTest::addRow("trailing bar") << "a |" << QStringList{"a"};
        QTest::addRow("empty right side") << "" << QStringList{""};
        QTest::addRow("blanks trimmed") << "  a  B |  Ø " << QStringList{"a  B", "Ø"};
        QTest::addRow("alternatives with symbols") << "a B | c | Ø" << QStringList{"a B", "c", "Ø"};
    }
    // X fills slot 1 first, so the alternatives are read from slot 2 on. This shows that slots are
    // 1-based and continue after earlier rules.
    void alternatives()
    {
        QFETCH(QString, derecha);
        QFETCH(QStringList, reglas);
        gramatica g;
        g.SetRegla("X", "x");
        QCOMPARE(g.SetRegla("A", derecha, 7), QString());
        QCOMPARE(g.numReglas(), 1 + reglas.size());
        for (int i = 0; i < reglas.size(); ++i) {
            QCOMPARE(g.leftRegla(2 + i), QString("A"));
            QCOMPARE(g.rightRegla(2 + i), reglas.at(i));
        }
    }

    // leftRegla keeps the left side exactly as passed, while GetLeftRegla trims it. Both readers
    // trim the right side.
    void leftSideIsKeptAsPassed()
    {
        gramatica g;
        g.SetRegla(" S ", " a ");
        QCOMPARE(g.leftRegla(1), QString(" S "));
        QCOMPARE(g.GetLeftRegla(1), QString("S"));
        QCOMPARE(g.rightRegla(1), QString("a"));
        QCOMPARE(g.GetRightRegla(1), QString("a"));
    }

    // Ø counts for nothing only when it stands alone. "a B c" has 3 elements, "Ø" has 0, "Ø b" has
    // 2, and the unfilled slot 4 has 0.
    void numElementosRegla()
    {
        gramatica g;
        prueba::cargaReglas(g, {"S -> a B c | Ø | Ø b"});
        QCOMPARE(g.GetNumElementosRegla(1), 3);
        QCOMPARE(g.GetNumElementosRegla(2), 0);
        QCOMPARE(g.GetNumElementosRegla(3), 2);
        QCOMPARE(g.GetNumElementosRegla(4), 0);
    }

    // The Get accessors accept only slots 1 to 1000 and throw std::out_of_range for 0, -1 and
    // 1001.
    void slotOutsideIsAnError()
    {
        gramatica g;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetLeftRegla(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetRightRegla(1001));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetNumElementosRegla(-1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetCodigoVariable(1001));
    }

    // The store has 1000 slots. The 1001st rule is refused with a message that mentions 1000, and
    // later refusals leave the count and slot 1000 unchanged. inicializaGramatica clears the store
    // so numbering starts again at 1.
    void thousandRulesThenRefused()
    {
        gramatica g;
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(g.SetRegla("S", "a"), QString());
        QCOMPARE(g.getNumReglas(), 1000);
        const QString mensaje = g.SetRegla("S", "b");
        QVERIFY(!mensaje.isEmpty());
        QVERIFY(mensaje.contains("1000"));
        QCOMPARE(g.numReglas(), 1000);
        // Refusals never move the count past the last slot.
        QVERIFY(!g.SetRegla("S", "c").isEmpty());
        QCOMPARE(g.numReglas(), 1000);
        QCOMPARE(g.rightRegla(1000), QString("a"));

        g.inicializaGramatica();
        QCOMPARE(g.getNumReglas(), 0);
        QCOMPARE(g.SetRegla("T", "t"), QString());
        QCOMPARE(g.leftRegla(1), QString("T"));
        QCOMPARE(g.numReglas(), 1);
    }

    // With 999 rules stored, "x | y" puts x in the last slot before y is refused. A refusal does
    // not undo alternatives that were already stored.
    void refusedAlternativeKeepsTheEarlierOnes()
    {
        gramatica g;
        for (int i = 0; i < 999; ++i)
            g.SetRegla("S", "a");
        QVERIFY(!g.SetRegla("S", "x | y").isEmpty());
        QCOMPARE(g.numReglas(), 1000);
        QCOMPARE(g.rightRegla(1000), QString("x"));
    }

    // numReglas counts every stored rule, which gives 3. getNumReglas counts only up to the first
    // slot with an empty left side, which gives 1.
    void getNumReglasStopsAtTheFirstFreeSlot()
    {
        gramatica g;
        g.SetRegla("S", "a");
        g.SetRegla("", "b"); // an empty left side reads as a free slot
        g.SetRegla("T", "c");
        QCOMPARE(g.numReglas(), 3);
        QCOMPARE(g.getNumReglas(), 1);
    }

    // The message names an undefined variable and the left side of the rule that uses it. When
    // several are undefined, the one found last is named: C in T rather than A or B in S, and B
    // rather than A within S.
    void chequea_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("all defined") << prueba::expresiones() << QString();
        QTest::addRow("undefined")
            << QStringList{"S -> a Expr", "T -> t"}
            << QString("La variable Expr definida en la parte derecha de la regla S no está definida.");
        QTest::addRow("the last one found is named")
            << QStringList{"S -> A B", "T -> C"}
            << QString("La variable C definida en la parte derecha de la regla T no está definida.");
        QTest::addRow("in one rule, the later symbol")
            << QStringList{"S -> A x B"}
            << QString("La variable B definida en la parte derecha de la regla S no está definida.");
        // Terminals, $, Ø and a mixed-case terminal such as aB all pass the check.
        QTest::addRow("terminals and empty string are fine") << QStringList{"S -> a $ Ø aB"} << QString();
    }
    void chequea()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, mensaje);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.chequeaGramatica(), mensaje);
    }

    // construye runs the check first and stops at its message, so no FIRST sets and no states are
    // built.
    void construyeStopsAtTheCheck()
    {
        gramatica g;
        prueba::cargaReglas(g, {"S -> a Expr"});
        QCOMPARE(g.construye(),
                 QString("La variable Expr definida en la parte derecha de la regla S no está definida."));
        QVERIFY(g.primeros().isEmpty());
        QVERIFY(g.listaEstados().isEmpty());
    }

    // The six calls leave four symbols, because the empty symbol and the repeated a are not added.
    // The terminal list holds a, $ and Ø, and the nonterminal list holds only S.
    void setSimboloSortsByFirstCharacter()
    {
        gramatica g;
        g.SetSimbolo("a");
        g.SetSimbolo("");
        g.SetSimbolo("$");
        g.SetSimbolo("S");
        g.SetSimbolo("Ø");
        g.SetSimbolo("a");
        QCOMPARE(g.simbolosTabla().toStringConjunto(), QString("a, $, S, Ø"));
        QCOMPARE(g.terminales().toStringConjunto(), QString("a, $, Ø"));
        QCOMPARE(g.noTerminales().toStringConjunto(), QString("S"));
        QCOMPARE(g.GetNumSimbolos(), 4);
    }
};

QTEST_APPLESS_MAIN(TstGramaticaReglas)
#include "tst_gramatica_reglas.moc"
