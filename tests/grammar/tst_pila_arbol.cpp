// The parse stack and the syntax-tree node.
#include "grammar/Arbol.h"
#include "grammar/pilaSLR.h"

#include <QTest>

#include <stdexcept>

namespace {

using nodo = std::shared_ptr<Arbol>;

// Builds a leaf that has only a lexeme; its rule number stays at -1 and it has no children, so
// GetEsHoja() is true for it.
nodo hoja(const QString& lexema)
{
    nodo n = Arbol::crea();
    n->SetLexema(lexema);
    return n;
}

// Builds a node with a rule name and number, whose children end up in the list's order (first list
// item is GetHijo(1)). Because SetHijo puts each new child in front, feeding the list back to
// front is what yields that order.
nodo interior(const QString& izquierda, int numero, const QList<nodo>& hijos)
{
    nodo n = Arbol::crea();
    n->SetNomRegla(izquierda);
    // The rule number is passed as text; SetNumRegla parses it and throws std::invalid_argument
    // when it is not a usable number.
    n->SetNumRegla(QString::number(numero));
    // As the parse driver does: from the last symbol to the first.
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it)
        n->SetHijo(*it);
    return n;
}

// E(1) -> [ T(2) -> [ x ], +, T(2) -> [ V(3) -> [] ] ]: depth 2, with an
// empty-rule node V at the right edge.
nodo arbolDePrueba()
{
    // V has a rule but no children, so it is still a leaf. The descendant and search tests rely on
    // this.
    nodo v = interior("V", 3, {});
    return interior("E", 1, {interior("T", 2, {hoja("x")}), hoja("+"), interior("T", 2, {v})});
}

} // namespace

class TstPilaArbol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty stack reads 0 for its top state, line and column, and POP on it returns 0 without
    // changing anything. PUSH takes state, line and column in that order.
    void pila()
    {
        pilaSLR p;
        QVERIFY(p.esVacia());
        QCOMPARE(p.cima(), 0);
        QCOMPARE(p.cimaLineas(), 0);
        QCOMPARE(p.cimaColumnas(), 0);
        QCOMPARE(p.POP(), 0);
        QVERIFY(p.esVacia());

        p.PUSH(5, 3, 7);
        p.PUSH(9, 4, 1);
        QCOMPARE(p.cima(), 9);
        QCOMPARE(p.cimaLineas(), 4);
        QCOMPARE(p.cimaColumnas(), 1);
        QCOMPARE(p.POP(), 9);
        QCOMPARE(p.cima(), 5);
        QCOMPARE(p.cimaLineas(), 3);
        QCOMPARE(p.cimaColumnas(), 7);

        p.Vaciar();
        QVERIFY(p.esVacia());
        // A pushed 0 is told apart from an empty stack only by esVacia() and altura(), not by the
        // value read back.
        p.PUSH(0, 1, 1);
        QCOMPARE(p.altura(), 1);
        QCOMPARE(p.POP(), 0);
        QVERIFY(p.esVacia());
    }

    void newNode()
    {
        nodo n = Arbol::crea();
        QCOMPARE(n->GetLinea(), 0);
        QCOMPARE(n->GetColumna(), 0);
        QCOMPARE(n->GetNumRegla(), -1);
        QCOMPARE(n->GetLexema(), QString());
        QCOMPARE(n->GetNomRegla(), QString());
        QCOMPARE(n->GetRegla(), QString());
        QVERIFY(n->GetEsHoja());
        QCOMPARE(n->GetNumHijos(), 0);
    }

    void setters()
    {
        nodo n = Arbol::crea();
        n->SetLexema("Token");
        n->SetLinea(12);
        n->SetColumna(4);
        n->SetNomRegla("ER");
        n->SetRegla("expreg id igual cadena");
        // The surrounding blanks in " 5 " are dropped, so the number reads as 5. GetULexema gives
        // the lexeme in capitals while GetLexema keeps it as set.
        n->SetNumRegla(" 5 ");
        QCOMPARE(n->GetULexema(), QString("TOKEN"));
        QCOMPARE(n->GetLexema(), QString("Token"));
        QCOMPARE(n->GetLinea(), 12);
        QCOMPARE(n->GetColumna(), 4);
        QCOMPARE(n->GetNomRegla(), QString("ER"));
        QCOMPARE(n->GetRegla(), QString("expreg id igual cadena"));
        QCOMPARE(n->GetNumRegla(), 5);
    }

    void setNumReglaRefusesNonNumbers_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addRow("word") << "cinco";
        QTest::addRow("empty") << "";
        QTest::addRow("too big") << "40000";
    }
    void setNumReglaRefusesNonNumbers()
    {
        QFETCH(QString, texto);
        nodo n = Arbol::crea();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, n->SetNumRegla(texto));
        // A refused text leaves the rule number at its default of -1.
        QCOMPARE(n->GetNumRegla(), -1);
    }

    // Children are numbered from 1. SetHijo puts the new child first, SetHijoIzquierda adds it
    // last, a number past the end gives null, and 0 throws std::out_of_range.
    void childOrder()
    {
        nodo n = Arbol::crea();
        nodo a = hoja("a"), b = hoja("b"), c = hoja("c"), d = hoja("d");
        n->SetHijo(a);
        n->SetHijo(b);
        n->SetHijo(c);
        QCOMPARE(n->GetHijo(1), c);
        QCOMPARE(n->GetHijo(2), b);
        QCOMPARE(n->GetHijo(3), a);
        QVERIFY(!n->GetHijo(4));
        n->SetHijoIzquierda(d);
        QCOMPARE(n->GetNumHijos(), 4);
        QCOMPARE(n->GetHijo(4), d);
        // In front also after an appended child.
        nodo e = hoja("e");
        n->SetHijo(e);
        QCOMPARE(n->GetHijo(1), e);
        QCOMPARE(n->GetHijo(5), d);
        QVERIFY(!n->GetEsHoja());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, n->GetHijo(0));
    }

    // With a single child, SetHijoIzquierda still places the new node after the existing one.
    void appendAfterOneChild()
    {
        nodo n = Arbol::crea();
        nodo a = hoja("a"), b = hoja("b");
        n->SetHijo(a);
        n->SetHijoIzquierda(b);
        QCOMPARE(n->GetHijo(1), a);
        QCOMPARE(n->GetHijo(2), b);
    }

    // Direction 0 follows first children and 1 follows last children. For example, 3 steps right
    // go E, then the second T, then V, and stop at V because it has no children.
    void descendants_data()
    {
        QTest::addColumn<int>("pasos");
        QTest::addColumn<int>("direccion");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("0 steps is this node") << 0 << 0 << "E";
        QTest::addRow("negative is this node") << -2 << 1 << "E";
        QTest::addRow("1 left") << 1 << 0 << "T";
        QTest::addRow("2 left") << 2 << 0 << "x";
        QTest::addRow("3 left stops at the leaf") << 3 << 0 << "x";
        QTest::addRow("3 right stops at the leaf") << 3 << 1 << "V";
        QTest::addRow("other direction moves nowhere") << 2 << 7 << "E";
    }
    void descendants()
    {
        QFETCH(int, pasos);
        QFETCH(int, direccion);
        QFETCH(QString, esperado);
        nodo raiz = arbolDePrueba();
        nodo n = raiz->GetNDescendienteEnDireccion(pasos, Direccion(direccion));
        QVERIFY(n);
        // A leaf without a rule name is identified by its lexeme; every other node is identified
        // by its rule name.
        QCOMPARE(n->GetEsHoja() && n->GetNomRegla().isEmpty() ? n->GetLexema() : n->GetNomRegla(), esperado);
    }

    void lastDescendant()
    {
        nodo raiz = arbolDePrueba();
        QCOMPARE(raiz->GetUltimoDescendienteEnDireccion(Lumora_Izquierda)->GetLexema(), QString("x"));
        QCOMPARE(raiz->GetUltimoDescendienteEnDireccion(Lumora_Derecha)->GetNomRegla(), QString("V"));
        // An unknown direction moves nowhere, so the root itself is the last descendant.
        QCOMPARE(raiz->GetUltimoDescendienteEnDireccion(Direccion(5)), raiz);
    }

    void searchByRule()
    {
        nodo raiz = arbolDePrueba();
        // The search checks the root itself first, so rule 1 finds E.
        QCOMPARE(raiz->GetDescendienteConRegla(1), raiz);
        // Pre-order: the leftmost T comes first.
        QCOMPARE(raiz->GetDescendienteConRegla(2), raiz->GetHijo(1));
        // The empty-rule node is a leaf, which this search never returns.
        QVERIFY(!raiz->GetDescendienteConRegla(3));
        QVERIFY(!raiz->GetDescendienteConRegla(9));
        // A leaf is not returned even when its rule number, -1, is the one asked for.
        QVERIFY(!hoja("x")->GetDescendienteConRegla(-1));
    }

    // Only the chain of first or last children is searched, and unlike GetDescendienteConRegla
    // this search does return the leaf V. Left, the chain E, T, x has no rule 3, so the result is
    // null.
    void searchByRuleInDirection()
    {
        nodo raiz = arbolDePrueba();
        const nodo v = raiz->GetHijo(3)->GetHijo(1);
        QCOMPARE(raiz->GetDescendienteConReglaEnDireccion(3, Lumora_Derecha), v);
        QVERIFY(!raiz->GetDescendienteConReglaEnDireccion(3, Lumora_Izquierda));
        QCOMPARE(raiz->GetDescendienteConReglaEnDireccion(2, Lumora_Izquierda), raiz->GetHijo(1));
        // With an unknown direction only the root is checked; nothing below it is reached.
        QCOMPARE(raiz->GetDescendienteConReglaEnDireccion(1, Direccion(4)), raiz);
        QVERIFY(!raiz->GetDescendienteConReglaEnDireccion(2, Direccion(4)));
    }

    // Inicializa drops the root's rule data and children but keeps its line.
    void inicializaClearsTheSubtree()
    {
        nodo raiz = arbolDePrueba();
        raiz->SetLinea(3);
        const nodo t = raiz->GetHijo(3);
        const nodo v = t->GetHijo(1);
        raiz->Inicializa();
        QVERIFY(raiz->GetEsHoja());
        QCOMPARE(raiz->GetNumRegla(), -1);
        QCOMPARE(raiz->GetNomRegla(), QString());
        QCOMPARE(raiz->GetLinea(), 3);
        // Nodes a host still holds were cleared as well.
        QVERIFY(t->GetEsHoja());
        QCOMPARE(t->GetNumRegla(), -1);
        QCOMPARE(v->GetNomRegla(), QString());
    }

    void inicializaReachesHeldNodesBelowUnheldOnes()
    {
        nodo raiz = arbolDePrueba();
        // Only nodes two levels down are held; their parents are not.
        const nodo x = raiz->GetHijo(1)->GetHijo(1);
        const nodo v = raiz->GetHijo(3)->GetHijo(1);
        // Setting "Ø" here checks that the rule text of a deep node is cleared as well.
        v->SetRegla("Ø");
        raiz->Inicializa();
        QCOMPARE(x->GetLexema(), QString());
        QCOMPARE(v->GetNomRegla(), QString());
        QCOMPARE(v->GetRegla(), QString());
        QCOMPARE(v->GetNumRegla(), -1);
        // A cleared node takes new texts again.
        v->SetRegla("a b");
        QCOMPARE(v->GetRegla(), QString("a b"));
        QCOMPARE(v->GetNomRegla(), QString());
    }

    // Builds a chain 200000 levels deep. Dropping the last handle, and finally the root, has to
    // free the whole chain without one call per level.
    void deepTreeIsReleasedWithoutRecursion()
    {
        nodo raiz = Arbol::crea();
        nodo actual = raiz;
        for (int i = 0; i < 200000; ++i) {
            nodo hijo = Arbol::crea();
            actual->SetHijo(hijo);
            actual = hijo;
        }
        // After this reset, only the tree itself still holds the chain, so the final reset of the
        // root releases all of it.
        actual.reset();
        QCOMPARE(raiz->GetUltimoDescendienteEnDireccion(Lumora_Izquierda)->GetNumHijos(), 0);
        QVERIFY(!raiz->GetDescendienteConRegla(5));
        raiz.reset();
    }
};

// Appless: these tests create no application object.
QTEST_APPLESS_MAIN(TstPilaArbol)
#include "tst_pila_arbol.moc"
