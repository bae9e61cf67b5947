// The front panel's hand edits and trace options as the user reaches them:
// clicks on the readouts, the flag lamps, the PC box, the trace toggles,
// CLEAR and the check boxes, printing, and the memory commands plugged into
// the menu.
#include "panel/Botonera.h"
#include "panel/CaminoDatos.h"
#include "panel/ColumnaDerecha.h"
#include "tests/panel/Entorno.h"
#include "core/ModeloTraza.h"
#include "panel/EtiquetaLectura.h"
#include "panel/FranjaSuperior.h"
#include "core/ModeloGridTraza.h"
#include "panel/PestanaTraza.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/VentanasMemoria.h"
#include "controls/LED/diodoLED.h"
#include "panel/memoTmp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTableView>
#include <QTest>
#include <QTimer>

using L = EstadoMaquina::Lectura;

namespace {

// Double-clicks with the left button at the widget's centre, the default position for QTest mouse
// events.
void dobleClick(QWidget* w)
{
    QTest::mouseDClick(w, Qt::LeftButton);
}

// Collects the horizontal header text of every column, so a test can compare which trace columns
// are shown.
QStringList cabeceras(const QAbstractItemModel* m)
{
    QStringList lista;
    for (int c = 0; c < m->columnCount(); ++c)
        lista << m->headerData(c, Qt::Horizontal).toString();
    return lista;
}

} // namespace

class TstEdicionPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // I_LL opens on a single click, the others on a double click.
    void clicsEnLasLecturas()
    {
        // Builds the main window environment; carga must succeed before any control is reached.
        EntornoPrincipal e;
        QVERIFY(e.carga());
        CaminoDatos* c = e.camino();
        e.ventana->show();
        // A single click on I_LH opens nothing; only the double click below asks.
        QTest::mouseClick(c->lectura(L::I_LH), Qt::LeftButton);
        QVERIFY(e.dialogos.registros.isEmpty());
        e.dialogos.respondeEntrada(QStringLiteral("3f"));
        dobleClick(c->lectura(L::I_LH));
        QCOMPARE(e.maquina.estado.get_I_LH(), QStringLiteral("3Fh"));
        // The recorded questions are cleared so the count below holds only the I_LL dialog.
        e.dialogos.limpia();
        e.dialogos.respondeEntrada(QStringLiteral("c4"));
        // On I_LL one click is enough: the answer "c4" is stored as "C4h".
        QTest::mouseClick(c->lectura(L::I_LL), Qt::LeftButton);
        QCOMPARE(e.maquina.estado.get_I_LL(), QStringLiteral("C4h"));
        QCOMPARE(e.dialogos.registros.size(), 1);
        // No dialog for the memory byte and the ALU.
        e.dialogos.limpia();
        dobleClick(c->lectura(L::I_MEM));
        dobleClick(c->lectura(L::I_ALU));
        QVERIFY(e.dialogos.registros.isEmpty());
        // The program counter moves the PC box.
        e.dialogos.respondeEntrada(QStringLiteral("100"));
        // The answer "100" reaches both the PC box, as "0100", and the readout, as "0100h".
        dobleClick(c->lectura(L::I_PC));
        QCOMPARE(e.columna()->pc->text(), QStringLiteral("0100"));
        QCOMPARE(c->lectura(L::I_PC)->text(), QStringLiteral("0100h"));
    }

    // A double click on a flag's name label edits the flag; its lamp follows.
    void banderasYLamparas_data()
    {
        // lampara is the index passed to diodo() for the lamp that shows each flag.
        QTest::addColumn<L>("bandera");
        QTest::addColumn<int>("lampara");
        QTest::addRow("Z") << L::I_FZ << 1;
        QTest::addRow("C") << L::I_FC << 2;
        QTest::addRow("O") << L::I_FO << 3;
        QTest::addRow("I") << L::I_FI << 4;
    }
    void banderasYLamparas()
    {
        QFETCH(L, bandera);
        QFETCH(int, lampara);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        CaminoDatos* c = e.camino();
        e.ventana->show();
        e.dialogos.respondeEntrada(QStringLiteral("1"));
        // The first edit comes from the flag's name label, the later ones from its readout; both
        // open the same flag dialog.
        dobleClick(c->nombreBandera(bandera));
        QCOMPARE(e.maquina.estado.texto(bandera), QStringLiteral("1"));
        QVERIFY(e.diodo(lampara)->encendido());
        QCOMPARE(c->nombreBandera(bandera)->text().size(), 1); // the label keeps its letter
        e.dialogos.respondeEntrada(QStringLiteral("0"));
        dobleClick(c->lectura(bandera));
        QVERIFY(!e.diodo(lampara)->encendido());
        // "2" is no flag value: the flag stays 0 and its lamp stays off.
        e.dialogos.respondeEntrada(QStringLiteral("2"));
        dobleClick(c->lectura(bandera));
        QCOMPARE(e.maquina.estado.texto(bandera), QStringLiteral("0"));
        QVERIFY(!e.diodo(lampara)->encendido());
    }

    void cajaPC()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        // A click in the PC box opens the starting-position dialog; "8000" sets the readout to
        // "8000h" and the box to "8000".
        QLineEdit* pc = e.columna()->pc;
        e.ventana->show();
        e.dialogos.respondeEntrada(QStringLiteral("8000"));
        QTest::mouseClick(pc, Qt::LeftButton);
        QCOMPARE(e.maquina.estado.get_I_PC(), QStringLiteral("8000h"));
        QCOMPARE(pc->text(), QStringLiteral("8000"));
        // A refused answer shows one message and leaves the box at its last value.
        e.dialogos.respondeEntrada(QStringLiteral("zz"));
        QTest::mouseClick(pc, Qt::LeftButton);
        QCOMPARE(e.dialogos.textos(), QStringList{QStringLiteral("Error en la imputación de la posición inicial")});
        QCOMPARE(pc->text(), QStringLiteral("8000"));
        // A Right arrow key in the PC box closes the trace root node, as teclaLiberadaEnPC does in
        // the logic test.
        e.ventana->trazaEjecucion().traza().nodoTrazaAbierto = true;
        pc->setFocus();
        QTest::keyClick(pc, Qt::Key_Right);
        QVERIFY(!e.ventana->trazaEjecucion().traza().nodoTrazaAbierto);
    }

    void conmutadoresYColumnas()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        PestanaTraza* t = e.ventana->findChild<PestanaTraza*>();
        const QAbstractItemModel* m = t->grid()->model();
        // Default trace columns; slot 7 of the followed registers starts as "NULL".
        QCOMPARE(cabeceras(m), (QStringList{"PC", "A", "B", "C", "D", "E", "Instrucción"}));
        QCOMPARE(e.ventana->trazaEjecucion().grid().registrosSeguidos[7], QStringLiteral("NULL"));
        e.ventana->trazaEjecucion().grid().anotaFilaTraza(QStringLiteral("NOP"));
        QCOMPARE(m->rowCount(), 1);
        auto pulsa = [&](const char* nombre) {
            QTest::mouseClick(e.ventana->findChild<Rimlight*>(QString::fromLatin1(nombre)), Qt::LeftButton);
        };
        // These two toggles together add the SP and RF columns.
        pulsa("Rimlight13");
        pulsa("Rimlight15");
        QCOMPARE(cabeceras(m), (QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción"}));
        QCOMPARE(m->rowCount(), 0); // a toggle empties the grid
        // Rimlight13 and Rimlight15 are pressed a second time here; after these eight presses only
        // the instruction column is left.
        for (const char* n : {"Rimlight12", "Rimlight13", "Rimlight7", "Rimlight8", "Rimlight9", "Rimlight10",
                              "Rimlight11", "Rimlight15"})
            pulsa(n);
        QCOMPARE(cabeceras(m), QStringList{"Instrucción"});
        // CLEAR keeps the columns.
        e.ventana->trazaEjecucion().grid().anotaFilaTraza(QStringLiteral("NOP"));
        // CLEAR empties the rows that were just added.
        pulsa("Rimlight14");
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(cabeceras(m), QStringList{"Instrucción"});
    }

    void casillaDeshabilitado()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        QCheckBox* d = e.columna()->deshabilitado;
        QCheckBox* estados = e.columna()->estados;
        e.ventana->trazaEjecucion().traza().nodoTrazaAbierto = true;
        // Checking the box greys out the states box, flips the tooltip to the enabling text and
        // closes the trace root; unchecking restores the box and the tooltip.
        d->setChecked(true);
        QVERIFY(!estados->isEnabled());
        QCOMPARE(d->toolTip(), QStringLiteral("Habilita el seguimiento de la traza"));
        QVERIFY(!e.ventana->trazaEjecucion().traza().nodoTrazaAbierto);
        d->setChecked(false);
        QVERIFY(estados->isEnabled());
        QCOMPARE(d->toolTip(), QStringLiteral("Deshabilita el seguimiento de la traza"));
    }

    void imprimirSinImpresora()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        // Both print commands are enabled whether or not a printer exists; the refusal comes only
        // when printing is tried.
        QVERIFY(e.control<Botonera>("botonera")->habilitada("ID_Imprimir"));
        QVERIFY(e.ventana->findChild<PestanaTraza*>()->botonImprimir()->isEnabled());
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        e.ventana->botonera_herramientaPulsada("ID_Imprimir");
        QCOMPARE(e.dialogos.textos(),
                 QStringList{QStringLiteral("No hay ninguna impresora instalada: no se puede imprimir la traza.")});
    }

    void comandosDeMemoria()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        // Plugs the memory windows into the main window; the returned object is what fraccion() is
        // read from below.
        VentanasMemoria* vm = VentanasMemoria::instala(*e.ventana, e.g, e.dialogos, e.maquina, e.selector, false);
        Botonera* b = e.control<Botonera>("botonera");
        QVERIFY(b->habilitada("memoria"));
        QVERIFY(b->habilitada("verFraccionMemoria"));
        QVERIFY(e.control<FranjaSuperior>("SSPanel5")->boton("verMem")->isEnabled());
        QVERIFY(e.columna()->command3->isEnabled());

        // The memory window opens modally and edits the working image.
        e.dialogos.respondeEntrada(QStringLiteral("5"));
        // Queued before the modal memory window opens, so it runs inside that window's event loop:
        // it types 1ff in Text1, presses command1, whose question takes the scripted "5", and
        // rejects the window so the command returns.
        QTimer::singleShot(0, [] {
            auto* memoria = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(memoria);
            memoria->findChild<QLineEdit*>("Text1")->setText("1ff");
            QTest::mouseClick(memoria->findChild<Rimlight*>("command1"), Qt::LeftButton);
            memoria->reject();
        });
        e.ventana->botonera_herramientaPulsada("memoria");
        // The answer written through the memory window lands in the machine's memory at 01FFh.
        QCOMPARE(e.maquina.leeMemoria("01FF"), QStringLiteral("05"));

        // One fragment viewer: a second command brings it forward unasked.
        e.dialogos.limpia();
        e.dialogos.respondeEntrada(QStringLiteral("1fe"));
        // The answer "1fe" opens a viewer of 24 positions, 01FEh to 0215h; row 0, column 1 shows
        // 05, the byte written at 01FFh above.
        e.ventana->botonera_herramientaPulsada("verFraccionMemoria");
        QVERIFY(vm->fraccion());
        QVERIFY(vm->fraccion()->isVisible());
        QCOMPARE(vm->fraccion()->windowTitle(), QStringLiteral("Posiciones de memoria [01FEh - 0215h]"));
        QCOMPARE(vm->fraccion()->memo()->model()->index(0, 1).data().toString(), QStringLiteral("05"));
        memoTmp* primero = vm->fraccion();
        // A second command brings back the same viewer without asking, so still one recorded
        // question.
        e.ventana->botonera_herramientaPulsada("verFraccionMemoria");
        QCOMPARE(vm->fraccion(), primero);
        QCOMPARE(e.dialogos.registros.size(), 1);
        // Closed, it asks again; an empty answer leaves no window.
        primero->close();
        // QTRY_VERIFY keeps processing events until fraccion() returns null.
        QTRY_VERIFY(!vm->fraccion());
        // An empty answer is asked (two questions now) but opens no viewer.
        e.dialogos.respondeEntrada(QString());
        e.ventana->botonera_herramientaPulsada("verFraccionMemoria");
        QCOMPARE(e.dialogos.registros.size(), 2);
        QVERIFY(!vm->fraccion());
    }
};

// The main window is shown, so a full QApplication is needed.
QTEST_MAIN(TstEdicionPanel)
#include "tst_edicion_panel.moc"
