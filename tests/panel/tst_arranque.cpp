// The start-up: the colour-depth check for each depth, the hand-over to the
// main window with its banner, a memory image that cannot be opened, how the
// process ends on each path, and a run started right after the start-up.
#include "panel/Arranque.h"
#include "core/BancoMemoria.h"
#include "panel/CaminoDatos.h"
#include "panel/ColumnaDerecha.h"
#include "platform/DialogosSimulados.h"
#include "tests/panel/Entorno.h"
#include "panel/EtiquetaLectura.h"
#include "controls/Foldbox/Foldbox.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "controls/Gridpane/Gridpane.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/VentanaCargando.h"
#include "panel/VentanaPrincipal.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Counts the shown top-level windows. A failed start-up must leave none, and a good one only the
// main window.
int ventanasVisibles()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ++n;
    return n;
}

/// Records the texts a label shows each time it is painted.
class TextosPintados : public QObject
{
public:
    // The label must outlive this object, and this object must outlive the painting it records.
    explicit TextosPintados(QLabel* etiqueta)
    {
        etiqueta->installEventFilter(this);
    }
    // Being a set, its size counts the different texts painted, not the number of paints.
    QSet<QString> textos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Returning false lets the label paint as usual. The cast holds because the filter is
        // installed only on a label.
        if (evento->type() == QEvent::Paint)
            textos.insert(static_cast<QLabel*>(objeto)->text());
        return false;
    }
};

} // namespace

class TstArranque : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Depths under 16 bits are refused with a message containing "inferior", and depths over 16
    // with one containing "superior". An empty word means the depth passes.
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
        Generico g;
        Maquina maquina;
        SelectorFijo selector;
        Arranque a(g, dialogos, maquina, selector, [bits] { return PruebaColores::Profundidad{bits, 1}; }, dir.path(),
                   false);
        QSignalSpy terminado(&a, &Arranque::terminado);
        const bool sigue = a.inicia();
        // A refused depth ends the start-up in inicia() itself, with a single box. No loading
        // window or main window is left, nothing is shown, and no memoria.mdb has been created in
        // the folder.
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
        // The signal's only argument says whether the hand-over succeeded.
        QCOMPARE(terminado.first().first().toBool(), true);
        QVERIFY(a.principal());
        QVERIFY(a.principal()->isVisible());
        QVERIFY(!a.cargando() || !a.cargando()->isVisible());
        // The banner rows of Gridpane1 are padded with spaces on both sides.
        QCOMPARE(a.principal()->findChild<Gridpane*>("Gridpane1")->textoFila(1), QString("    Vescora    "));
        QCOMPARE(a.principal()->findChild<Gridpane*>("Gridpane1")->textoFila(2), QString("  Version 1.4  "));
        QCOMPARE(ventanasVisibles(), 1);
        // A second activation does nothing.
        a.traspaso();
        QCOMPARE(terminado.size(), 1);
        // Closed so that no window is left over for the next row.
        a.principal()->close();
    }

    void textosDeLaVentanaDeCarga()
    {
        QCOMPARE(VentanaCargando::textos(), QStringList({"Vescora 1.4", "Componente de la familia Vescora",
                                                         "Para Windows 95", "Ultima Revisión: Agosto 99"}));
    }

    // A file of garbage stands where the memory image goes. The depth check (16 bits) passes, so
    // the failure comes only at the hand-over.
    void imagenQueNoSeAbre()
    {
        QTemporaryDir dir;
        QFile basura(dir.filePath("memoria.mdb"));
        QVERIFY(basura.open(QIODevice::WriteOnly));
        basura.write("esto no es una imagen de memoria");
        basura.close();
        DialogosSimulados dialogos;
        Generico g;
        Maquina maquina;
        SelectorFijo selector;
        Arranque a(g, dialogos, maquina, selector, [] { return PruebaColores::Profundidad{16, 1}; }, dir.path(), false);
        QSignalSpy terminado(&a, &Arranque::terminado);
        QVERIFY(a.inicia());
        // Called directly as well as by the activation, and the spy must still see exactly one
        // terminado.
        a.traspaso();
        if (terminado.isEmpty())
            QVERIFY(terminado.wait(5000));
        QCOMPARE(terminado.size(), 1);
        // The hand-over reports failure, with one "ERROR" box naming the file and no main window.
        QCOMPARE(terminado.first().first().toBool(), false);
        QCOMPARE(dialogos.registros.size(), 1);
        QCOMPARE(dialogos.registros[0].titulo, QString("ERROR"));
        QVERIFY(dialogos.registros[0].texto.contains("memoria.mdb"));
        QVERIFY(!a.principal());
        // Pending events run before the windows are counted, so that none is still shown.
        QCoreApplication::processEvents();
        QCOMPARE(ventanasVisibles(), 0);
    }

    // Every fatal path must end the child with status 1 and print its message. The normal start,
    // whose window is closed at once, ends with 0 and prints nothing.
    void finDelProceso_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("colour check, 8 bits") << 8 << "buena" << 1 << "inferior a 16 bits";
        QTest::addRow("colour check, 24 bits") << 24 << "buena" << 1 << "superior a 16 bits";
        QTest::addRow("image that cannot be opened") << 16 << "basura" << 1 << "se cerrará";
        QTest::addRow("image held by another copy") << 16 << "en uso" << 1 << "en uso por otra copia";
        QTest::addRow("normal start, then the window closed") << 16 << "buena" << 0 << "";
    }
    void finDelProceso()
    {
        // The start-up runs in a process of its own: every fatal path must
        // end that process, with a failure status, within the time limit.
        QFETCH(int, bits);
        QFETCH(QString, imagen);
        QFETCH(int, estado);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("memoria.mdb");
        std::unique_ptr<BancoMemoria> otraCopia;
        if (imagen == "basura") {
            QFile basura(ruta);
            QVERIFY(basura.open(QIODevice::WriteOnly));
            basura.write("esto no es una imagen de memoria");
        } else {
            // A blank but valid image. For "en uso" another BancoMemoria keeps it open for the
            // whole test, so the child finds it held.
            BancoMemoria::creaEnBlanco(ruta);
            if (imagen == "en uso")
                otraCopia = std::make_unique<BancoMemoria>(ruta);
        }

        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The child needs no display.
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        hijo.setProcessEnvironment(entorno);
        // The arguments are the depth and the application folder, in the order arranque_hijo reads
        // them from argv.
        hijo.start(ARRANQUE_HIJO, {QString::number(bits), dir.path()});
        QVERIFY(hijo.waitForStarted());
        // After 30 s the child is killed and waited for, so it does not outlive the test.
        if (!hijo.waitForFinished(30000)) {
            hijo.kill();
            hijo.waitForFinished();
            QFAIL("the process did not end");
        }
        // Standard output carries the texts of the child's message boxes; standard error carries
        // what the program writes to the terminal.
        const QString salida = QString::fromUtf8(hijo.readAllStandardOutput());
        const QString error = QString::fromUtf8(hijo.readAllStandardError());
        QCOMPARE(hijo.exitStatus(), QProcess::NormalExit);
        // On a wrong status the child's output is shown with it.
        QVERIFY2(hijo.exitCode() == estado, qPrintable(QString("status %1; %2").arg(hijo.exitCode()).arg(salida)));
        if (mensaje.isEmpty()) {
            QVERIFY2(salida.trimmed().isEmpty(), qPrintable(salida));
        } else {
            QVERIFY2(salida.contains(mensaje), qPrintable(salida));
            // The box that ends the start-up says it in the terminal too, once.
            QVERIFY2(error.count(mensaje) == 1, qPrintable(error));
        }
    }

    // The same run is checked with the trace viewer folded and unfolded.
    void ejecucionTrasElArranqueSeVe_data()
    {
        QTest::addColumn<bool>("visorDesplegado");
        QTest::addRow("trace viewer folded") << false;
        QTest::addRow("trace viewer unfolded") << true;
    }
    void ejecucionTrasElArranqueSeVe()
    {
        // Run is pressed as soon as the main window is shown: the readout of
        // A must be painted with new values while the run goes on.
        QFETCH(bool, visorDesplegado);
        QTemporaryDir dir;
        DialogosSimulados dialogos;
        Generico g;
        Maquina maquina;
        SelectorFijo selector;
        Arranque a(g, dialogos, maquina, selector, [] { return PruebaColores::Profundidad{16, 1}; }, dir.path(), false);
        QSignalSpy terminado(&a, &Arranque::terminado);
        QVERIFY(a.inicia());
        if (terminado.isEmpty())
            QVERIFY(terminado.wait(5000));
        VentanaPrincipal& v = *a.principal();
        // 0000: INR A / 0001: JMP [0000h], for ever.
        for (auto [direccion, byte] : {std::pair{"0000", "4B"}, {"0001", "74"}, {"0002", "FF"}, {"0003", "FF"}})
            maquina.escribeMemoria(direccion, byte);
        if (visorDesplegado) {
            // The title button is clicked and the animation is ticked to its end, so the viewer is
            // fully unfolded before the run starts.
            Foldbox* visor = v.findChild<Foldbox*>("Foldbox1");
            Q_EMIT visor->botonTitulo()->Click();
            while (visor->animando())
                visor->tick();
        }

        // Watches the readout of register A in the datapath drawing.
        TextosPintados pintados(v.findChild<CaminoDatos*>("Picture1")->lectura(EstadoMaquina::I_A));
        bool enEjecucion = false;
        bool corrio = false;
        bool alLimite = false;
        connect(&v.mandos(), &MandosMaquina::ejecucionIniciada, &v, [&] {
            enEjecucion = corrio = true;
            // Only the values painted during the run count.
            pintados.textos.clear();
        });
        connect(&v.mandos(), &MandosMaquina::ejecucionTerminada, &v, [&] { enEjecucion = false; });
        // The run stops itself once A has been painted with five values, or
        // at the time limit.
        QTimer vigia;
        // Checks every 10 ms whether A has shown five different values, and then asks the run to
        // stop.
        connect(&vigia, &QTimer::timeout, &v, [&] {
            if (enEjecucion && pintados.textos.size() >= 5)
                v.mandos().pideDetener();
        });
        vigia.start(10);
        // If five values never come, the run is stopped after 20 s and the test fails below.
        QTimer::singleShot(20000, &v, [&] {
            alLimite = true;
            v.mandos().pideDetener();
        });
        // Clicking command2 starts the run.
        Q_EMIT v.findChild<Rimlight*>("command2")->Click();
        // The run goes on inside the event processing that starts it.
        QTRY_VERIFY_WITH_TIMEOUT(corrio && !enEjecucion, 30000);
        // Failing here means the run ended only at the limit, so A was not repainted while it went
        // on.
        QVERIFY2(!alLimite, qPrintable(QString("A was painted with %1 values in 20 s of running")
                                           .arg(pintados.textos.size())));
        // Closed so that no window is left shown after the row.
        v.close();
    }
};

QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
