// The ordered symbol set and the right-side text helpers.
#include "grammar/conjunto.h"
#include "grammar/gramatica.h"
#include "grammar/textoRegla.h"

#include <QTest>

#include <stdexcept>

class TstConjunto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Elements keep the order of their first insertion and are numbered from 1; inserting one that
    // is present changes nothing.
    void insertarKeepsFirstOrderWithoutDuplicates()
    {
        conjunto c;
        c.insertar("a");
        c.insertar("b");
        c.insertar("a");
        QCOMPARE(c.totalElementos(), 2);
        QCOMPARE(c.toStringConjunto(), QString("a, b"));
        QCOMPARE(c.elementoAt(1), QString("a"));
        QCOMPARE(c.elementoAt(2), QString("b"));
    }

    // id and ID are two elements, and a third spelling matches neither.
    void comparisonIsCaseSensitive()
    {
        conjunto c;
        c.insertar("id");
        c.insertar("ID");
        QCOMPARE(c.totalElementos(), 2);
        QVERIFY(!c.perteneceA("Id"));
    }

    void borrarRemovesOnlyAPresentValue()
    {
        conjunto c;
        c.insertar("a");
        c.insertar("b");
        // Removing an absent value is allowed and leaves the set as it was.
        c.borrar("x");
        QCOMPARE(c.toStringConjunto(), QString("a, b"));
        c.borrar("a");
        QCOMPARE(c.toStringConjunto(), QString("b"));
    }

    void emptyStringSymbol()
    {
        conjunto c;
        c.insertar("Ø");
        QVERIFY(c.contieneCadenaVacia());
        // Ø is the empty-string symbol; removing it leaves the other elements in their order, and
        // an empty set prints as an empty text.
        c.eliminaCadenaVacia();
        QVERIFY(c.esVacio());
        QCOMPARE(c.toStringConjunto(), QString());

        conjunto d;
        d.insertar("a");
        d.insertar("Ø");
        d.insertar("b");
        d.eliminaCadenaVacia();
        QCOMPARE(d.toStringConjunto(), QString("a, b"));
    }

    void borrarTodoClearsTheName()
    {
        conjunto c;
        c.setNombre("E");
        c.insertar("a");
        // borrarTodo also drops the name, so primerosReferencia names its working set again after
        // each clear.
        c.borrarTodo();
        QVERIFY(c.esVacio());
        QCOMPARE(c.nombre(), QString());
    }

    void aniadeElementosKeepsOrderAndSkipsPresentOnes()
    {
        conjunto a;
        a.insertar("x");
        a.insertar("y");
        conjunto b;
        b.insertar("y");
        b.insertar("z");
        b.insertar("x");
        // b's new elements come after a's in b's order, so z is the only one added.
        a.aniadeElementosConjunto(b);
        QCOMPARE(a.toStringConjunto(), QString("x, y, z"));
        // Adding a set to itself adds nothing.
        a.aniadeElementosConjunto(a);
        QCOMPARE(a.totalElementos(), 3);
    }

    void elementoAtOutsideIsAnError()
    {
        conjunto c;
        c.insertar("a");
        // Indexes run from 1 to totalElementos, so 0 and 2 fall just outside here.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.elementoAt(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.elementoAt(2));
    }

    void esNoTerminal_data()
    {
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<bool>("noTerminal");
        QTest::addRow("aB") << "aB" << false;
        QTest::addRow("Ab") << "Ab" << true;
        QTest::addRow("A1") << "A1" << true;
        QTest::addRow("Z") << "Z" << true;
        QTest::addRow("dollar") << "$" << false;
        QTest::addRow("empty string") << "Ø" << false;
        // '[' is the character right after 'Z', so this row checks the upper bound of the capital
        // range; as Ab and aB show, the first character decides.
        QTest::addRow("bracket after Z") << "[x" << false;
        QTest::addRow("nothing") << "" << false;
    }
    void esNoTerminal()
    {
        QFETCH(QString, simbolo);
        QFETCH(bool, noTerminal);
        QCOMPARE(textoRegla::esNoTerminal(simbolo), noTerminal);
    }

    void estaEnRegla_data()
    {
        QTest::addColumn<QString>("derecha");
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<int>("posicion");
        // The result is the 1-based character index where the symbol starts as a whole symbol, or
        // 0 when it is absent: in "a b S", S starts at 5.
        QTest::addRow("alone") << "S" << "S" << 1;
        QTest::addRow("alone, other") << "Sb" << "S" << 0;
        QTest::addRow("first") << "S a" << "S" << 1;
        QTest::addRow("middle") << "a S b" << "S" << 3;
        QTest::addRow("last") << "a b S" << "S" << 5;
        QTest::addRow("prefix of a longer one only") << "a Sb" << "S" << 0;
        // The first match of S lies inside Sb, and the result is 0 even though a whole S follows.
        QTest::addRow("longer one hides the last") << "a Sb S" << "S" << 0;
        QTest::addRow("absent, same length") << "a b" << "Xyz" << 0;
        // The index counts every character, so the double blank moves S to 4.
        QTest::addRow("run of blanks") << "a  S" << "S" << 4;
        QTest::addRow("suffix of a longer one") << "a bS" << "S" << 0;
    }
    void estaEnRegla()
    {
        QFETCH(QString, derecha);
        QFETCH(QString, simbolo);
        QFETCH(int, posicion);
        QCOMPARE(gramatica::estaEnRegla(derecha, simbolo), posicion);
    }

    void numElementos_data()
    {
        QTest::addColumn<QString>("derecha");
        QTest::addColumn<int>("numero");
        QTest::addRow("empty rule") << "Ø" << 0;
        QTest::addRow("three") << "a B c" << 3;
        // Ø alone counts as no symbol, but after a blank it counts like any other symbol: "Ø b"
        // gives 2.
        QTest::addRow("leading empty counts") << "Ø b" << 2;
        QTest::addRow("nothing") << "" << 0;
        QTest::addRow("blanks around") << "  a   b " << 2;
    }
    void numElementos()
    {
        QFETCH(QString, derecha);
        QFETCH(int, numero);
        QCOMPARE(textoRegla::numElementos(derecha), numero);
    }

    void reglaConPunto_data()
    {
        QTest::addColumn<QString>("derecha");
        QTest::addColumn<int>("punto");
        QTest::addColumn<QString>("texto");
        QTest::addRow("first") << "a B c" << 0 << ".a B c";
        // The dot goes before symbol punto + 1 and takes the place of the blank there; at the end
        // it is appended.
        QTest::addRow("after one") << "a B c" << 1 << "a.B c";
        QTest::addRow("last") << "a B c" << 3 << "a B c.";
        QTest::addRow("empty rule") << "Ø" << 0 << ".Ø";
    }
    void reglaConPunto()
    {
        QFETCH(QString, derecha);
        QFETCH(int, punto);
        QFETCH(QString, texto);
        QCOMPARE(gramatica::dameReglaString(derecha, punto), texto);
    }

    void recortaTrimsBlanksOnly()
    {
        QCOMPARE(textoRegla::recorta("  a b  "), QString("a b"));
        // Only blanks are trimmed, so the tab stays.
        QCOMPARE(textoRegla::recorta("\ta "), QString("\ta"));
    }
};

QTEST_APPLESS_MAIN(TstConjunto)
#include "tst_conjunto.moc"
