// The start-up: the colour-depth check for each depth, the hand-over to the
// main window with its banner, and a memory image that cannot be opened.
#include "Arranque.h"
#include "ColumnaDerecha.h"
#include "DialogosSimulados.h"
#include "Entorno.h"
#include "Generico.h"
#include "Maquina.h"
#include "Gridpane.h"
#include "VentanaCargando.h"
#include "VentanaPrincipal.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

int ventanasVisibles()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ++n;
    return n;
}

} // namespace

class TstArranque : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void profundidad_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("palabra");
        QTest::addRow("8 bits") << 8 << "inferior";
        QTest::addRow("15 bits") << 15 << "inferior";
        QTest::addRow("16 bits") << 16 << "";
        QTest::addRow("24 bits") << 24 << "superior";
        QTest::addRow("32 bits") << 32 << "superior";
    }
    void profundidad()
    {
        QFETCH(int, bits);
        QFETCH(QString, palabra);
        QTemporaryDir dir;
        DialogosSimulados dialogos;
        Generico g(dialogos);
        Maquina maquina;
        SelectorFijo selector;
        Arranque a(g, maquina, selector, [bits] { return PruebaColores::Profundidad{bits, 1}; }, dir.path(), false);
        QSignalSpy terminado(&a, &Arranque::terminado);
        const bool sigue = a.inicia();
        if (!palabra.isEmpty()) {
            QVERIFY(!sigue);
            QCOMPARE(dialogos.registros.size(), 1);
            QCOMPARE(dialogos.registros[0].titulo, QString("Carga de Vescora anulada"));
            QVERIFY(dialogos.registros[0].texto.contains(palabra));
            QVERIFY(!a.cargando());
            QVERIFY(!a.principal());
            QCOMPARE(ventanasVisibles(), 0);
            QVERIFY(!QFile::exists(dir.filePath("memoria.mdb")));
            return;
        }
        QVERIFY(sigue);
        QVERIFY(dialogos.registros.isEmpty());
        // The hand-over runs on the first activation.
        if (terminado.isEmpty())
            QVERIFY(terminado.wait(5000));
        QCOMPARE(terminado.first().first().toBool(), true);
        QVERIFY(a.principal());
        QVERIFY(a.principal()->isVisible());
        QVERIFY(!a.cargando() || !a.cargando()->isVisible());
        QCOMPARE(a.principal()->columna()->gridpane1->textoFila(1), QString("    Vescora    "));
        QCOMPARE(a.principal()->columna()->gridpane1->textoFila(2), QString("  Version 1.4  "));
        QCOMPARE(ventanasVisibles(), 1);
        // A second activation does nothing.
        a.traspaso();
        QCOMPARE(terminado.size(), 1);
        a.principal()->close();
    }

    void textosDeLaVentanaDeCarga()
    {
        QCOMPARE(VentanaCargando::textos(), QStringList({"Vescora 1.4", "Componente de la familia Vescora",
                                                         "Para Windows 95", "Ultima Revisión: Agosto 99"}));
    }

    void imagenQueNoSeAbre()
    {
        QTemporaryDir dir;
        QFile basura(dir.filePath("memoria.mdb"));
        QVERIFY(basura.open(QIODevice::WriteOnly));
        basura.write("esto no es una imagen de memoria");
        basura.close();
        DialogosSimulados dialogos;
        Generico g(dialogos);
        Maquina maquina;
        SelectorFijo selector;
        Arranque a(g, maquina, selector, [] { return PruebaColores::Profundidad{16, 1}; }, dir.path(), false);
        QSignalSpy terminado(&a, &Arranque::terminado);
        QVERIFY(a.inicia());
        a.traspaso();
        if (terminado.isEmpty())
            QVERIFY(terminado.wait(5000));
        QCOMPARE(terminado.size(), 1);
        QCOMPARE(terminado.first().first().toBool(), false);
        QCOMPARE(dialogos.registros.size(), 1);
        QCOMPARE(dialogos.registros[0].titulo, QString("ERROR"));
        QVERIFY(dialogos.registros[0].texto.contains("memoria.mdb"));
        QVERIFY(!a.principal());
        QCoreApplication::processEvents();
        QCOMPARE(ventanasVisibles(), 0);
    }
};

QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
