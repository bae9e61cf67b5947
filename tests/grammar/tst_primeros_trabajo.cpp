// The FIRST phase remembers what each group and each expansion read, so that
// it does not work everything out again in every pass. It must still give
// exactly the sets, the element order and the order of completion of the
// plain passes (primerosReferencia), whatever the grammar.
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"
#include "tests/grammar/primerosReferencia.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

/// The FIRST sets of the plain passes, or "fails" plus the sets stored
/// before the pass that stored nothing.
QString referencia(const gramatica& g)
{
    QStringList izquierdas(1001), derechas(1001);
    for (int i = 1; i <= 1000; ++i) {
        izquierdas[i] = g.leftRegla(i);
        derechas[i] = g.rightRegla(i);
    }
    prueba::primerosReferencia r(izquierdas, derechas);
    QList<conjunto> primeros;
    const bool bien = r.calcula(primeros);
    return (bien ? QString() : QStringLiteral("fails ")) + prueba::textoConjuntos(primeros);
}

QString propio(gramatica& g)
{
    g.inicializaConjuntos();
    const QString mensaje = g.creaConjuntosPrimeros();
    return (mensaje.isEmpty() ? QString() : QStringLiteral("fails ")) + prueba::textoConjuntos(g.primeros());
}

/// A rule group "L -> alternatives" over the nonterminals A..I and the
/// terminals a..c, with empty strings, left recursion, symbols that begin
/// with "Ø" and nonterminals written in two places.
QStringList gramaticaAlAzar(QRandomGenerator& azar)
{
    // I is never defined: a nonterminal without rules now and then.
    const QStringList noTerminales = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    const QStringList terminales = {"a", "b", "c"};
    const int usadas = 2 + azar.bounded(7);
    QStringList reglas;
    const int grupos = usadas + azar.bounded(3);
    for (int n = 0; n < grupos; ++n) {
        const QString izquierda = noTerminales.at(n < usadas ? n : azar.bounded(usadas));
        QStringList alternativas;
        const int cuantas = 1 + azar.bounded(3);
        for (int a = 0; a < cuantas; ++a) {
            const int largo = azar.bounded(4);
            QStringList simbolos;
            for (int s = 0; s < largo; ++s) {
                const int tipo = azar.bounded(10);
                if (tipo < 5)
                    simbolos << noTerminales.at(azar.bounded(usadas + (azar.bounded(20) == 0 ? 1 : 0)));
                else if (tipo < 9)
                    simbolos << terminales.at(azar.bounded(3));
                else
                    simbolos << QStringLiteral("Ø");
            }
            alternativas << (simbolos.isEmpty() ? QStringLiteral("Ø") : simbolos.join(u' '));
        }
        reglas << izquierda + QStringLiteral(" -> ") + alternativas.join(QStringLiteral(" | "));
    }
    return reglas;
}

/// A1 -> A2 z, A2 -> A3 z, ..., An -> z (top-down), or the same rules from
/// the last to the first.
QStringList cadena(int n, bool inversa)
{
    QStringList reglas;
    for (int i = 1; i < n; ++i)
        reglas << QStringLiteral("A%1 -> A%2 z").arg(i).arg(i + 1);
    reglas << QStringLiteral("A%1 -> z").arg(n);
    if (inversa)
        std::reverse(reglas.begin(), reglas.end());
    return reglas;
}

} // namespace

class TstPrimerosTrabajo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void igualQueLasPasadasSimples_data()
    {
        QTest::addColumn<quint32>("semilla");
        for (quint32 semilla = 1; semilla <= 8; ++semilla)
            QTest::addRow("seed %u", semilla) << semilla;
    }
    void igualQueLasPasadasSimples()
    {
        QFETCH(quint32, semilla);
        QRandomGenerator azar(semilla);
        for (int vuelta = 0; vuelta < 500; ++vuelta) {
            const QStringList reglas = gramaticaAlAzar(azar);
            gramatica g;
            prueba::cargaReglas(g, reglas);
            const QString esperado = referencia(g);
            QCOMPARE(propio(g), esperado);
            if (QTest::currentTestFailed())
                qWarning("%s", qPrintable(reglas.join(QStringLiteral("; "))));
        }
    }

    void cadenas_data()
    {
        QTest::addColumn<bool>("inversa");
        QTest::addRow("top-down") << false;
        QTest::addRow("bottom-up") << true;
    }
    void cadenas()
    {
        QFETCH(bool, inversa);
        gramatica g;
        prueba::cargaReglas(g, cadena(120, inversa));
        const QString esperado = referencia(g);
        QCOMPARE(propio(g), esperado);
        // The last rule completes first; every set is {z}.
        QCOMPARE(g.primeros().size(), 120);
        QCOMPARE(g.primeros().first().nombre(), QStringLiteral("A120"));
        QCOMPARE(g.primeros().last().toStringConjunto(), QStringLiteral("z"));
    }

    // A chain that ends in a left-recursive cycle through two nonterminals
    // and an empty string: the chain's expansions are kept, the cycle's are
    // made in full.
    void cadenaHaciaUnCiclo()
    {
        QStringList reglas = cadena(40, false);
        reglas.removeLast();
        reglas << "A40 -> B y | Ø" << "B -> C x | b" << "C -> B w | Ø c";
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(propio(g), referencia(g));
    }
};

QTEST_APPLESS_MAIN(TstPrimerosTrabajo)
#include "tst_primeros_trabajo.moc"
