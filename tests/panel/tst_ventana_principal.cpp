// The main window: its state right after the load, the layout rules, the
// readouts and lamps following the machine state, the program list, and a
// program file loaded, stepped and run to a stop address.
#include "platform/ArchivoTexto.h"
#include "panel/AcercaDe.h"
#include "panel/Botonera.h"
#include "panel/CaminoDatos.h"
#include "panel/Desensamblar.h"
#include "assembler/ventanas/Ensamblador.h"
#include "panel/ColumnaDerecha.h"
#include "tests/panel/Entorno.h"
#include "panel/EtiquetaLectura.h"
#include "core/FicheroEjecutable.h"
#include "controls/Foldstack/Foldstack.h"
#include "panel/FranjaSuperior.h"
#include "core/JuegoInstrucciones.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "controls/Gridpane/Gridpane.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "panel/PestanaTraza.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/logica/Transferencia.h"
#include "panel/VentanaCargar.h"
#include "panel/VentanaSalvar.h"
#include "panel/VentanaTransfiriendo.h"
#include "controls/ControlBase/Twips.h"
#include "controls/LED/diodoLED.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Opens the assembler editor from the main window's tool strip and types
// `programa` into it; null when the editor did not come up in front.
Ensamblador* escribeEnElEditor(EntornoPrincipal& e, const char* programa)
{
    // Goes through the same handler that the menu entry and its button reach.
    e.ventana->botonera_herramientaPulsada("ensamblador");
    Ensamblador* editor = e.editor();
    // Typing only reaches the editor once it is the active window, so the function gives up when
    // it never becomes active.
    if (!editor || !QTest::qWaitForWindowActive(editor))
        return nullptr;
    SuperficieTexto& texto = editor->texto()->texto();
    // Focus goes to the text surface first; otherwise the key clicks would land elsewhere in the
    // editor.
    texto.setFocus();
    QTest::keyClicks(&texto, programa);
    return editor;
}

// Each test builds and loads its own EntornoPrincipal. Message and input boxes are answered from
// queued replies in e.dialogos and recorded in its registros. Modal windows are worked by a
// zero-interval timer that acts once the window is the active modal widget.
class TstVentanaPrincipal : public QObject
{
    Q_OBJECT

    /// Every readout label shows the text the machine state holds.
    static void compruebaLecturas(const EntornoPrincipal& e, const EstadoMaquina& estado)
    {
        for (int i = 0; i < EstadoMaquina::numLecturas; ++i) {
            const auto l = EstadoMaquina::Lectura(i);
            // PC and FIN are shown in the right column's boxes, not on the data path, so they are
            // checked separately after the loop.
            if (l == EstadoMaquina::PC || l == EstadoMaquina::FIN)
                continue;
            QCOMPARE(e.camino()->lectura(l)->text(), estado.texto(l));
        }
        QCOMPARE(e.columna()->pc->text(), estado.get_PC());
        QCOMPARE(e.columna()->fin->text(), estado.get_FIN());
    }

    // INR A / JMP [0000h]: a program that runs until it is stopped.
    static void cargaBucleSinFin(Maquina& maquina)
    {
        // Written straight into the working memory, so no program file or table entry is involved.
        maquina.escribeMemoria("0000", "4B");
        maquina.escribeMemoria("0001", "74");
        maquina.escribeMemoria("0002", "FF");
        maquina.escribeMemoria("0003", "FF");
    }

private Q_SLOTS:
    void estadoTrasLaCarga()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        QCOMPARE(v.windowTitle(), QString("Vescora 1.4"));
        // The memory image is made in the application folder e.dir, which is also rutaAplicacion.
        QVERIFY(QFile::exists(e.dir.filePath("memoria.mdb"))); // created blank
        QVERIFY(e.maquina.baseDatosMemoria.abierta());
        QCOMPARE(e.g.rutaAplicacion, e.dir.path());
        QCOMPARE(v.archivoAyuda(), e.dir.filePath("Vescora.html"));
        QCOMPARE(e.g.imagenMemoria, QString("Memoria.mdb"));

        QCOMPARE(v.trazaEjecucion().grid().columnas(),
                 QStringList({"PC", "A", "B", "C", "D", "E", "Instrucción"}));
        // Only the header row: nothing has been traced yet.
        QCOMPARE(v.trazaEjecucion().grid().filas(), 1);
        QCOMPARE(v.trazaEjecucion().grid().registrosSeguidos[7], QString("NULL"));
        QVERIFY(!e.diodo(1)->encendido() && !e.diodo(2)->encendido() && !e.diodo(3)->encendido());
        // Among the eight lamps only lamp 4 is lit, in line with I_FI reading 1 below.
        QVERIFY(e.diodo(4)->encendido());
        for (int i = 5; i <= 8; ++i)
            QVERIFY(!e.diodo(i)->encendido());
        QVERIFY(std::all_of(e.maquina.puertos.begin(), e.maquina.puertos.end(), [](const QString& p) { return p == "NULL"; }));
        QCOMPARE(e.columna()->listaProgramas->count(), 0);
        QVERIFY(!e.columna()->listaProgramas->isEnabled());
        QVERIFY(!e.columna()->rimlight2->isEnabled());
        for (QLabel* d : e.columna()->direcciones)
            QCOMPARE(d->text(), QString("0000"));
        QCOMPARE(e.columna()->pc->text(), QString("0000"));
        QCOMPARE(e.columna()->fin->text(), QString("FFFF"));
        QCOMPARE(e.camino()->lectura(EstadoMaquina::I_PC)->text(), QString("0000h"));
        QCOMPARE(e.camino()->lectura(EstadoMaquina::I_FI)->text(), QString("1"));
        QCOMPARE(e.camino()->lectura(EstadoMaquina::I_ALU)->text(), QString("?"));
        QVERIFY(!e.camino()->longitudBusesVisible());
        compruebaLecturas(e, e.maquina.estado);

        // Trace toggles: PC, A to E and Instrucción pressed; SP and RF not.
        QStringList pulsados;
        for (Rimlight* r : e.ventana->findChild<PestanaTraza*>()->conmutadores())
            if (r->Presionado())
                pulsados << r->caption();
        // The pressed toggles match the grid's columns checked above, in the same order.
        QCOMPARE(pulsados, QStringList({"PC", "A", "B", "C", "D", "E", "Instrucción"}));

        // Tabs and captions.
        QCOMPARE(e.control<QTabWidget>("SSTab1")->tabText(0), QString(" Camino de Datos de Vescora  "));
        QCOMPARE(e.control<QTabWidget>("SSTab1")->tabText(1), QString("Seguimiento de la traza"));
        QCOMPARE(e.columna()->command2->caption(), QString("Ejecutar"));
        // While idle the Ejecutar button is shown and command7 is hidden. programaPasoYEjecucion
        // shows them swap during a run.
        QVERIFY(e.columna()->command2->isVisibleTo(&v));
        QVERIFY(!e.columna()->command7->isVisibleTo(&v));
        const QStringList captions = {"Cargar software", "Salvar software", "Ensamblador", "Desensamblar",
                                      "Conexiones", "MEMO", "Ayuda"};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(e.control<FranjaSuperior>("SSPanel5")->botones()[i]->caption(), captions[i]);
        QCOMPARE(e.control<FranjaSuperior>("SSPanel5")->boton("verMem")->toolTip(), QString("Visualiza la memoria"));
    }

    void menus()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        Botonera* b = e.control<Botonera>("botonera");
        QCOMPARE(b->ids(), QStringList({"cargar", "salvar", "ID_Imprimir", "salir", "ensamblador",
                                        "ID_Desensamblar", "memoria", "conexion", "longitudBuses", "colorBUS",
                                        "verFraccionMemoria", "retardo", "reset", "contenido", "acercaDe"}));
        // memoria and conexion each have two entries, and registraHerramienta later wires both to
        // one handler.
        QCOMPARE(b->herramientas("memoria").size(), 2);
        QCOMPARE(b->herramientas("conexion").size(), 2);
        // Built commands are enabled, the others wait for their windows.
        for (const char* id : {"cargar", "salvar", "salir", "reset", "retardo", "longitudBuses", "colorBUS",
                               "ensamblador", "ID_Desensamblar", "acercaDe", "contenido"})
            QVERIFY2(b->habilitada(id), id);
        // No handler is registered yet for these, so their entries and the verMem button stay
        // disabled.
        for (const char* id : {"memoria", "conexion"})
            QVERIFY2(!b->habilitada(id), id);
        QVERIFY(!e.control<FranjaSuperior>("SSPanel5")->boton("verMem")->isEnabled());
        QVERIFY(e.control<FranjaSuperior>("SSPanel5")->boton("icono_cargar")->isEnabled());

        // The bus-width entry shows and hides the marks.
        b->herramientas("longitudBuses").first()->trigger();
        QVERIFY(e.camino()->longitudBusesVisible());
        b->herramientas("longitudBuses").first()->trigger();
        QVERIFY(!e.camino()->longitudBusesVisible());

        // A command registered later enables its entries and button.
        int veces = 0;
        e.ventana->registraHerramienta("memoria", [&] { ++veces; });
        QVERIFY(b->habilitada("memoria"));
        QVERIFY(e.control<FranjaSuperior>("SSPanel5")->boton("verMem")->isEnabled());
        for (QAction* a : b->herramientas("memoria"))
            a->trigger();
        // Both entries call the same handler, once each.
        QCOMPARE(veces, 2);
    }

    void retardoDesdeElMenu()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        e.dialogos.respondeEntrada(QString("250"));
        e.ventana->botonera_herramientaPulsada("retardo");
        // The number typed into the input box becomes the instruction delay.
        QCOMPARE(e.ventana->mandos().retardoInstrucciones, 250);
        // The box offers the current delay as its default, which is 0 right after the load.
        QCOMPARE(e.dialogos.registros[0].porDefecto, QString("0"));
    }

    // Each command of the editor, disassembler, about and help entries,
    // given from the menu or from its button, reaches its own window: the
    // modal ones are seen as the active modal window (and closed), the
    // editor stays open beside the main window, help goes to the viewer.
    void herramientasAbrenSuVentana_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("esperado");
        // A row with an id goes through the menu entry; a row with an empty id emits the named
        // button's Click instead.
        QTest::addRow("menu ensamblador") << "ensamblador" << "" << "Ensamblador";
        QTest::addRow("button nuevo") << "" << "nuevo" << "Ensamblador";
        QTest::addRow("menu ID_Desensamblar") << "ID_Desensamblar" << "" << "Desensamblar";
        QTest::addRow("button desensambla") << "" << "desensambla" << "Desensamblar";
        QTest::addRow("menu acercaDe") << "acercaDe" << "" << "AcercaDe";
        QTest::addRow("menu contenido") << "contenido" << "" << "ayuda";
        QTest::addRow("button Rimlight19") << "" << "Rimlight19" << "ayuda";
    }
    void herramientasAbrenSuVentana()
    {
        QFETCH(QString, id);
        QFETCH(QString, boton);
        QFETCH(QString, esperado);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        // An empty page is enough for help to find its file.
        QFile pagina(e.dir.filePath("Vescora.html"));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.close();
        QList<QUrl> paginas;
        // The viewer is replaced by a recorder that reports success, so no browser opens.
        v.fijaAbridorAyuda([&](const QUrl& u) {
            paginas << u;
            return true;
        });

        QStringList vistas;
        QTimer usuario;
        // With interval zero, the timer fires on every turn of the event loop. It records the
        // class of whatever modal dialog is up and rejects it, which ends that dialog's exec so
        // the trigger can return.
        connect(&usuario, &QTimer::timeout, &v, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                vistas << d->metaObject()->className();
                d->reject();
            }
        });
        usuario.start(0);
        if (!id.isEmpty()) {
            QVERIFY(e.control<Botonera>("botonera")->habilitada(id));
            e.control<Botonera>("botonera")->herramientas(id).first()->trigger();
        } else {
            Rimlight* r = v.findChild<Rimlight*>(boton);
            QVERIFY(r && r->isEnabled());
            Q_EMIT r->Click();
        }

        if (esperado == "Ensamblador") {
            // QTRY is used because the editor may come up after the trigger returns.
            QTRY_VERIFY(e.editor() && e.editor()->isVisible());
            QCOMPARE(e.editor()->documento().carpeta, QDir::currentPath());
            QVERIFY(!e.editor()->isModal());
            // Asked again, the same editor comes forward.
            Ensamblador* primero = e.editor();
            // A second request brings the existing editor forward; it does not build another.
            v.botonera_herramientaPulsada("ensamblador");
            QCOMPARE(e.editor(), primero);
            QCOMPARE(v.findChildren<Ensamblador*>().size(), 1);
        } else if (esperado == "ayuda") {
            QTRY_COMPARE(paginas.size(), 1);
            QCOMPARE(paginas[0], QUrl::fromLocalFile(e.dir.filePath("Vescora.html")));
        } else {
            QTRY_COMPARE(vistas, QStringList({esperado}));
        }
        usuario.stop();
        // Opening any of these windows shows no message box.
        QVERIFY(e.dialogos.registros.isEmpty());
        if (esperado != "Ensamblador")
            QVERIFY(!e.editor());
    }

    // Help that cannot be shown is explained, from either help command.
    void ayudaQueNoSePuedeMostrar_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hayPagina");
        QTest::addColumn<QString>("inicio");
        QTest::addRow("contenido, no page") << "contenido" << false << "No se encuentra el archivo de ayuda";
        QTest::addRow("Rimlight19, no page") << "Rimlight19" << false << "No se encuentra el archivo de ayuda";
        QTest::addRow("contenido, no viewer") << "contenido" << true << "No hay ningún programa";
        QTest::addRow("Rimlight19, no viewer") << "Rimlight19" << true << "No hay ningún programa";
    }
    void ayudaQueNoSePuedeMostrar()
    {
        QFETCH(QString, id);
        QFETCH(bool, hayPagina);
        QFETCH(QString, inicio);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        if (hayPagina) {
            QFile pagina(e.dir.filePath("Vescora.html"));
            // The file only needs to exist; it is closed when pagina goes out of scope.
            QVERIFY(pagina.open(QIODevice::WriteOnly));
        }
        int intentos = 0;
        e.ventana->fijaAbridorAyuda([&](const QUrl&) {
            ++intentos;
            return false;
        });
        e.ventana->botonera_herramientaPulsada(id);
        // With no page the error comes before any viewer is tried; with a page the viewer is tried
        // once and fails.
        QCOMPARE(intentos, hayPagina ? 1 : 0);
        QCOMPARE(e.dialogos.registros.size(), 1);
        QVERIFY2(e.dialogos.registros[0].texto.startsWith(inicio), qPrintable(e.dialogos.registros[0].texto));
        // The message names the page with native separators.
        QVERIFY(e.dialogos.registros[0].texto.contains(QDir::toNativeSeparators(e.dir.filePath("Vescora.html"))));
        QCOMPARE(e.dialogos.registros[0].titulo, QString("ERROR"));
    }

    // A range disassembled from the working memory image reaches the editor,
    // which opens with it; the hand-over is then taken.
    void desensambladoLlegaAlEditor()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        e.maquina.escribeMemoria("1000", "64"); // MVI 05h, A
        e.maquina.escribeMemoria("1001", "05");
        e.maquina.escribeMemoria("1002", "7B"); // RET
        QTimer usuario;
        connect(&usuario, &QTimer::timeout, &v, [&] {
            if (auto* d = qobject_cast<Desensamblar*>(QApplication::activeModalWidget())) {
                // Each cambiaPosicion asks through an input box, so its answer is queued just
                // before the call. true sets the start and false the end, giving the range 1000 to
                // 1002.
                e.dialogos.respondeEntrada(QString("1000"));
                d->cambiaPosicion(true);
                e.dialogos.respondeEntrada(QString("1002"));
                d->cambiaPosicion(false);
                d->botonDesensamblar()->click();
            }
        });
        usuario.start(0);
        v.botonera_herramientaPulsada("ID_Desensamblar");
        usuario.stop();
        QVERIFY(e.editor() && e.editor()->isVisible());
        // Carriage returns are removed, so the comparison is on lines alone.
        QCOMPARE(e.editor()->texto()->Text().remove('\r'), QString("MVI 05h, A\nRET\n"));
        QCOMPARE(e.editor()->CPInicial()->text(), QString("1000"));
        // The editor took the pending disassembly, so a later opening finds none.
        QVERIFY(!e.g.traspaso.desensambladoPendiente());
    }

    // Closing the main window offers the editor's modified program for
    // saving first; a save that does not happen keeps both windows open.
    void cerrarConEditorModificado_data()
    {
        QTest::addColumn<bool>("salva");
        QTest::addColumn<bool>("cierra");
        QTest::addRow("not saved") << false << true;
        QTest::addRow("save failed") << true << false;
    }
    void cerrarConEditorModificado()
    {
        QFETCH(bool, salva);
        QFETCH(bool, cierra);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        QPointer<Ensamblador> editor = escribeEnElEditor(e, "NOP");
        QVERIFY(editor);
        // The typed NOP alone marks the text as modified, which is what makes closing ask first.
        QVERIFY(editor->texto()->TextoModificado());
        // A folder that cannot be written makes the save fail.
        editor->documento().carpeta = e.dir.filePath("no-existe/tampoco");
        e.dialogos.respondeMensaje(salva ? RespuestaMensaje::Si : RespuestaMensaje::No);
        // close() returns whether the window accepted the close. With "No" it closes without
        // saving; with "Si" and a failed save it stays open.
        QCOMPARE(v.close(), cierra);
        QVERIFY(!e.dialogos.registros.isEmpty());
        QCOMPARE(e.dialogos.registros[0].titulo, QString("Atención"));
        // The memory image closes exactly when the main window does.
        QCOMPARE(e.maquina.baseDatosMemoria.abierta(), !cierra);
        if (!cierra)
            QVERIFY(editor && editor->isVisible() && v.isVisible());
    }

    // A program written in the assembler editor and translated there is
    // loaded by typing its name in "Cargar": the new program, its
    // translation and the load all use the current folder, the student's,
    // not the application folder.
    void programaDelEditorSeCargaPorSuNombre()
    {
        CarpetaDeTrabajo practicas;
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        QPointer<Ensamblador> editor = escribeEnElEditor(e, "MVI 5, A");
        QVERIFY(editor);
        editor->herramienta("ensamblar")->trigger();
        QVERIFY(e.dialogos.registros.isEmpty());
        const QString programa = QStringLiteral("Sin Título.ejc");
        QStringList lineas;
        QString error;
        QVERIFY2(ArchivoTexto::leeLineas(practicas.dir.filePath(programa), lineas, error), qPrintable(error));
        // Only the student's folder gets the translation.
        QVERIFY(!QFile::exists(e.dir.filePath(programa)));

        QTimer usuario;
        connect(&usuario, &QTimer::timeout, &v, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* c = qobject_cast<VentanaCargar*>(w)) {
                c->nombre()->setText(programa);
                c->botonCargar()->click();
            } else if (auto* t = qobject_cast<VentanaTransfiriendo*>(w); t && t->terminada()) {
                t->command1()->click();
            }
        });
        usuario.start(0);
        v.botonera_herramientaPulsada("cargar");
        usuario.stop();
        QCOMPARE(e.dialogos.textos(), QStringList());
        QCOMPARE(e.columna()->listaProgramas->currentText(), programa);
        QCOMPARE(e.maquina.estado.get_PC(), QString("1000"));
        QCOMPARE(e.maquina.leeMemoria("1000"), lineas.value(9));
        QCOMPARE(e.maquina.leeMemoria("1001"), lineas.value(10));
        // Cleared so that the editor closing at the end of the test asks nothing.
        editor->texto()->setTextoModificado(false);
    }

    // "Salir" closes the assembler editor first, which offers its modified
    // program for saving as the window's close does; the program ends only
    // when the editor has closed.
    void salirConEditorModificado_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("fallaGuardado");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<bool>("termina");
        QTest::addRow("not saved") << int(RespuestaMensaje::No) << false << false << true;
        QTest::addRow("saved") << int(RespuestaMensaje::Si) << false << true << true;
        QTest::addRow("save failed") << int(RespuestaMensaje::Si) << true << false << false;
    }
    void salirConEditorModificado()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, fallaGuardado);
        CarpetaDeTrabajo practicas;
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        int fines = 0;
        // The program's end is replaced by a counter, so Salir can be seen to end the program
        // without quitting the test.
        v.fijaFinPrograma([&] { ++fines; });
        v.show();
        QPointer<Ensamblador> editor = escribeEnElEditor(e, "NOP");
        QVERIFY(editor);
        if (fallaGuardado)
            editor->documento().carpeta = practicas.dir.filePath("no-existe/tampoco");
        e.dialogos.respondeMensaje(RespuestaMensaje(respuesta));
        e.control<Botonera>("botonera")->herramientas("salir").first()->trigger();
        QVERIFY(!e.dialogos.registros.isEmpty());
        // The editor's prompt uses CR LF between its two sentences.
        QCOMPARE(e.dialogos.registros[0].texto,
                 QStringLiteral("El contenido del programa Sin Título.ass ha cambiado.\r\n¿Desea salvar dichos cambios?"));
        // The file exists only in the "saved" row; the failed save leaves nothing.
        QTEST(QFile::exists(practicas.dir.filePath("Sin Título.ass")), "guardado");
        QFETCH(bool, termina);
        QCOMPARE(fines, termina ? 1 : 0);
        // The editor is gone or hidden exactly when the program ends.
        QCOMPARE(editor.isNull() || !editor->isVisible(), termina);
        if (!termina) {
            QVERIFY(v.isVisible());
            QVERIFY(e.maquina.baseDatosMemoria.abierta());
            editor->texto()->setTextoModificado(false);
        }
    }

    void disposicion()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        // A fixed starting size, so the growth is measured from a known layout.
        v.resize(800, 500);
        // Lets the resize and the layout take effect before measuring.
        QCoreApplication::processEvents();
        QWidget* cliente = v.centralWidget();
        const QRect fs = e.columna()->foldstack1->rectTwips();
        const QSize tab = e.control<QTabWidget>("SSTab1")->size();
        const QSize pic = e.camino()->size();
        const int panel1 = e.control<QWidget>("SSPanel1")->x();
        const int panel5 = e.control<FranjaSuperior>("SSPanel5")->width();
        // 60 pixels (900 twips) larger both ways.
        const QSize antes = cliente->size();
        v.resize(v.width() + 60, v.height() + 60);
        QCoreApplication::processEvents();
        QCOMPARE(cliente->size(), antes + QSize(60, 60));
        // 60 pixels is 900 twips, which is 15 twips a pixel. The fold stack keeps its distance
        // from the right edge and its top, and stretches downward.
        QCOMPARE(e.columna()->foldstack1->leftTwips(), fs.left() + 900);
        QCOMPARE(e.columna()->foldstack1->heightTwips(), fs.height() + 900);
        QCOMPARE(e.columna()->foldstack1->topTwips(), fs.top());
        QCOMPARE(e.control<QTabWidget>("SSTab1")->size(), tab + QSize(60, 60));
        QCOMPARE(e.camino()->size(), pic + QSize(60, 60));
        QCOMPARE(e.control<QWidget>("SSPanel1")->x(), panel1 + 60);
        QCOMPARE(e.control<FranjaSuperior>("SSPanel5")->width(), panel5 + 60);
        // The tab widget sits at the left edge, 940 twips down, below the top strip.
        QCOMPARE(e.control<QTabWidget>("SSTab1")->pos(), QPoint(0, Twips::aPixeles(940)));
    }

    void lecturasSiguenAlEstado()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        e.maquina.estado.set_I_A("3Fh");
        e.maquina.estado.set_I_BUS_DIRECCIONES("1234h");
        e.maquina.estado.set_I_FZ("1");
        e.maquina.estado.set_I_FC("1");
        e.maquina.estado.set_I_FI("0");
        QCOMPARE(e.camino()->lectura(EstadoMaquina::I_A)->text(), QString("3Fh"));
        QVERIFY(e.diodo(1)->encendido());
        QVERIFY(e.diodo(2)->encendido());
        QVERIFY(!e.diodo(3)->encendido());
        QVERIFY(!e.diodo(4)->encendido());
        compruebaLecturas(e, e.maquina.estado);
        // Typing in PC moves the program counter.
        QTest::keyClicks(e.columna()->pc, "");
        e.columna()->pc->selectAll();
        QTest::keyClicks(e.columna()->pc, "1a");
        // PC keeps the text as typed, while I_PC shows it padded, uppercase and with an "h": 1a
        // becomes 001Ah.
        QCOMPARE(e.maquina.estado.get_PC(), QString("1a"));
        QCOMPARE(e.maquina.estado.get_I_PC(), QString("001Ah"));
        // Only hex digits go in.
        QTest::keyClicks(e.columna()->pc, "zz");
        // The z keys are refused, so PC still reads 1a.
        QCOMPARE(e.maquina.estado.get_PC(), QString("1a"));
        v.RESET();
        QVERIFY(!e.diodo(1)->encendido());
        // After RESET, lamp 1 is off again and lamp 4 is lit, as in the state after the load.
        QVERIFY(e.diodo(4)->encendido());
        // RESET writes this banner into row 1 of gridpane1.
        QCOMPARE(e.columna()->gridpane1->textoFila(1), QString("    Vescora    "));
        compruebaLecturas(e, e.maquina.estado);
    }

    void listaDeProgramas()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        TablaProgramas& t = v.programas();
        for (auto [nombre, a] : {std::pair{"A.EJC", 0x1000}, std::pair{"B.EJC", 0x2000}}) {
            t.habilitaBotones();
            // Each program has 16 code bytes, so B's code ends at 2000 + 16 - 1 = 200F.
            t.registra(nombre, quint16(a), 16, 0x0500, 4);
            t.seleccionaTrasCarga(nombre);
        }
        QComboBox* lista = e.columna()->listaProgramas;
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->currentText(), QString("B.EJC"));
        QVERIFY(lista->isEnabled());
        QVERIFY(e.columna()->rimlight3->isEnabled());
        QCOMPARE(e.columna()->direcciones[1]->text(), QString("200F"));
        QCOMPARE(e.columna()->pc->text(), QString("2000"));
        // Choosing A in the list.
        lista->setCurrentIndex(0);
        // In Qt, setCurrentIndex does not emit activated, which comes only from the user, so the
        // test emits it by hand.
        Q_EMIT lista->activated(0);
        QCOMPARE(e.columna()->direcciones[0]->text(), QString("1000"));
        QCOMPARE(e.maquina.estado.get_I_PC(), QString("1000h"));
        // Deleting all.
        t.eliminaTodos();
        QCOMPARE(lista->count(), 0);
        QVERIFY(!lista->isEnabled());
        QVERIFY(!e.columna()->rimlight2->isEnabled());
        QCOMPARE(e.columna()->direcciones[0]->text(), QString("0000"));
    }

    void programaPasoYEjecucion()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        // 0100 MVI 05h, A / MVI 03h, B / ADD B / STA 0200h / NOP / JMP [0100h]
        const QStringList codigo = {"64", "05", "60", "03", "30", "71", "00", "02", "FF", "74", "FF", "00"};
        // The header alternates comment lines and values: code start 0100, data start 0000, 12
        // code lines and 0 data lines. After the listing comment come the 12 bytes and the
        // separator.
        QStringList l = {FicheroEjecutable::comentarioInstrucciones, "0100", FicheroEjecutable::comentarioDatos,
                         "0000", FicheroEjecutable::comentarioLineas, " 12 ", FicheroEjecutable::comentarioNumDatos,
                         " 0 ", FicheroEjecutable::comentarioListado};
        l << codigo << FicheroEjecutable::separador;
        QString error;
        QVERIFY(ArchivoTexto::escribeLineas(e.dir.filePath("SUMA.EJC"), l, error));
        // preparaCarga reads the file, and transfiere then writes it into memory and lists it,
        // which puts it in the combo box.
        auto programa = Transferencia::preparaCarga(e.maquina, v.programas(), e.dir.filePath("SUMA.EJC"), "SUMA.EJC");
        QVERIFY(programa);
        Transferencia t(e.maquina, v.programas(), {});
        QVERIFY(t.transfiere("SUMA.EJC", *programa, error));
        QCOMPARE(e.columna()->listaProgramas->currentText(), QString("SUMA.EJC"));

        v.RESET();
        // RESET sets I_PC to the loaded program's start.
        QCOMPARE(e.maquina.estado.get_I_PC(), QString("0100h"));
        // One step runs the two-byte instruction at 0100. I_PC moves to 0102, the address bus
        // shows 0101h (the last byte read), and ssPanel4 shows the instruction that comes next.
        e.columna()->command1->Click();
        QCOMPARE(e.maquina.estado.get_I_A(), QString("05h"));
        QCOMPARE(e.maquina.estado.get_I_PC(), QString("0102h"));
        QCOMPARE(e.maquina.estado.get_PC(), QString("0102"));
        QCOMPARE(e.maquina.estado.get_I_RI(), QString("64h"));
        QCOMPARE(e.maquina.estado.get_I_BUS_DIRECCIONES(), QString("0101h"));
        QCOMPARE(e.columna()->ssPanel4->text(), QString("MVI 03h, B"));
        compruebaLecturas(e, e.maquina.estado);

        // Run to the NOP at 0108h: it is not executed.
        e.dialogos.respondeEntrada(QString("108"));
        QTest::mouseClick(e.columna()->fin, Qt::LeftButton);
        // The typed 108 is stored padded to four digits.
        QCOMPARE(e.maquina.estado.get_FIN(), QString("0108"));
        bool enMarcha = false;
        // The single shot fires inside ejecutar's run, so it sees the controls in their running
        // state: Stop shown, Ejecutar hidden, and stepping and the memory box disabled.
        QTimer::singleShot(0, &v, [&] {
            enMarcha = e.columna()->command7->isVisibleTo(&v) && !e.columna()->command2->isVisibleTo(&v)
                       && !e.columna()->command1->isEnabled() && !e.camino()->cajaMemoria()->isEnabled();
        });
        v.ejecutar();
        QVERIFY(enMarcha);
        // A = 05h + 03h = 08h, stored at 0200h. That is why L is 02h/00h and the address bus reads
        // 0200h at the stop.
        const QList<QPair<EstadoMaquina::Lectura, QString>> esperado = {
            {EstadoMaquina::I_PC, "0108h"}, {EstadoMaquina::PC, "0108"},    {EstadoMaquina::I_A, "08h"},
            {EstadoMaquina::I_B, "03h"},    {EstadoMaquina::I_C, "00h"},    {EstadoMaquina::I_D, "00h"},
            {EstadoMaquina::I_E, "00h"},    {EstadoMaquina::I_SPH, "00h"},  {EstadoMaquina::I_SPL, "00h"},
            {EstadoMaquina::I_RI, "71h"},   {EstadoMaquina::I_LH, "02h"},   {EstadoMaquina::I_LL, "00h"},
            {EstadoMaquina::I_MEM, "08h"},  {EstadoMaquina::I_BUS_DATOS, "08h"},
            {EstadoMaquina::I_BUS_DIRECCIONES, "0200h"}, {EstadoMaquina::I_ALU, "+"},
            {EstadoMaquina::I_FZ, "0"},     {EstadoMaquina::I_FC, "0"},     {EstadoMaquina::I_FO, "0"},
            {EstadoMaquina::I_FI, "1"},     {EstadoMaquina::FIN, "0108"},
        };
        for (const auto& [lectura, texto] : esperado)
            QCOMPARE(e.maquina.estado.texto(lectura), texto);
        compruebaLecturas(e, e.maquina.estado);
        QCOMPARE(e.maquina.leeMemoria("0200"), QString("08"));
        QCOMPARE(e.columna()->ssPanel4->text(), QString("NOP"));
        // Back to idle.
        QVERIFY(e.columna()->command2->isVisibleTo(&v));
        QVERIFY(!e.columna()->command2->Presionado());
        QVERIFY(!e.columna()->command7->isVisibleTo(&v));
        QVERIFY(e.columna()->command1->isEnabled());
        QVERIFY(e.camino()->cajaMemoria()->isEnabled());
        // Four instructions traced: one root and four nodes; four grid rows.
        QCOMPARE(v.trazaEjecucion().grid().filas(), 5);
        QCOMPARE(v.trazaEjecucion().grid().textoCelda(4, 6), QString("STA 0200h"));
        QCOMPARE(v.trazaEjecucion().traza().rowCount(), 1);
        QCOMPARE(v.trazaEjecucion().traza().rowCount(v.trazaEjecucion().traza().index(0, 0)), 4);
        // The trace viewer's CLEAR empties the tree, not the grid.
        e.columna()->command8->Click();
        QCOMPARE(v.trazaEjecucion().traza().rowCount(), 0);
        QCOMPARE(v.trazaEjecucion().grid().filas(), 5);
        QVERIFY(e.columna()->ssPanel4->text().isEmpty());
        // The grid's CLEAR keeps the header.
        e.ventana->findChild<PestanaTraza*>()->botonClear()->Click();
        QCOMPARE(v.trazaEjecucion().grid().filas(), 1);
    }

    void cargarYSalvarDesdeElMenu()
    {
        // The load window, then the transfer window, each answered as a user
        // would once it is the active modal window.
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        QStringList l = {FicheroEjecutable::comentarioInstrucciones, "0300", FicheroEjecutable::comentarioDatos,
                         "0000", FicheroEjecutable::comentarioLineas, " 2 ", FicheroEjecutable::comentarioNumDatos,
                         " 0 ", FicheroEjecutable::comentarioListado, "4B", "FF", FicheroEjecutable::separador};
        QString error;
        QVERIFY(ArchivoTexto::escribeLineas(e.dir.filePath("P.EJC"), l, error));
        // The file picker's answer is preset, so examina takes P.EJC without a real dialog.
        e.selector.respuesta = e.dir.filePath("P.EJC");
        QStringList vistas;
        QTimer usuario;
        connect(&usuario, &QTimer::timeout, &v, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* c = qobject_cast<VentanaCargar*>(w)) {
                vistas << c->windowTitle();
                c->examina();
                c->botonCargar()->click();
            } else if (auto* t = qobject_cast<VentanaTransfiriendo*>(w); t && t->terminada()) {
                vistas << t->windowTitle();
                t->command1()->click();
            } else if (auto* s = qobject_cast<VentanaSalvar*>(w)) {
                vistas << s->windowTitle();
                s->nombre()->setText("COPIA.EJC");
                s->botonSalvar()->click();
            }
        });
        usuario.start(0);
        v.botonera_herramientaPulsada("cargar");
        // Load and transfer were seen in that order, each once.
        QCOMPARE(vistas, QStringList({"Cargar SoftWare", "Transferir a Memoria"}));
        QCOMPARE(e.maquina.leeMemoria("0300"), QString("4B"));
        QCOMPARE(e.columna()->listaProgramas->currentText(), QString("P.EJC"));
        QCOMPARE(e.maquina.estado.get_PC(), QString("0300"));
        // No busy cursor is left behind once the load is over.
        QVERIFY(!QApplication::overrideCursor());
        v.botonera_herramientaPulsada("salvar");
        usuario.stop();
        QCOMPARE(vistas.last(), QString("Salvar Software"));
        // The copy is saved into the current folder.
        QVERIFY(QFile::exists(QDir::current().filePath("COPIA.EJC")));
    }

    void detenerDuranteLaEjecucion()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        e.maquina.escribeMemoria("0000", "74"); // JMP [0000h], forever
        e.maquina.escribeMemoria("0001", "FF");
        e.maquina.escribeMemoria("0002", "FF");
        int pasos = 0;
        // Every change of I_PC counts as a step, and the 50th clicks Stop (command7).
        connect(&e.maquina.estado, &EstadoMaquina::I_PCCambiado, &v, [&] {
            if (++pasos == 50)
                e.columna()->command7->Click();
        });
        v.ejecutar();
        // The check is "at least 50" because steps taken after the click still count.
        QVERIFY(pasos >= 50);
        QVERIFY(!v.mandos().enEjecucion());
        QVERIFY(e.columna()->command2->isVisibleTo(&v));
    }

    // A run at full speed still hands what the program posts (a queued
    // call: Stop, RESET, a command) to it between two instructions.
    void postadoEntreDosInstrucciones()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        cargaBucleSinFin(e.maquina);
        v.RESET();
        int instrucciones = 0;
        // Each row added to the grid is one traced instruction.
        connect(&v.trazaEjecucion().grid(), &QAbstractItemModel::rowsInserted, &v, [&] {
            // The stop is only queued, so it takes effect only if the run turns the event loop
            // between instructions. Exactly 500 rows shows it did so right after the 500th.
            if (++instrucciones == 500)
                QMetaObject::invokeMethod(&v.mandos(), &MandosMaquina::pideDetener, Qt::QueuedConnection);
        });
        v.ejecutar();
        QCOMPARE(instrucciones, 500);
        // Once the run is over, every view shows the machine as it stands.
        compruebaLecturas(e, e.maquina.estado);
        // The stop can fall after either instruction of the two-instruction loop, and ssPanel4
        // shows the one at I_PC.
        QCOMPARE(e.columna()->ssPanel4->text(), e.maquina.estado.get_I_PC() == "0001h" ? QString("JMP [0000h]")
                                                                                    : QString("INR A"));
    }

    // A modal window opened during a run holds it; while it is open the
    // panel shows the machine as it stands.
    void ventanaModalRetieneLaEjecucion()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        cargaBucleSinFin(e.maquina);
        v.RESET();
        int instrucciones = 0;
        int alAbrir = -1;
        int alCerrar = -1;
        QString textoA;
        bool lampara = true;
        connect(&v.trazaEjecucion().grid(), &QAbstractItemModel::rowsInserted, &v, [&] {
            if (++instrucciones != 300)
                return;
            // Queued, so the modal dialog opens from the event loop during the run, not inside the
            // rowsInserted handler.
            QMetaObject::invokeMethod(&v, [&] {
                QDialog modal(&v);
                modal.setModal(true);
                QTimer::singleShot(0, &modal, [&] {
                    alAbrir = instrucciones;
                    // Events are turned twenty times while the dialog is open. The count staying
                    // at 300 shows no instruction ran meanwhile.
                    for (int i = 0; i < 20; ++i)
                        QCoreApplication::processEvents();
                    alCerrar = instrucciones;
                    textoA = e.camino()->lectura(EstadoMaquina::I_A)->text();
                    // Lamp 1 must agree with I_FZ as it stands at that moment.
                    lampara = e.diodo(1)->encendido() == (e.maquina.estado.get_I_FZ() != "0");
                    modal.accept();
                });
                modal.exec();
                // The stop is asked as soon as the dialog closes, and the final count of 300 shows
                // nothing ran in between.
                v.mandos().pideDetener();
            }, Qt::QueuedConnection);
        });
        v.ejecutar();
        QCOMPARE(alAbrir, 300);
        QCOMPARE(alCerrar, 300);
        QCOMPARE(instrucciones, 300);
        QCOMPARE(textoA, e.maquina.estado.get_I_A());
        QVERIFY(lampara);
    }

    void cerrarDuranteLaEjecucion()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        v.show();
        e.maquina.escribeMemoria("0000", "74");
        e.maquina.escribeMemoria("0001", "FF");
        e.maquina.escribeMemoria("0002", "FF");
        // The close is asked from inside the run. ejecutar returns marked abandoned, and the
        // window's close waits for the next event pass.
        QTimer::singleShot(0, &v, [&] { v.close(); });
        v.ejecutar();
        QVERIFY(v.mandos().abandonado());
        QCoreApplication::processEvents(); // the deferred close
        QVERIFY(!v.isVisible());
        QVERIFY(!e.maquina.baseDatosMemoria.abierta()); // unloaded: the image is closed
    }

    // Every instruction text fits its grid column, also after the columns
    // are rebuilt with more registers traced.
    void columnaInstruccionCabe()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        QTableView* grid = e.ventana->findChild<PestanaTraza*>()->grid();
        auto compruebaCabe = [&] {
            // The instruction column must be the last one.
            const int c = grid->model()->columnCount() - 1;
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Instrucción"));
            const int ancho = grid->horizontalHeader()->sectionSize(c);
            for (int codigo = 0; codigo < 256; ++codigo) {
                // Every opcode is given FF operands, and each text must fit with 4 pixels to
                // spare.
                const QString texto = JuegoInstrucciones::texto(quint8(codigo), 0xFF, 0xFF);
                QVERIFY2(grid->fontMetrics().horizontalAdvance(texto) + 4 < ancho, qPrintable(texto));
            }
            // The first column keeps its width of ModeloGridTraza::anchoColumna twips.
            QCOMPARE(grid->horizontalHeader()->sectionSize(0), Twips::aPixeles(ModeloGridTraza::anchoColumna));
        };
        compruebaCabe();
        auto* sp = v.findChild<Rimlight*>(QStringLiteral("Rimlight13"));
        QVERIFY(sp);
        // Pressing this toggle adds one traced column, taking the count from 7 to 8, and the
        // widths are then checked again.
        QTest::mouseClick(sp, Qt::LeftButton);
        QCOMPARE(grid->model()->columnCount(), 8);
        compruebaCabe();
    }
};

// The widgets need a full QApplication.
QTEST_MAIN(TstVentanaPrincipal)
#include "tst_ventana_principal.moc"
