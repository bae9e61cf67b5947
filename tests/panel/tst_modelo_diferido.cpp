// The held-back view of a growing trace: rows appear at once when not held,
// only on publishing while held, and a reset reaches the view at once.
#include "panel/ModeloDiferido.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

class TstModeloDiferido : public QObject
{
    Q_OBJECT

    static void agregaRaiz(QStandardItemModel& m, const QString& texto, int hijos)
    {
        // The root owns its children, and the model takes ownership of the root when it is
        // appended.
        auto* raiz = new QStandardItem(texto);
        for (int i = 0; i < hijos; ++i)
            raiz->appendRow(new QStandardItem(QStringLiteral("%1.%2").arg(texto).arg(i)));
        m.appendRow(raiz);
    }

private Q_SLOTS:
    // When not held, every change in the source reaches the proxy at once.
    void sinRetener()
    {
        QStandardItemModel m;
        ModeloDiferido d;
        d.setSourceModel(&m);
        QSignalSpy raices(&d, &ModeloDiferido::filasPublicadas);
        agregaRaiz(m, "R1", 2);
        QCOMPARE(d.rowCount(), 1);
        QCOMPARE(d.rowCount(d.index(0, 0)), 2);
        // filasPublicadas fires once for the root's insertion, however many children came with it.
        QCOMPARE(raices.size(), 1);
        m.item(0)->appendRow(new QStandardItem("R1.2"));
        QCOMPARE(d.rowCount(d.index(0, 0)), 3);
        QCOMPARE(d.index(2, 0, d.index(0, 0)).data().toString(), QString("R1.2"));
        // A child added later maps back to the same root index.
        QCOMPARE(d.parent(d.index(2, 0, d.index(0, 0))), d.index(0, 0));
    }

    void retenido_data()
    {
        QTest::addColumn<int>("nodosNuevos");
        QTest::addColumn<int>("raicesNuevas");
        QTest::addRow("nodes under a known root") << 5 << 0;
        QTest::addRow("a new root") << 0 << 1;
        QTest::addRow("both") << 3 << 2;
    }
    void retenido()
    {
        QFETCH(int, nodosNuevos);
        QFETCH(int, raicesNuevas);
        QStandardItemModel m;
        agregaRaiz(m, "R1", 1);
        ModeloDiferido d;
        d.setSourceModel(&m);
        // Holding starts after one root with one child is visible, so that snapshot is the
        // expected count until publica.
        d.setDiferido(true);
        QSignalSpy insertadas(&d, &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < nodosNuevos; ++i)
            m.item(0)->appendRow(new QStandardItem("n"));
        for (int i = 0; i < raicesNuevas; ++i)
            agregaRaiz(m, QStringLiteral("R%1").arg(i + 2), 4);
        QCOMPARE(d.rowCount(), 1);
        QCOMPARE(d.rowCount(d.index(0, 0)), 1);
        QVERIFY(insertadas.isEmpty());
        // A child past the held count has no valid index, even though it exists in the source.
        QVERIFY(!d.index(1, 0, d.index(0, 0)).isValid());
        d.publica();
        QCOMPARE(d.rowCount(), 1 + raicesNuevas);
        QCOMPARE(d.rowCount(d.index(0, 0)), 1 + nodosNuevos);
        for (int r = 1; r <= raicesNuevas; ++r)
            QCOMPARE(d.rowCount(d.index(r, 0)), 4);
        // One insertion per parent that grew.
        QCOMPARE(insertadas.size(), (nodosNuevos > 0 ? 1 : 0) + (raicesNuevas > 0 ? 1 : 0));
        // With holding off again, a new child appears at once on top of the published ones: 1 +
        // nodosNuevos + 1.
        d.setDiferido(false);
        m.item(0)->appendRow(new QStandardItem("x"));
        QCOMPARE(d.rowCount(d.index(0, 0)), 2 + nodosNuevos);
    }

    void reinicioLlegaEnSeguida()
    {
        QStandardItemModel m;
        agregaRaiz(m, "R1", 3);
        ModeloDiferido d;
        d.setSourceModel(&m);
        d.setDiferido(true);
        QSignalSpy reinicios(&d, &QAbstractItemModel::modelReset);
        // A reset passes through even while held; the proxy empties at once.
        m.clear();
        QCOMPARE(reinicios.size(), 1);
        QCOMPARE(d.rowCount(), 0);
    }

    void tablaPlana()
    {
        QStandardItemModel m(0, 2);
        m.setHorizontalHeaderLabels({"PC", "A"});
        ModeloDiferido d;
        d.setSourceModel(&m);
        QCOMPARE(d.columnCount(), 2);
        // Headers come from the source even before any row exists.
        QCOMPARE(d.headerData(1, Qt::Horizontal).toString(), QString("A")); // also with no rows
        d.setDiferido(true);
        m.appendRow({new QStandardItem("0001h"), new QStandardItem("00h")});
        QCOMPARE(d.rowCount(), 0);
        d.publica();
        QCOMPARE(d.rowCount(), 1);
        // A row in a flat table has no children in the proxy.
        QVERIFY(!d.hasChildren(d.index(0, 0)));
        QCOMPARE(d.index(0, 1).data().toString(), QString("00h"));
    }
};

QTEST_GUILESS_MAIN(TstModeloDiferido)
#include "tst_modelo_diferido.moc"
