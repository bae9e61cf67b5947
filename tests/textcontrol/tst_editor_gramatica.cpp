// The grammar editor and the test window on a small grammar, and the
// control's own loading of grammar source.
#include "tests/textcontrol/BancoVentanasLumora.h"
#include "textcontrol/ventanas/CodigoGramatica.h"
#include "tests/textcontrol/GramaticaExpresiones.h"
#include "textcontrol/ventanas/Informe.h"
#include "textcontrol/ventanas/cargaLenguajeGramaticas.h"
#include "grammar/gramatica.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/ProbarLenguaje.h"
#include "textcontrol/SuperficieTexto.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "platform/LucesTecladoSimuladas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

/// The identifiers of a toolbar's or menu's tools, "-" for a separator.
QStringList identificadores(const QList<QAction*>& acciones)
{
    // The identifiers keep the actions' own order, so a comparison against a literal list checks
    // both which tools are present and where the separators fall.
    QStringList ids;
    for (const QAction* a : acciones)
        ids << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return ids;
}

// Collects the text of every QLabel below the status bar. findChildren searches recursively by
// default, so labels nested inside other status-bar widgets are included too.
QStringList paneles(const QStatusBar& barra)
{
    QStringList textos;
    for (const QLabel* l : barra.findChildren<QLabel*>())
        textos << l->text();
    return textos;
}

/// Which key-state panels show their text dark (on) rather than grey.
QList<bool> panelesEncendidos(const VentanaCodigo& ventana)
{
    // Gives one flag per key-state panel, in the order panelesTeclas returns them. The editor's
    // flags cover caps, num and insert, and the test window's cover caps and insert, as the data
    // rows of panelesTeclas expect.
    QList<bool> encendidos;
    for (const QLabel* l : ventana.panelesTeclas())
        encendidos << l->isEnabled();
    return encendidos;
}

// Turns a data-row integer into a simulated light. A negative value gives an empty optional (the
// platform cannot tell), 1 gives on, and any other value gives off. For example, luz(-1) is empty,
// luz(0) is false and luz(1) is true.
std::optional<bool> luz(int valor)
{
    return valor < 0 ? std::optional<bool>() : std::optional<bool>(valor == 1);
}

/// The grammar editor or the test window.
std::unique_ptr<VentanaCodigo> ventanaCodigo(const QString& cual, LibreriaLumora& libreria)
{
    // Any name other than "editor" builds the test window, so the data rows use "prueba" for it.
    // Both windows are built on the same library.
    if (cual == QLatin1String("editor"))
        return std::make_unique<CodigoGramatica>(libreria);
    return std::make_unique<ProbarLenguaje>(libreria);
}

} // namespace

// Each slot builds its own BancoVentanasLumora, so no test depends on state left by another. QTest
// runs each data slot to feed rows to the slot of the same name, without the _data suffix.
class TstEditorGramatica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The editor reads its source from the library's editing state when it is constructed, and the
    // control is checked with the settings the editor gives it.
    void editorCarga()
    {
        BancoVentanasLumora banco;
        banco.libreria.edicion.contenidoGEdicion = fuenteExpresiones();
        CodigoGramatica editor(banco.libreria);
        QCOMPARE(editor.windowTitle(), QString("Definición de la Gramatica"));
        Lumora& c = editor.Lumora1();
        // The control stores line breaks as CRLF, so source loaded with "\n" reads back with
        // "\r\n".
        QCOMPARE(c.Text(), QString(fuenteExpresiones()).replace("\n", "\r\n"));
        QVERIFY(c.AutoCorreccion());
        QVERIFY(!c.AutoNumero());
        QVERIFY(c.MarcarErrores());
        QVERIFY(c.MuestraMensajesDeError());
        QCOMPARE(c.ColorEtiquetas(), 0);
        QCOMPARE(c.Font().nombre, QString("Courier New"));
        // The grammar-definition language, built.
        QCOMPARE(c.lenguaje().gramaticaLenguaje.numReglas(), 28);
        QCOMPARE(c.lenguaje().lexico.definiciones().size(), 35);
        QCOMPARE(c.lenguaje().gramaticaLenguaje.listaEstados().size(), 55);
        // Building the grammar-definition language shows no message box.
        QVERIFY(banco.dialogos.registros.isEmpty());

        // The toolbar holds only part of the editor's tools. "buscar" and "VerInforme" are missing
        // from it, but herramienta still finds them, as the lines below show.
        QCOMPARE(identificadores(editor.barraHerramientas().actions()),
                 (QStringList{"ProbarLenguaje", "-", "imprimir", "-", "cortar", "copiar", "pegar", "Clear", "-",
                              "ID_Undo", "ID_Redo", "-", "ayuda"}));
        const QList<QAction*> menus = editor.barraMenus().actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus.at(0)->text(), QString("Gramática"));
        QCOMPARE(identificadores(menus.at(0)->menu()->actions()),
                 (QStringList{"ProbarLenguaje", "VerInforme", "-", "imprimir", "-", "salir"}));
        QCOMPARE(menus.at(1)->text(), QString("Edición"));
        QCOMPARE(identificadores(menus.at(1)->menu()->actions()),
                 (QStringList{"ID_Undo", "ID_Redo", "-", "copiar", "cortar", "pegar", "-", "seleccionarTodo", "Clear"}));
        QCOMPARE(menus.at(2)->text(), QString("Ayuda"));
        QCOMPARE(identificadores(menus.at(2)->menu()->actions()), (QStringList{"ayuda", "-", "acercaDe"}));
        QCOMPARE(editor.herramienta("VerInforme")->text(), QString("Ver Informe ..."));
        // "buscar" appears neither on the toolbar nor in any menu, yet the editor still owns it as
        // a tool.
        QVERIFY(editor.herramienta("buscar"));
        // The position panel comes first, then the key-state panels. The test window has no NÚM
        // panel.
        QCOMPARE(paneles(editor.StatusBar1()), (QStringList{"Lin 1, Col 1", "MAYÚS", "NÚM", "INS"}));

        // The test window is built on the same bench library, with its own "Test" tool and
        // "Archivo" menu in place of the editor's.
        ProbarLenguaje prueba(banco.libreria);
        QCOMPARE(prueba.windowTitle(), QString("Ventana para código de pruebas"));
        QCOMPARE(identificadores(prueba.barraHerramientas().actions()).first(), QString("Test"));
        QCOMPARE(prueba.barraMenus().actions().first()->text(), QString("Archivo"));
        QCOMPARE(identificadores(prueba.barraMenus().actions().first()->menu()->actions()),
                 (QStringList{"Test", "-", "imprimir", "-", "salir"}));
        // The report tool exists only in the editor.
        QVERIFY(!prueba.herramienta("VerInforme"));
        QCOMPARE(prueba.Lumora1().ColorCadena(), 0x80FF);
        QCOMPARE(prueba.Lumora1().ColorCaracter(), 0x80C0FF);
        QCOMPARE(paneles(prueba.StatusBar1()), (QStringList{"Lin 1, Col 1", "MAYÚS", "INS"}));
    }

    void instaladorEmpiezaPorLasReglas()
    {
        // The installer gives the control the rules first: where they do
        // not fit, it stops before any token definition.
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        // "S -> a" plus maxReglas - 1 copies of " | a" gives maxReglas alternatives in all. For
        // example, a limit of 3 would give "S -> a | a | a".
        c.SetRegla(QStringLiteral("S -> a") + QStringLiteral(" | a").repeated(gramatica::maxReglas - 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, cargaLenguajeGramaticas(c));
        // No token was loaded, which shows the throw came before any token definition was handled.
        QCOMPARE(c.lenguaje().lexico.getNumTokensLenguaje(), 0);
        QVERIFY(banco.dialogos.registros.isEmpty());
    }

    void editorTeclasYHerramientas()
    {
        BancoVentanasLumora banco;
        banco.libreria.edicion.contenidoGEdicion = "S -> a;";
        CodigoGramatica editor(banco.libreria);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        Lumora& c = editor.Lumora1();
        c.setSelStart(7);
        QTest::keyClick(&c.texto(), Qt::Key_Return);
        QTest::keyClicks(&c.texto(), "ab");
        // A key released copies the text and marks it edited.
        QCOMPARE(banco.libreria.edicion.contenidoGEdicion, QString("S -> a;\r\nab"));
        QVERIFY(banco.libreria.edicion.pendienteGuardarEdicion);
        QCOMPARE(editor.panelPosicion(), QString("Lin 2, Col 3"));

        // "Borrar todo": Cancel keeps the text, OK empties it; the editing
        // state keeps the old text until the next key release.
        banco.dialogos.respondeMensaje(RespuestaMensaje::Cancelar);
        // The Cancel answer covers this first confirmation only. The second press below is
        // accepted and empties the text.
        editor.pulsaHerramienta("Clear");
        QCOMPARE(c.Text(), QString("S -> a;\r\nab"));
        QCOMPARE(banco.dialogos.registros.last().texto, QString("Confirme borrar el contenido del texto"));
        QCOMPARE(banco.dialogos.registros.last().titulo, QString("Atencion"));
        QCOMPARE(banco.dialogos.registros.last().icono, IconoMensaje::Pregunta);
        QCOMPARE(banco.dialogos.registros.last().botones, BotonesMensaje::AceptarCancelar);
        editor.pulsaHerramienta("Clear");
        QCOMPARE(c.Text(), QString());
        // Clear is not a key release, so the editing state still holds the text from the last key.
        QCOMPARE(banco.libreria.edicion.contenidoGEdicion, QString("S -> a;\r\nab"));

        // "Seleccionar todo" on an empty text selects nothing and says nothing.
        banco.dialogos.limpia();
        editor.pulsaHerramienta("seleccionarTodo");
        // With nothing to select, no selection is made and no message appears.
        QCOMPARE(c.SelLength(), 0);
        c.setText("abc");
        editor.pulsaHerramienta("seleccionarTodo");
        QCOMPARE(c.SelStart(), 0);
        QCOMPARE(c.SelLength(), 3);
        // None of these presses changes the text or shows a message box.
        for (const char* nada : {"copiar", "cortar", "pegar", "ayuda", "buscarSiguiente", "reemplazar", "otra"})
            editor.pulsaHerramienta(QLatin1String(nada));
        QCOMPARE(c.Text(), QString("abc"));
        QVERIFY(banco.dialogos.registros.isEmpty());

        editor.pulsaHerramienta("acercaDe");
        // The about box is a message box, recorded like any other, with the Pregunta icon.
        QCOMPARE(banco.dialogos.textos(), QStringList{"Editor de Gramática 1.0 alfa\r\nComponente de Lumora"});
        QCOMPARE(banco.titulos(), QStringList{"Acerca de..."});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Pregunta);

        // The text control fills the window; 300 twips or less keeps its size.
        const QSize antes = c.size();
        QVERIFY(antes.width() > 500);
        // The new window height would leave the control 15 pixels high. processEvents lets the
        // resize be handled before the size is compared.
        editor.resize(editor.width(), editor.height() - (c.height() - 15));
        QApplication::processEvents();
        QCOMPARE(c.size(), antes);

        // Escape leaves the editor open; "Salir" closes it.
        QTest::keyClick(&c.texto(), Qt::Key_Escape);
        // Escape in the text does not close the window; only the "salir" tool does.
        QVERIFY(editor.isVisible());
        editor.pulsaHerramienta("salir");
        QVERIFY(!editor.isVisible());
    }

    void editorVerInforme_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QStringList>("modales");
        // For a sound grammar the report opens as a modal window with no message. For a faulty
        // one, only a message with the given title appears and no report is shown.
        QTest::addRow("expressions") << fuenteExpresiones() << QStringList() << QStringList{"Informe"};
        QTest::addRow("syntax error") << "Token x = ;" << QStringList{"ERROR de Sintaxis"} << QStringList();
        QTest::addRow("undefined nonterminal") << "Token a = \"a\";\nS -> a B;"
                                               << QStringList{"ERROR en la definición de la gramática"}
                                               << QStringList();
    }
    void editorVerInforme()
    {
        QFETCH(QString, fuente);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, modales);
        BancoVentanasLumora banco;
        banco.libreria.edicion.contenidoGEdicion = fuente;
        CodigoGramatica editor(banco.libreria);
        // The callback runs while the report is shown. A failing check inside it leaves only the
        // lambda, and QTest still records the failure.
        banco.alMostrar<Informe>([&](Informe& ventana) {
            // The report is handed the editor's own grammar, not a copy held by the library.
            QCOMPARE(banco.libreria.informe.gramaticaInforme, &editor.gramaticaVentana());
            QVERIFY(ventana.tabla().rowCount() > 10);
        });
        editor.pulsaHerramienta("VerInforme");
        QCOMPARE(banco.titulos(), titulos);
        QCOMPARE(banco.modales, modales);
        // The wait cursor is restored on every row, whether the report opened or a message was
        // shown.
        QVERIFY(!QApplication::overrideCursor());
    }

    void probarElLenguaje()
    {
        BancoVentanasLumora banco;
        // This value must be replaced by the control's text when testing starts, so a stale "sin
        // cambios" would show it was not.
        banco.libreria.edicion.contenidoGEdicion = "sin cambios";
        banco.libreria.edicion.codigoPruebaEdicion = "1 + x";
        CodigoGramatica editor(banco.libreria);
        editor.show();
        // The expression grammar is set without a key release, so only the "ProbarLenguaje" tool
        // can copy it into the editing state.
        editor.Lumora1().setText(fuenteExpresiones());
        bool probado = false;
        banco.alMostrar<ProbarLenguaje>([&](ProbarLenguaje& prueba) {
            probado = true;
            prueba.show();
            // The editor has made way for the test window.
            QVERIFY(!editor.isVisible());
            Lumora& c = prueba.Lumora1();
            QCOMPARE(c.Text(), QString("1 + x"));
            // The test window is loaded with the compiled expression grammar of 7 rules, the same
            // count cargaGramatica finds for this source.
            QCOMPARE(c.lenguaje().gramaticaLenguaje.numReglas(), 7);
            c.setText("(1 + x) * 22");
            prueba.pulsaHerramienta("Test");
            QCOMPARE(banco.dialogos.textos(), QStringList{"Análisis sintáctico correcto"});
            QCOMPARE(banco.titulos(), QStringList{"Prueba de la gramática"});
            QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Informacion);
            // A sentence with an error: only the control's own message.
            banco.dialogos.limpia();
            c.setText("1 + * x");
            prueba.pulsaHerramienta("Test");
            QCOMPARE(banco.titulos(), QStringList{"ERROR de Sintaxis"});
            prueba.pulsaHerramienta("acercaDe");
            QCOMPARE(banco.dialogos.textos().last(),
                     QString("Editor de códigos de prueba para gramática 1.0 alfa\r\nComponente de Lumora"));
            prueba.pulsaHerramienta("salir");
        });
        // The tool opens the test window modally, runs the callback while it is shown, and returns
        // once "salir" has closed it.
        editor.pulsaHerramienta("ProbarLenguaje");
        QVERIFY(probado);
        QCOMPARE(banco.modales, QStringList{"ProbarLenguaje"});
        // The source is in the editing state without a key release; the
        // test code comes back when the test window closes.
        QCOMPARE(banco.libreria.edicion.contenidoGEdicion, editor.Lumora1().Text());
        // The test window's last text is written back to the editing state when it closes.
        QCOMPARE(banco.libreria.edicion.codigoPruebaEdicion, QString("1 + * x"));
        // The editor stays hidden after the test window closes.
        QVERIFY(!editor.isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void probarElLenguajeRechazado_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QStringList>("titulos");
        // The same undefined-nonterminal source that shows a definition error from "VerInforme"
        // shows no message here. Only the syntax error is announced.
        QTest::addRow("undefined nonterminal") << "Token a = \"a\";\nS -> a B;" << QStringList();
        QTest::addRow("syntax error") << "Token x = ;" << QStringList{"ERROR de Sintaxis"};
    }
    void probarElLenguajeRechazado()
    {
        QFETCH(QString, fuente);
        QFETCH(QStringList, titulos);
        BancoVentanasLumora banco;
        banco.libreria.edicion.codigoPruebaEdicion = "guardado";
        CodigoGramatica editor(banco.libreria);
        editor.show();
        editor.Lumora1().setText(fuente);
        editor.pulsaHerramienta("ProbarLenguaje");
        // The editor stays open with its text; the saved test code is kept.
        QVERIFY(editor.isVisible());
        // A rejected grammar leaves the editor's text untouched, apart from CRLF line breaks.
        QCOMPARE(editor.Lumora1().Text(), QString(fuente).replace("\n", "\r\n"));
        QCOMPARE(banco.titulos(), titulos);
        QVERIFY(banco.modales.isEmpty());
        // No test window was opened, so the saved test code is not overwritten.
        QCOMPARE(banco.libreria.edicion.codigoPruebaEdicion, QString("guardado"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void probarElLenguajeSinTabla()
    {
        // A grammar that passes its check but cannot be built: the "Error"
        // box, and the editor has already made way.
        BancoVentanasLumora banco;
        CodigoGramatica editor(banco.libreria);
        editor.show();
        // This source passes the definition check but fails when the compiler is generated. The
        // rejection happens after the editor has already hidden itself.
        editor.Lumora1().setText("Token a = \"a\";\nS -> S a;");
        editor.pulsaHerramienta("ProbarLenguaje");
        QVERIFY(banco.modales.isEmpty());
        QVERIFY(!banco.titulos().isEmpty());
        QCOMPARE(banco.titulos().last(), QString("Error"));
        // The error box begins with a fixed preface followed by the compiler's own error text, so
        // only the prefix is compared.
        QVERIFY(banco.dialogos.textos().last().startsWith(
            "Se ha producido el siguiente error al intentar compilar el código de la gramática:\r\n\r\n"));
        QVERIFY(!editor.isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    // --- Grammar source loaded by the control itself ------------------------

    void cargaGramatica_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<bool>("correcta");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("tokens");
        QTest::addColumn<int>("reglas");
        // A loaded grammar replaces the earlier definitions. With "tokens only" the count is 1, so
        // the "z" set before loading is not kept.
        QTest::addRow("expressions") << fuenteExpresiones() << true << 0 << "" << 6 << 7;
        QTest::addRow("tokens only") << "Token x = \"x\";" << true << 0 << "" << 1 << 0;
        // Keywords are matched without regard to case, so "token" and "tipotoken" are accepted.
        QTest::addRow("keyword in another case") << "token x = \"x\", tipotoken = ttfecha;\nS -> x;" << true << 0 << ""
                                                 << 1 << 1;
        // The error code stays 0 here even though loading fails; only the message says why.
        QTest::addRow("undefined nonterminal")
            << "Token a = \"a\";\nS -> a B;" << false << 0
            << "La variable B definida en la parte derecha de la regla S no está definida." << 1 << 1;
        // The control keeps the grammar-definition language, whose own
        // loader names punctuation by its sign alone.
        QTest::addRow("syntax error") << "Token x = ;" << false << 2
                                      << "Error: Se ha encontrado ; (Línea 1, Columna 11). Se esperaba cadena."
                                      << 33 << 28;
    }
    void cargaGramatica()
    {
        QFETCH(QString, fuente);
        QFETCH(bool, correcta);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        QFETCH(int, tokens);
        QFETCH(int, reglas);
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        // A definition is set before loading, so each row shows what loading leaves in its place.
        c.SetER("z", "z", true);
        QCOMPARE(c.CargaGramatica(fuente), correcta);
        // The error code is an enum-like value compared as an int. 0 means no syntax error and 2
        // means the syntax error row.
        QCOMPARE(int(c.GetCodigoError()), codigo);
        QCOMPARE(c.GetmensajeError(), mensaje);
        QCOMPARE(c.lenguaje().lexico.getNumTokensLenguaje(), tokens);
        QCOMPARE(c.lenguaje().gramaticaLenguaje.numReglas(), reglas);
        QVERIFY(!QApplication::overrideCursor());
        // A control created with messages off shows nothing.
        QVERIFY(banco.dialogos.registros.isEmpty());
    }

    void cargaGramaticaAvisos()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setMuestraMensajesDeError(true);
        // With messages turned on, the same syntax error as in cargaGramatica now shows its box.
        QVERIFY(!c.CargaGramatica("Token x = ;"));
        QCOMPARE(banco.titulos(), QStringList{"ERROR de Sintaxis"});
        // A definition that the lexer refuses is shown by the translation;
        // the rest loads.
        banco.dialogos.limpia();
        // The second token's expression is refused by the lexer. The load still succeeds, with a
        // warning and only token a.
        QVERIFY(c.CargaGramatica("Token a = \"a\"; Token b = \"[\";\nS -> a;"));
        QCOMPARE(banco.titulos(), QStringList{"Atención"});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Exclamacion);
        QCOMPARE(c.lenguaje().lexico.getNumTokensLenguaje(), 1);
        QVERIFY(c.GeneraCompilador());
        // The remaining token gets type 0 once the compiler is generated.
        QCOMPARE(c.lenguaje().lexico.getTokenLenguaje(1)->GetTipo(), qint16(0));
    }

    void informeDelControl()
    {
        // The control's report shows its grammar as it stands.
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        QVERIFY(c.CargaGramatica(fuenteExpresiones()));
        QVERIFY(c.GeneraCompilador());
        int filas = 0;
        // The callback checks that the report receives the control's own grammar and lexer, and
        // counts its rows.
        banco.alMostrar<Informe>([&](Informe& ventana) {
            QCOMPARE(banco.libreria.informe.gramaticaInforme, &c.lenguaje().gramaticaLenguaje);
            QCOMPARE(banco.libreria.informe.tokensInforme, &c.lenguaje().lexico);
            filas = ventana.tabla().rowCount();
        });
        c.MuestraInforme();
        // The table shows one row for each parser state plus one more row.
        QCOMPARE(filas, c.lenguaje().gramaticaLenguaje.listaEstados().size() + 1);
        // The grammar pointer is reset once the report has closed, so it does not outlive its use.
        QVERIFY(!banco.libreria.informe.gramaticaInforme);
    }

    // Each key-state panel shows the keyboard light it stands for: dark when
    // on, grey when off, dark when the platform does not tell. The panels
    // look again at each key in the window and when it becomes active.
    void panelesTeclas_data()
    {
        QTest::addColumn<QString>("ventana");
        // -1 stands for a light the platform cannot report, which is mapped through luz.
        QTest::addColumn<int>("mayus"); // -1: unknown
        QTest::addColumn<int>("num");
        QTest::addColumn<QList<bool>>("encendidos");
        QTest::addRow("editor, both on") << "editor" << 1 << 1 << QList<bool>{true, true, true};
        QTest::addRow("editor, both off") << "editor" << 0 << 0 << QList<bool>{false, false, true};
        QTest::addRow("editor, caps on") << "editor" << 1 << 0 << QList<bool>{true, false, true};
        QTest::addRow("editor, num on") << "editor" << 0 << 1 << QList<bool>{false, true, true};
        // Unknown lights show dark. This is the same look as on, which the offscreen check below
        // also relies on.
        QTest::addRow("editor, unknown") << "editor" << -1 << -1 << QList<bool>{true, true, true};
        // The test window has no num panel, so its num value never reaches a panel. Its second
        // flag is the insert panel, which stays on.
        QTest::addRow("test window, caps on") << "prueba" << 1 << 0 << QList<bool>{true, true};
        QTest::addRow("test window, caps off") << "prueba" << 0 << 1 << QList<bool>{false, true};
        QTest::addRow("test window, unknown") << "prueba" << -1 << 0 << QList<bool>{true, true};
    }
    void panelesTeclas()
    {
        QFETCH(QString, ventana);
        QFETCH(int, mayus);
        QFETCH(int, num);
        QFETCH(QList<bool>, encendidos);
        BancoVentanasLumora banco;
        auto v = ventanaCodigo(ventana, banco.libreria);
        // Offscreen the system's lights are unknown: every text shows.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCOMPARE(panelesEncendidos(*v), QList<bool>(encendidos.size(), true));
        LucesTecladoSimuladas luces;
        // From here on the window reads the simulated lights instead of the platform's.
        v->estadoTeclas().setLuces(&luces);
        v->show();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        SuperficieTexto& texto = v->Lumora1().texto();

        // A key pressed (Caps Lock itself) shows the lights as they are now.
        luces.mayus = luz(mayus);
        luces.num = luz(num);
        // A key press in the text makes the panels read the lights again.
        QTest::keyPress(&texto, Qt::Key_CapsLock);
        QCOMPARE(panelesEncendidos(*v), encendidos);
        // A key released too (Caps Lock goes off at its release).
        luces.mayus = luces.num = false;
        QTest::keyRelease(&texto, Qt::Key_CapsLock);
        // The first panel is caps, which the release has just turned off.
        QCOMPARE(panelesEncendidos(*v).first(), false);

        // Lights changed while another window was active show on return.
        QWidget otra;
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        luces.mayus = luz(mayus);
        luces.num = luz(num);
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        // Reactivation reads the lights again, so the change made while the window was inactive
        // now shows.
        QCOMPARE(panelesEncendidos(*v), encendidos);
    }

    // Insert in the text flips the window's insert mode and its panel, and
    // leaves the text as it was; Shift+Insert pastes and keeps the mode.
    void panelInsercion_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addRow("editor") << "editor";
        QTest::addRow("test window") << "prueba";
    }
    void panelInsercion()
    {
        QFETCH(QString, ventana);
        BancoVentanasLumora banco;
        auto v = ventanaCodigo(ventana, banco.libreria);
        v->show();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->Lumora1().setText("abc");
        // The insert panel is always the last key-state panel in both windows.
        QLabel* ins = v->panelesTeclas().last();
        QCOMPARE(ins->text(), QString("INS"));
        QVERIFY(ins->isEnabled());
        SuperficieTexto& texto = v->Lumora1().texto();
        QTest::keyClick(&texto, Qt::Key_Insert);
        QVERIFY(!ins->isEnabled());
        // The window's key state and the panel agree, and the Insert key itself adds no text.
        QVERIFY(!v->estadoTeclas().insercion());
        QCOMPARE(v->Lumora1().Text(), QString("abc"));
        // Shift+Insert is taken as paste, not as a mode switch, so the panel stays grey.
        QTest::keyClick(&texto, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(!ins->isEnabled());
        QTest::keyClick(&texto, Qt::Key_Insert);
        // A second plain Insert switches insert mode back on.
        QVERIFY(ins->isEnabled());
    }

    void pruebaConLasLucesDelEditor()
    {
        // The test window that "Probar el lenguaje ..." opens reads the
        // lights the editor was given.
        BancoVentanasLumora banco;
        LucesTecladoSimuladas luces;
        luces.mayus = true;
        CodigoGramatica editor(banco.libreria);
        // The lights are given to the editor only. The test window must take them from the editor
        // when it is created.
        editor.estadoTeclas().setLuces(&luces);
        editor.Lumora1().setText(fuenteExpresiones());
        bool probado = false;
        banco.alMostrar<ProbarLenguaje>([&](ProbarLenguaje& prueba) {
            probado = true;
            QCOMPARE(prueba.estadoTeclas().lucesDadas(), &luces);
            // Before the test window is shown its panels have not read the lights, so both show
            // dark, even though caps is on.
            QCOMPARE(panelesEncendidos(prueba), (QList<bool>{true, true}));
            luces.mayus = false;
            prueba.show();
            QVERIFY(QTest::qWaitForWindowActive(&prueba));
            // Activation reads the shared lights, so the caps change made just before showing now
            // appears.
            QCOMPARE(panelesEncendidos(prueba), (QList<bool>{false, true}));
        });
        editor.pulsaHerramienta("ProbarLenguaje");
        QVERIFY(probado);
    }

    void editCodeSinCambios()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG("G");
        c.setCodigoPrueba("P");
        c.setPendienteGuardarG(true);
        // The function list is captured before setEditCode so the comparison after it can detect
        // any change.
        const ListaFunciones funciones = c.funcionesG();
        // The property starts out unset, as an invalid value, until setEditCode is called.
        QVERIFY(!c.editCode().isValid());
        c.setEditCode(true);
        QCOMPARE(c.ContenidoG(), QString("G"));
        QCOMPARE(c.CodigoPrueba(), QString("P"));
        QVERIFY(c.pendienteGuardarG());
        QCOMPARE(c.funcionesG(), funciones);
        // Setting editCode copies nothing into the library's editing state.
        QVERIFY(banco.libreria.edicion.contenidoGEdicion.isEmpty());
        QVERIFY(banco.libreria.edicion.codigoPruebaEdicion.isEmpty());
    }
};

// Creates the application object, runs every slot and returns the failure count. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstEditorGramatica)
#include "tst_editor_gramatica.moc"
