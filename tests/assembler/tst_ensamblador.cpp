// The assembler editor window: its load (with and without a disassembly
// handed over), a program typed and translated with its errors marked, the
// number base through the menu and the toolbar, saving and reopening, the
// closing questions, the comment, help and about boxes, the printed listing,
// and a program written here, translated, loaded and run on the machine.
#include "tests/core/MaquinaPrueba.h"
#include "platform/ArchivoTexto.h"
#include "tests/assembler/CarpetaPrueba.h"
#include "tests/platform/DiscoLleno.h"
#include "platform/DialogosQt.h"
#include "platform/DialogosSimulados.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/EstadoEdicion.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/ventanas/Ensamblador.h"
#include "textcontrol/Lumora.h"
#include "assembler/RejillaDatos.h"
#include "textcontrol/SuperficieTexto.h"
#include "panel/logica/TablaProgramas.h"
#include "panel/logica/Transferencia.h"
#include "core/TraspasoDesensamblado.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

using R = RespuestaMensaje;

/// An editor window over a temporary folder: its files, its help page and
/// the files the dialogs choose all live there.
struct Banco : CarpetaPrueba {
    // Hands a disassembly to the window; a test fills it before `crea()`, because the window reads
    // it while it is being built.
    TraspasoDesensamblado traspaso;
    // Records each message and input box the window opens and gives back the answers queued with
    // `respondeMensaje` and `respondeEntrada`, in the order they were queued.
    DialogosSimulados dialogos;
    // Held by pointer so that a test can destroy the window and build a new one over the same
    // folder, handover and dialogs.
    std::unique_ptr<Ensamblador> v;
    // The help pages the window asked to open, in order; the help opener appends to this list
    // instead of opening a browser.
    QList<QUrl> paginas;
    /// The file the next file dialog chooses (empty: Cancel).
    QString eleccion;
    // One entry for each file dialog the window asked for: true for a save dialog, false for an
    // open dialog. Tests use it to tell whether a save dialog appeared.
    QList<bool> dialogosGuardar;

    // Builds the window and then swaps its help opener and file chooser for recorders, so no real
    // browser or dialog ever appears. Call it after any handover is filled.
    void crea()
    {
        v = std::make_unique<Ensamblador>(dir.path(), traspaso, dialogos);
        // Points the program's folder at the temporary folder, so translations and saves land
        // there rather than in the process's current folder.
        v->documento().carpeta = dir.path();
        // Returning true reports the page as opened, so the window shows no failure message for
        // the help.
        v->fijaAbridorAyuda([this](const QUrl& u) {
            paginas << u;
            return true;
        });
        // The start folder and the filter are ignored. A non-empty `eleccion` resolves inside the
        // temporary folder: "prueba.ass" becomes dir/prueba.ass.
        v->fijaElegirFichero([this](QWidget*, bool guardar, const QString&, const QString&) {
            dialogosGuardar << guardar;
            return eleccion.isEmpty() ? std::nullopt : std::optional<QString>(dir.filePath(eleccion));
        });
    }
    /// Shows the window and types into its text control.
    void teclea(const QString& texto)
    {
        // Shows and activates the window only on the first call. Key clicks sent before the window
        // is active could go astray, so the test waits for activation.
        if (!v->isVisible()) {
            v->show();
            v->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v.get()));
        }
        // Focus must be on the text surface itself, because the key clicks are sent to it.
        SuperficieTexto& s = v->texto()->texto();
        s.setFocus();
        // Each line break becomes a Return key press between lines. "A\nB" types A, Return, B,
        // with no Return after the last line.
        const QStringList lineas = texto.split(u'\n');
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&s, Qt::Key_Return);
            QTest::keyClicks(&s, lineas[i]);
        }
    }
    // Triggers the toolbar action found under that object name, just as a click on the tool would.
    void herramienta(const char* nombre) { v->herramienta(QString::fromLatin1(nombre))->trigger(); }
    // Triggers the menu item found under that object name; the window looks up menu items apart
    // from the toolbar tools.
    void menu(const char* nombre) { v->itemMenu(QString::fromLatin1(nombre))->trigger(); }
};

/// The process's current folder for the length of a test: a new program
/// ("Nuevo") lives there.
struct CarpetaActual {
    // Member initialisers run before the constructor body, so the old folder is captured before
    // `setCurrent` changes it, and the destructor restores it.
    const QString anterior = QDir::currentPath();
    explicit CarpetaActual(const QString& carpeta) { QDir::setCurrent(carpeta); }
    ~CarpetaActual() { QDir::setCurrent(anterior); }
};

/// A Windows colour value (0x00BBGGRR) as a colour.
QColor bgr(qint32 c)
{
    // Takes the low byte as red, the next as green and the third as blue: 0x00112233 gives red
    // 0x33, green 0x22, blue 0x11.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

/// Lines of the text typed, as the control gives them back.
QString lineasDe(const QString& texto)
{
    // A copy, since `QString::replace` changes the string it is called on; each CRLF becomes a
    // single \n so expected text can be written plainly.
    QString t = texto;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// QTest runs each private slot below as a test in declaration order. Each `_data` slot feeds rows
// to the slot of the same name without the suffix.
class TstEnsamblador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh window with no handover: untitled, a program counter of 1000, 20 data rows from
    // 0500, hexadecimal chosen in both the toolbar and the menu, and no message shown.
    void carga()
    {
        Banco b;
        b.crea();
        Ensamblador& v = *b.v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Ensamblador de Vescora [Sin Título]"));
        QCOMPARE(v.CPInicial()->text(), QStringLiteral("1000"));
        QCOMPARE(v.initDatos()->text(), QStringLiteral("0500"));
        QCOMPARE(v.numDatos()->text(), QStringLiteral("20"));
        QCOMPARE(v.grid()->model()->rowCount(), 20);
        // The row positions count up from the data start in hexadecimal: row 19 is 0x0500 + 19 =
        // 0x0513.
        QCOMPARE(v.rejilla().posicion(19), QStringLiteral("0513"));
        QVERIFY(v.herramienta("hexadecimal")->isChecked());
        QVERIFY(v.itemMenu("hexadecimal")->isChecked());
        QVERIFY(!v.itemMenu("decim")->isChecked());
        QVERIFY(!v.itemMenu("ayuda_Sintaxis")->isEnabled());
        QCOMPARE(v.texto()->NomLenguaje(), QStringLiteral("ensamblador_Vescora"));
        QVERIFY(v.texto()->AutoCorreccion());
        QVERIFY(!v.texto()->AutoNumero());
        QVERIFY(!v.texto()->HideSelection());
        QVERIFY(v.texto()->Colorear());
        QCOMPARE(v.texto()->MargenIzquierdo(), qint16(200));
        QCOMPARE(v.texto()->Font().nombre, QStringLiteral("Courier New"));
        // The status bar's line count must agree with the control's own count, whatever that count
        // is for an empty program.
        QCOMPARE(v.ver_TotalLineas()->text(), QStringLiteral("Total de lineas: %1").arg(v.texto()->TotalLineas()));
        QVERIFY(!v.texto()->TextoModificado());
        QVERIFY(b.dialogos.registros.isEmpty());
        // The bands and their tools, in order.
        QStringList botonera;
        // Separators are written as "|", so the expected string also checks where the groups of
        // tools break.
        for (QAction* a : v.banda("botonera_ensamblador")->actions())
            botonera << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        QCOMPARE(botonera.join(u' '), QStringLiteral("nuevo abrir guardar imprimir | cortar copiar pegar Clear | "
                                                     "ID_Undo ID_Redo | buscar | ensamblar | ayuda"));
        QCOMPARE(v.herramienta("ensamblar")->toolTip(), QStringLiteral("Ensambla el código actual"));
        // The exit item answers Ctrl+S; `salirEscapeYSi` relies on this.
        QCOMPARE(v.itemMenu("archivo_Salir")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    }

    // A disassembly handed over before the window is built becomes its program. That program
    // starts at the given address and has no data rows, and the handover is consumed.
    void traspasoDeDesensamblado()
    {
        Banco b;
        // The handover must be filled before `crea()`, because the window takes it while being
        // built.
        b.traspaso.entrega(QStringLiteral("MVI A,05h\r\nNOP\r\n"), QStringLiteral("2000"));
        b.crea();
        // The CRLF line ends handed over come back as \n once passed through `lineasDe`.
        QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("MVI A,05h\nNOP\n"));
        QCOMPARE(b.v->CPInicial()->text(), QStringLiteral("2000"));
        QCOMPARE(b.v->numDatos()->text(), QStringLiteral("0"));
        QCOMPARE(b.v->grid()->model()->rowCount(), 0);
        // Consumed on load, so a later window does not receive the same disassembly again.
        QVERIFY(!b.traspaso.desensambladoPendiente());
        // The status bar counts the lines handed over, not the empty program's.
        QCOMPARE(b.v->ver_TotalLineas()->text(), QStringLiteral("Total de lineas: 3"));
        // Enter on a grid without data rows edits nothing.
        QTest::keyClick(b.v->grid(), Qt::Key_Return);
        // No input box was asked for, since there is no data cell to edit.
        QVERIFY(b.dialogos.registros.isEmpty());
        // The next load shows a new empty program.
        b.v.reset();
        b.crea();
        QCOMPARE(b.v->texto()->Text(), QString());
        QCOMPARE(b.v->CPInicial()->text(), QStringLiteral("1000"));
        QCOMPARE(b.v->grid()->model()->rowCount(), 20);
    }

    void tecleadoYTraducido()
    {
        Banco b;
        b.crea();
        // MVI writes the value before the register, here and in the programs below.
        b.teclea(QStringLiteral("MVI 5, A\nXYZ B\nNOP"));
        QVERIFY(b.v->texto()->TextoModificado());
        QCOMPARE(b.v->texto()->TotalLineas(), 3);
        QCOMPARE(b.v->ver_TotalLineas()->text(), QStringLiteral("Total de lineas: 3"));
        // The caret sits after the three letters of NOP on the third line.
        QCOMPARE(b.v->ver_Linea()->text(), QStringLiteral("3 : 4"));

        // Coloured by the assembly language as it was typed.
        const DocumentoCRLF& d = b.v->texto()->texto().documentoCRLF();
        const qint32 pr = b.v->texto()->ColorPR();
        // Offset 0 is the M of MVI, offset 4 the digit 5 and offset 5 the comma in "MVI 5, A".
        QCOMPARE(d.colorEn(0), bgr(pr));  // MVI
        QCOMPARE(d.colorEn(4), bgr(b.v->texto()->ColorNumeros()));  // 5
        QCOMPARE(d.colorEn(5), bgr(b.v->texto()->ColorOperadores()));  // ,

        b.herramienta("ensamblar");
        // Exactly one message: the translation stops at the first wrong line.
        QCOMPARE(b.dialogos.registros.size(), 1);
        // The wrong line is painted in the error colour.
        QCOMPARE(b.v->texto()->estadoEdicion().lineaError, 2);
        // Offset 11 lies inside XYZ on the second line, whether the line break counts as one
        // character or two.
        QCOMPARE(d.colorEn(11), bgr(b.v->texto()->ColorError()));
        QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("ERROR"));
        QCOMPARE(b.dialogos.registros[0].icono, IconoMensaje::Critico);
        // A failed translation leaves neither the executable nor the scratch file checked on the
        // next line.
        QVERIFY(!QFile::exists(b.ruta("Sin Título.ejc")));
        QVERIFY(!QFile::exists(b.ruta("sambler.$$$")));
        // Before the translation the line count panel reads with a capital L.
        QCOMPARE(b.v->ver_TotalLineas()->text(), QStringLiteral("Total de Lineas: 3"));

        // `setText` replaces the whole program without key clicks; the CRLF breaks match the form
        // the control stores.
        b.v->texto()->setText(QStringLiteral("MVI 5, A\r\nMOV A, B\r\nNOP"));
        b.dialogos.limpia();
        b.herramienta("ensamblar");
        // An empty list means the translation raised no message at all.
        QCOMPARE(b.dialogos.textos(), QStringList());
        QVERIFY(QFile::exists(b.ruta("Sin Título.ejc")));
        QVERIFY(!b.v->formatoIntel());

        // Intel HEX, then the window menu's Ensamblar writes the executable again.
        QFile::remove(b.ruta("Sin Título.ejc"));
        // The INTEL tool both switches to Intel HEX and translates: a .hex file appears at once.
        b.herramienta("INTEL");
        QVERIFY(b.v->formatoIntel());
        QVERIFY(QFile::exists(b.ruta("Sin Título.hex")));
        b.menu("archivo_Ensamblar");
        // Ensamblar from the window menu switches the format back off before writing the .ejc
        // file.
        QVERIFY(!b.v->formatoIntel());
        QVERIFY(QFile::exists(b.ruta("Sin Título.ejc")));
    }

    // After a translation the hint panel tells how it went: the file written
    // with its folder in the tooltip, or the failure's short reason with the
    // whole message in the tooltip; the next change of the text empties it.
    void indicacionTrasTraducir_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("dato");
        QTest::addColumn<bool>("carpetaRota");
        QTest::addColumn<QString>("indicacion");
        // Typed lines are joined with \n here; `teclea` turns each one into a Return.
        QTest::addRow("translated") << "MVI 5, A\nNOP" << "" << false << "Traducido: Sin Título.ejc";
        QTest::addRow("statement error") << "NOP\nXYZ B" << "" << false << "Error en la linea 2";
        QTest::addRow("missing label") << "NOP\nNOP\nJMP NINGUNA" << "" << false << "Error en la linea 3";
        // Data index 0 is reported as "dato 1", one-based.
        QTest::addRow("value refused") << "NOP" << "G7" << false
                                       << "El dato 1 \"G7\" no es un número hexadecimal de 00 a FF.";
        // The copy cannot be written: the message box's first line.
        QTest::addRow("folder missing") << "NOP" << "" << true << "";
    }
    // For each row: type the program, optionally spoil data cell 0 or the folder, translate, and
    // check the hint panel's text and tooltip. A single typed space must then empty the panel.
    void indicacionTrasTraducir()
    {
        QFETCH(QString, programa);
        QFETCH(QString, dato);
        QFETCH(bool, carpetaRota);
        QFETCH(QString, indicacion);
        Banco b;
        b.crea();
        b.teclea(programa);
        if (!dato.isEmpty())
            b.v->documento().contenido.datos[0] = dato;
        if (carpetaRota)
            b.v->documento().carpeta = b.ruta("no-existe");
        b.herramienta("ensamblar");
        QLabel* panel = b.v->Indicacion();
        // Rows with no expected hint take it from the first line of the one message box shown,
        // trimmed; that line must not be empty.
        if (indicacion.isEmpty()) {
            QCOMPARE(b.dialogos.registros.size(), 1);
            indicacion = b.dialogos.registros[0].texto.section(u'\n', 0, 0).trimmed();
            QVERIFY(!indicacion.isEmpty());
        }
        QCOMPARE(panel->text(), indicacion);
        // No box means success: the tooltip then names the folder written to, in the platform's
        // separators.
        if (b.dialogos.registros.isEmpty()) {
            QCOMPARE(panel->toolTip(), QDir::toNativeSeparators(b.dir.path()));
            // The file's name is read whole, beside the comment panel.
            QVERIFY(panel->contentsRect().width() - panel->indent() >= panel->fontMetrics().horizontalAdvance(panel->text()));
            // The panel must end left of the comment panel's start, or the two would overlap.
            QVERIFY(panel->geometry().right() < b.v->Comentario()->x());
        } else
            QCOMPARE(panel->toolTip(), b.dialogos.registros[0].texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Any change of the text must empty both the hint and its tooltip.
        QTest::keyClicks(&b.v->texto()->texto(), QStringLiteral(" "));
        QCOMPARE(panel->text(), QString());
        QCOMPARE(panel->toolTip(), QString());
        // Leaves the program unmodified before the window is destroyed with the bench.
        b.v->texto()->setTextoModificado(false);
    }

    // A data value that is not two-digit hexadecimal stops both translating and saving, with a
    // message naming the cell and no file written.
    void valoresRechazadosAntesDeTraducirYGuardar()
    {
        Banco b;
        b.crea();
        b.v->texto()->setText(QStringLiteral("NOP"));
        // Index 3 is reported as "dato 4".
        b.v->documento().contenido.datos[3] = QStringLiteral("G7");
        b.herramienta("ensamblar");
        QCOMPARE(b.dialogos.textos(), QStringList{"El dato 4 \"G7\" no es un número hexadecimal de 00 a FF."});
        QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("Vescora"));
        QVERIFY(!QFile::exists(b.ruta("Sin Título.ejc")));
        // Nor is it saved.
        b.herramienta("guardar");
        // Saving shows a second message and writes no .ass file.
        QCOMPARE(b.dialogos.textos().size(), 2);
        QVERIFY(!QFile::exists(b.ruta("Sin Título.ass")));
    }

    void baseYGuardado_data()
    {
        QTest::addColumn<bool>("porMenu");
        QTest::addRow("window menu") << true;
        QTest::addRow("toolbar") << false;
    }
    // Switching to decimal, through the menu item or the tool, checks both controls and shows the
    // data start and the values in decimal. The saved file keeps the base word but stores
    // hexadecimal.
    void baseYGuardado()
    {
        QFETCH(bool, porMenu);
        Banco b;
        b.crea();
        b.v->documento().contenido.datos[0] = QStringLiteral("FF");
        // The conditional is used only for its effect: either path must leave the same state.
        porMenu ? b.menu("decim") : b.herramienta("decimal");
        QVERIFY(b.v->herramienta("decimal")->isChecked());
        QVERIFY(b.v->itemMenu("decim")->isChecked());
        QVERIFY(!b.v->itemMenu("hexadecimal")->isChecked());
        // The data start 0x0500 is shown in decimal as 1280.
        QCOMPARE(b.v->initDatos()->text(), QStringLiteral("1280"));
        // The stored value FF is shown as 255.
        QCOMPARE(b.v->rejilla().valor(0), QStringLiteral("255"));
        b.herramienta("guardar");
        const QStringList l = b.lineas(QStringLiteral("Sin Título.ass"));
        QCOMPARE(l.value(5), QStringLiteral("decimal"));
        QCOMPARE(l.value(2), QStringLiteral("0500"));
        QCOMPARE(l.value(9), QStringLiteral("FF"));
    }

    // A bad value refuses the switch to decimal: both controls return to hexadecimal and the data
    // start stays 0500.
    void baseRechazadaVuelveAtras()
    {
        Banco b;
        b.crea();
        b.v->documento().contenido.datos[1] = QStringLiteral("ZZ");
        b.herramienta("decimal");
        // Index 1 is reported as "dato 2".
        QCOMPARE(b.dialogos.textos(), QStringList{"El dato 2 \"ZZ\" no es un número hexadecimal de 00 a FF."});
        QVERIFY(b.v->herramienta("hexadecimal")->isChecked());
        QVERIFY(b.v->itemMenu("hexadecimal")->isChecked());
        QCOMPARE(b.v->numeracion(), Numeracion::Hexadecimal);
        QCOMPARE(b.v->initDatos()->text(), QStringLiteral("0500"));
    }

    // The data fields, the comment and the text are saved under a chosen name. "Nuevo" empties the
    // window, and "Abrir" brings every field back as it was, with no change pending.
    void guardarYAbrir()
    {
        Banco b;
        b.crea();
        b.teclea(QStringLiteral("MVI A,7\nNOP"));
        // The fields take what is typed.
        b.v->initDatos()->selectAll();
        QTest::keyClicks(b.v->initDatos(), QStringLiteral("0600"));
        b.v->numDatos()->selectAll();
        QTest::keyClicks(b.v->numDatos(), QStringLiteral("2"));
        // Typing the count alone does not resize the grid; it still has 20 rows until the apply
        // tool runs.
        QCOMPARE(b.v->grid()->model()->rowCount(), 20);
        b.herramienta("aplicarNumDatos");
        QCOMPARE(b.v->grid()->model()->rowCount(), 2);
        // Two rows from 0600: the second is at 0601.
        QCOMPARE(b.v->rejilla().posicion(1), QStringLiteral("0601"));
        // Queues the answer that the next input box will return, here the comment dialog's.
        b.dialogos.respondeEntrada(QStringLiteral("programa de prueba"));
        b.herramienta("comentario");
        QCOMPARE(b.v->Comentario()->text(), QStringLiteral("programa de prueba"));

        // Stays set after the save, so the "abrir" below picks the same file again.
        b.eleccion = QStringLiteral("prueba.ass");
        b.herramienta("guardarComo");
        // A single file dialog, and it was a save dialog.
        QCOMPARE(b.dialogosGuardar, QList<bool>{true});
        QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [prueba]"));
        QVERIFY(!b.v->texto()->TextoModificado());

        b.herramienta("nuevo");
        QCOMPARE(b.v->texto()->Text(), QString());
        QCOMPARE(b.v->Comentario()->text(), QString());
        b.herramienta("abrir");
        QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [prueba]"));
        // The file keeps the text exactly as typed, with no trailing line break.
        QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("MVI A,7\nNOP"));
        QCOMPARE(b.v->initDatos()->text(), QStringLiteral("0600"));
        QCOMPARE(b.v->numDatos()->text(), QStringLiteral("2"));
        QCOMPARE(b.v->rejilla().posicion(0), QStringLiteral("0600"));
        QCOMPARE(b.v->Comentario()->text(), QStringLiteral("programa de prueba"));
        QCOMPARE(b.v->ver_TotalLineas()->text(), QStringLiteral("Total de lineas: 2"));
        QVERIFY(!b.v->texto()->TextoModificado());
        QVERIFY(b.dialogos.textos().isEmpty());

        // A dialog cancelled does nothing.
        b.eleccion.clear();
        b.herramienta("abrir");
        QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [prueba]"));
    }

    // The open and save dialogs start in the current folder, and a file they
    // take from another folder makes that folder the program's and the
    // current one: the translation's output is then found there by its name.
    void dialogosYCarpetaActual_data()
    {
        QTest::addColumn<QString>("herramienta");
        QTest::addRow("Abrir") << "abrir";
        QTest::addRow("Guardar como") << "guardarComo";
    }
    // The chooser records the folder the dialog was offered and picks p.ass in another folder.
    // After the tool runs, both the process's current folder and the program's folder must be that
    // folder.
    void dialogosYCarpetaActual()
    {
        QFETCH(QString, herramienta);
        // Saved so it can be restored before any check. A failed QCOMPARE returns at once and
        // would otherwise leave the process in the temporary folder.
        const QString anterior = QDir::currentPath();
        QTemporaryDir actual;
        QVERIFY(QDir::setCurrent(actual.path()));
        Banco b;
        b.crea();
        QVERIFY(QDir(b.dir.path()).mkdir("otra"));
        // Canonical paths are compared throughout, so links inside the temporary path do not make
        // equal folders differ.
        const QString otra = QDir(b.ruta("otra")).canonicalPath();
        DocumentoEnsamblador fichero;
        fichero.carpeta = otra;
        fichero.contenido.texto = QStringLiteral("NOP");
        QString error;
        // A valid program file in the other folder, so that both "Abrir" and "Guardar como" have a
        // real file to take.
        QVERIFY(fichero.escribe(QStringLiteral("p.ass"), error));
        QString carpetaInicial;
        b.v->fijaElegirFichero([&](QWidget*, bool, const QString& carpeta, const QString&) {
            carpetaInicial = carpeta;
            return std::optional<QString>(QDir(otra).filePath(QStringLiteral("p.ass")));
        });
        // `qPrintable` yields the tool's name as the `const char*` that `herramienta` takes.
        b.herramienta(qPrintable(herramienta));
        const QString ahora = QDir::currentPath();
        // Restored before the QCOMPAREs for the reason given where the old folder was saved.
        QDir::setCurrent(anterior);
        QCOMPARE(carpetaInicial, QDir(actual.path()).canonicalPath());
        QCOMPARE(b.dialogos.textos(), QStringList());
        QCOMPARE(ahora, otra);
        QCOMPARE(b.v->documento().carpeta, otra);
    }

    // A file whose content is not in the program format is refused with a warning, and the window
    // stays untitled.
    void abrirIncompatible()
    {
        Banco b;
        b.crea();
        QString error;
        // A one-line text file with a .ass name.
        QVERIFY(ArchivoTexto::escribeLineas(b.ruta("otro.ass"), {"FICHERO DE TEXTO"}, error));
        b.eleccion = QStringLiteral("otro.ass");
        b.herramienta("abrir");
        QCOMPARE(b.dialogos.textos(), QStringList{"Formato de archivo incompatible"});
        QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("Atención"));
        QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [Sin Título]"));
    }

    // An untitled program saved from the menu goes to "Sin Título.ass" in the program's folder
    // without opening any file dialog.
    void guardarNuevoSinPreguntar()
    {
        Banco b;
        b.crea();
        b.menu("archivo_guardar");
        QVERIFY(QFile::exists(b.ruta("Sin Título.ass")));
        QVERIFY(b.dialogosGuardar.isEmpty());
    }

    // A new program is saved as "Sin Título.ass" without a dialog; but an
    // earlier program saved under that name (here one saved before "Nuevo")
    // is replaced only on Yes. No offers the save dialog, whose cancelling
    // saves nothing and keeps the program. So for the save offered on
    // closing, on "Nuevo" and on "Abrir".
    void guardarSobreOtroPrograma_data()
    {
        // Twelve rows: each of the four orders combined with Yes, with No and a new name, and with
        // No and a cancelled dialog.
        QTest::addColumn<QString>("orden");
        QTest::addColumn<RespuestaMensaje>("reemplazar");
        QTest::addColumn<QString>("eleccion"); // in the save dialog; empty: cancelled
        for (const char* orden : {"guardar", "cerrar", "nuevo", "abrir"}) {
            QTest::addRow("%s, yes", orden) << orden << R::Si << "";
            QTest::addRow("%s, no, another name", orden) << orden << R::No << "otro.ass";
            QTest::addRow("%s, no, dialog cancelled", orden) << orden << R::No << "";
        }
    }
    // Saves a first untitled program and starts a new one over the same default name. It then runs
    // the order and checks the replace question, the save dialog, both files on disk and whether
    // the window closed.
    void guardarSobreOtroPrograma()
    {
        QFETCH(QString, orden);
        QFETCH(RespuestaMensaje, reemplazar);
        QFETCH(QString, eleccion);
        Banco b;
        // Declared after the bench, so it is destroyed first and the old current folder is
        // restored before the temporary folder goes.
        const CarpetaActual actual(b.dir.path());
        b.crea();
        b.teclea(QStringLiteral("MVI A,1\nNOP"));
        b.herramienta("guardar");
        const QStringList primero = b.lineas(QStringLiteral("Sin Título.ass"));
        QCOMPARE(primero.value(7), QStringLiteral("MVI A,1"));
        b.herramienta("nuevo");
        b.teclea(QStringLiteral("MVI A,2"));
        DocumentoEnsamblador otro;
        otro.carpeta = b.dir.path();
        otro.contenido.texto = QStringLiteral("HLT");
        QString error;
        QVERIFY(otro.escribe(QStringLiteral("abrir.ass"), error));
        // Open dialogs always get abrir.ass. Save dialogs get the row's choice, or nothing when
        // that choice is empty.
        b.v->fijaElegirFichero([&](QWidget*, bool guardar, const QString&, const QString&) -> std::optional<QString> {
            b.dialogosGuardar << guardar;
            if (!guardar)
                return b.ruta(QStringLiteral("abrir.ass"));
            return eleccion.isEmpty() ? std::nullopt : std::optional<QString>(b.ruta(eleccion));
        });
        b.dialogos.limpia();
        // The other orders first ask whether to save the changes, which is answered Yes. The
        // queued `reemplazar` then answers the replace question that follows.
        if (orden != QStringLiteral("guardar"))
            b.dialogos.respondeMensaje(R::Si); // save the changes
        b.dialogos.respondeMensaje(reemplazar);
        bool cerrada = false;
        if (orden == QStringLiteral("cerrar"))
            cerrada = b.v->close();
        else
            b.herramienta(qPrintable(orden));

        const QString pregunta = QStringLiteral("Ya existe el fichero Sin Título.ass.\r\n¿Desea reemplazarlo?");
        // Counted among all messages, so the replace question must appear exactly once.
        QCOMPARE(b.dialogos.textos().count(pregunta), 1);
        for (const auto& r : std::as_const(b.dialogos.registros))
            if (r.texto == pregunta)
                QCOMPARE(r.botones, BotonesMensaje::SiNo);
        // The save dialog is shown only after a No to replacing.
        QCOMPARE(b.dialogosGuardar.contains(true), reemplazar == R::No);
        const QStringList ahora = b.lineas(QStringLiteral("Sin Título.ass"));
        if (reemplazar == R::Si)
            QCOMPARE(ahora.value(7), QStringLiteral("MVI A,2"));
        else
            QCOMPARE(ahora, primero);
        // When otro.ass was not chosen the file is absent and `value(7)` gives an empty string.
        QCOMPARE(b.lineas(QStringLiteral("otro.ass")).value(7), eleccion.isEmpty() ? QString() : QStringLiteral("MVI A,2"));
        const bool guardado = reemplazar == R::Si || !eleccion.isEmpty();
        // The window closes only on "cerrar" and only when something was written.
        QCOMPARE(cerrada, guardado && orden == QStringLiteral("cerrar"));
        if (!guardado) {
            // Nothing saved: the window keeps its program, still modified.
            QVERIFY(b.v->isVisible());
            QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("MVI A,2"));
            QVERIFY(b.v->texto()->TextoModificado());
            QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [Sin Título]"));
            b.v->texto()->setTextoModificado(false);
        }
    }

    // The file this window opened or last saved is saved again without a
    // question; one put under its name since by another window is not.
    void guardarElMismoFichero_data()
    {
        QTest::addColumn<bool>("abierto");
        QTest::addColumn<bool>("reescritoFuera");
        QTest::addRow("saved here") << false << false;
        QTest::addRow("opened here") << true << false;
        QTest::addRow("saved here, rewritten elsewhere since") << false << true;
        QTest::addRow("opened here, rewritten elsewhere since") << true << true;
    }
    // The file is first opened or saved here and optionally rewritten through another document.
    // After the text changes, "guardar" must ask to replace it only in the rewritten case, and
    // must write RET either way.
    void guardarElMismoFichero()
    {
        QFETCH(bool, abierto);
        QFETCH(bool, reescritoFuera);
        Banco b;
        b.crea();
        DocumentoEnsamblador fuera;
        fuera.carpeta = b.dir.path();
        fuera.contenido.texto = QStringLiteral("HLT");
        QString error;
        if (abierto) {
            QVERIFY(fuera.escribe(QStringLiteral("prueba.ass"), error));
            b.eleccion = QStringLiteral("prueba.ass");
            b.herramienta("abrir");
            QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("HLT"));
        } else {
            b.teclea(QStringLiteral("NOP"));
            b.eleccion = QStringLiteral("prueba.ass");
            b.herramienta("guardarComo");
        }
        if (reescritoFuera)
            QVERIFY(fuera.escribe(QStringLiteral("prueba.ass"), error));
        b.v->texto()->setText(QStringLiteral("RET"));
        b.dialogos.limpia();
        // Consumed only if the replace question comes; otherwise it stays unused.
        b.dialogos.respondeMensaje(R::Si);
        b.herramienta("guardar");
        QCOMPARE(b.dialogos.textos(),
                 reescritoFuera ? QStringList{"Ya existe el fichero prueba.ass.\r\n¿Desea reemplazarlo?"} : QStringList());
        // The Yes to replace means the file holds the new text in both cases.
        QCOMPARE(b.lineas(QStringLiteral("prueba.ass")).value(7), QStringLiteral("RET"));
        QVERIFY(!b.v->texto()->TextoModificado());
    }

    void cierre_data()
    {
        QTest::addColumn<bool>("teclear");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<int>("preguntas");
        QTest::addRow("no") << true << int(R::No) << false << 1;
        QTest::addRow("yes") << true << int(R::Si) << true << 1;
        QTest::addRow("only cells and comment changed") << false << int(R::Si) << false << 0;
    }
    // The program is optionally typed, a grid cell and the comment are changed, and the queued
    // answer replies to any question on closing. Only a typed change asks, with one Yes/No
    // warning, and Yes saves the untitled program.
    void cierre()
    {
        QFETCH(bool, teclear);
        QFETCH(int, respuesta);
        Banco b;
        b.crea();
        if (teclear)
            b.teclea(QStringLiteral("NOP"));
        b.dialogos.respondeEntrada(QStringLiteral("7"));
        // Row 2 of the value column; Enter opens the input box, which answers 7.
        b.v->grid()->setCurrentIndex(b.v->grid()->model()->index(2, 1));
        QTest::keyClick(b.v->grid(), Qt::Key_Return);
        // The value is stored as two hexadecimal digits: 7 becomes 07.
        QCOMPARE(b.v->rejilla().valor(2), QStringLiteral("07"));
        b.dialogos.respondeEntrada(QStringLiteral("comentario"));
        b.herramienta("comentario");
        b.dialogos.limpia();
        // The row's answer is kept as an int in the table and turned back into the answer type
        // here.
        b.dialogos.respondeMensaje(R(respuesta));
        QVERIFY(b.v->close());
        // Compares against the row's column named "guardado".
        QTEST(QFile::exists(b.ruta("Sin Título.ass")), "guardado");
        QTEST(int(b.dialogos.registros.size()), "preguntas");
        if (!b.dialogos.registros.isEmpty()) {
            QCOMPARE(b.dialogos.registros[0].texto,
                     QStringLiteral("El contenido del programa Sin Título.ass ha cambiado.\r\n¿Desea salvar dichos cambios?"));
            QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("Atención"));
            QCOMPARE(b.dialogos.registros[0].botones, BotonesMensaje::SiNo);
        }
    }

    // "Salir" answers Ctrl+S. A student who presses it meaning to save, then
    // Escape to back out of the question on the real box, still has the
    // window and the question; Yes then saves the program to disk.
    void salirEscapeYSi()
    {
        // Uses the real Qt dialogs instead of the recorder, so Escape on the real message box is
        // exercised.
        CarpetaPrueba carpeta;
        TraspasoDesensamblado traspaso;
        DialogosQt dialogos;
        Ensamblador v(carpeta.dir.path(), traspaso, dialogos);
        v.documento().carpeta = carpeta.dir.path();
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        SuperficieTexto& s = v.texto()->texto();
        s.setFocus();
        QTest::keyClicks(&s, QStringLiteral("NOP"));
        QString pregunta;
        bool abiertaTrasEscape = false;
        bool ventanaTrasEscape = false;
        // A zero-delay timer fires once the modal box's own event loop runs. Ctrl+S below does not
        // return until that box is answered.
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            pregunta = caja->text();
            QWidget* foco = caja->focusWidget();
            // The key goes to the box's focused button if it has one, and to the box itself if
            // not.
            QTest::keyClick(foco ? foco : caja, Qt::Key_Escape);
            QCoreApplication::processEvents();
            // Checked after processing events, so a box closed by Escape would already be hidden.
            abiertaTrasEscape = caja->isVisible();
            ventanaTrasEscape = v.isVisible();
            if (abiertaTrasEscape)
                caja->button(QMessageBox::Yes)->click();
        });
        // Blocks in the closing question until the timer's lambda answers it.
        QTest::keyClick(&s, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pregunta,
                 QStringLiteral("El contenido del programa Sin Título.ass ha cambiado.\r\n¿Desea salvar dichos cambios?"));
        QVERIFY(abiertaTrasEscape);
        QVERIFY(ventanaTrasEscape);
        // After Yes and a successful save the window is closed.
        QVERIFY(!v.isVisible());
        QCOMPARE(carpeta.lineas(QStringLiteral("Sin Título.ass")).value(7), QStringLiteral("NOP"));
    }

    // Yes to saving on close, with a folder that cannot be written, shows a second message and
    // refuses the close. A later "Nuevo" with a failed save keeps the text too.
    void cierreConGuardadoFallido()
    {
        Banco b;
        b.crea();
        b.teclea(QStringLiteral("NOP"));
        // Two missing levels, so the folder cannot be written.
        b.v->documento().carpeta = b.ruta("no-existe/tampoco");
        b.dialogos.respondeMensaje(R::Si);
        QVERIFY(!b.v->close());
        QVERIFY(b.v->isVisible());
        // The first message is the save question and the second the save failure.
        QCOMPARE(b.dialogos.registros.size(), 2);
        QCOMPARE(b.dialogos.registros[1].titulo, QStringLiteral("Vescora"));
        QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("NOP"));
        // Nor does a new program drop the text.
        b.dialogos.respondeMensaje(R::Si);
        b.herramienta("nuevo");
        QCOMPARE(lineasDe(b.v->texto()->Text()), QStringLiteral("NOP"));
        b.v->texto()->setTextoModificado(false);
    }

    void guardarEnDiscoLleno()
    {
        // A save the disk refuses says why, leaves the file as it was and
        // keeps the program marked as modified, under its old name.
        Banco b;
        b.crea();
        b.teclea(QStringLiteral("NOP"));
        b.eleccion = QStringLiteral("prueba.ass");
        b.herramienta("guardarComo");
        QVERIFY(!b.v->texto()->TextoModificado());
        const QStringList antes = b.lineas(QStringLiteral("prueba.ass"));
        b.teclea(QStringLiteral("\nRET"));
        QVERIFY(b.v->texto()->TextoModificado());
        b.eleccion = QStringLiteral("otro.ass");
        {
            // While this object lives, the two saves below are refused; it is scoped to the block
            // so later checks run without it.
            DiscoLleno disco(0);
            b.herramienta("guardar");
            b.herramienta("guardarComo");
        }
        // One message for each of the two saves, each ending with the reason for the failure.
        QCOMPARE(b.dialogos.registros.size(), 2);
        for (const auto& registro : std::as_const(b.dialogos.registros))
            QVERIFY2(registro.texto.endsWith(QStringLiteral(": Fichero demasiado grande")), qPrintable(registro.texto));
        QVERIFY(b.v->texto()->TextoModificado());
        // The failed "Guardar como" does not take the new name.
        QCOMPARE(b.v->windowTitle(), QStringLiteral("Ensamblador de Vescora [prueba]"));
        QCOMPARE(b.lineas(QStringLiteral("prueba.ass")), antes);
        QVERIFY(!QFile::exists(b.ruta(QStringLiteral("otro.ass"))));
        b.v->texto()->setTextoModificado(false);
    }

    void comentario_data()
    {
        QTest::addColumn<bool>("porMenu");
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("largo");
        QTest::addRow("tool: text") << false << std::optional<QString>("nuevo") << "nuevo" << false;
        QTest::addRow("tool: empty keeps") << false << std::optional<QString>("") << "viejo" << false;
        QTest::addRow("tool: cancel keeps") << false << std::optional<QString>() << "viejo" << false;
        QTest::addRow("tool: 41 characters is long") << false << std::optional<QString>(QString(41, u'x'))
                                                     << QString(41, u'x') << true;
        QTest::addRow("menu: empty clears") << true << std::optional<QString>("") << "" << false;
        QTest::addRow("menu: cancel keeps") << true << std::optional<QString>() << "viejo" << false;
        QTest::addRow("menu: 41 characters is short") << true << std::optional<QString>(QString(41, u'x'))
                                                      << QString(41, u'x') << false;
        QTest::addRow("menu: 51 characters is long") << true << std::optional<QString>(QString(51, u'x'))
                                                     << QString(51, u'x') << true;
    }
    // Sets the comment to "viejo" first and then answers the row's reply through the tool or the
    // menu item. Through the tool an empty reply keeps the old comment, while through the menu it
    // clears it. The long mark starts at 41 characters through the tool and by 51 through the
    // menu.
    void comentario()
    {
        QFETCH(bool, porMenu);
        QFETCH(std::optional<QString>, respuesta);
        Banco b;
        b.crea();
        // Seeds an old comment, so keeping and clearing can be told apart.
        b.dialogos.respondeEntrada(QStringLiteral("viejo"));
        b.herramienta("comentario");
        // Empties the record, so the second dialog becomes `registros[0]`.
        b.dialogos.limpia();
        b.dialogos.respondeEntrada(respuesta);
        porMenu ? b.menu("edicion_Comentarios") : b.herramienta("comentario");
        QTEST(b.v->Comentario()->text(), "queda");
        QTEST(b.v->comentarioLargo(), "largo");
        // The dialog offers the current comment as its default answer.
        QCOMPARE(b.dialogos.registros[0].porDefecto, QStringLiteral("viejo"));
        QCOMPARE(b.dialogos.registros[0].titulo,
                 porMenu ? QStringLiteral("Introduccion del Nombre") : QStringLiteral("Comentario"));
    }

    // Clearing all asks first. No leaves the text; Yes empties the text and sets every data value
    // to 00, but leaves the program counter at 1000.
    void borrarTodo()
    {
        Banco b;
        b.crea();
        b.v->texto()->setText(QStringLiteral("NOP"));
        b.v->documento().contenido.datos[0] = QStringLiteral("AB");
        b.v->documento().contenido.datos[19] = QStringLiteral("CD");
        b.dialogos.respondeMensaje(R::No);
        // The No queued above answers this question.
        b.herramienta("Clear");
        QCOMPARE(b.v->texto()->Text(), QStringLiteral("NOP"));
        b.dialogos.respondeMensaje(R::Si);
        b.menu("edicion_BorrarTodo");
        QCOMPARE(b.v->texto()->Text(), QString());
        QCOMPARE(b.v->rejilla().valor(0), QStringLiteral("00"));
        QCOMPARE(b.v->rejilla().valor(19), QStringLiteral("00"));
        // `registros[1]` is the second question, asked from the menu.
        QCOMPARE(b.dialogos.registros[1].texto, QStringLiteral("¿Desea borrarlo todo?"));
        QCOMPARE(b.dialogos.registros[1].titulo, QStringLiteral("Atencion"));
        QCOMPARE(b.dialogos.registros[1].icono, IconoMensaje::Exclamacion);
        QCOMPARE(b.v->CPInicial()->text(), QStringLiteral("1000"));
    }

    /// Choosing a value cell keeps the position column in view: the grid
    /// has no horizontal scroll bar to bring it back.
    void celdaElegidaSinDesplazarPosiciones()
    {
        Banco b;
        b.crea();
        b.v->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.v.get()));
        QTableView* g = b.v->grid();
        const QModelIndex valor = g->model()->index(0, 1);
        b.dialogos.respondeEntrada(QStringLiteral("7"));
        // A click on a value cell opens the input box, which answers 7.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(valor).center());
        QCOMPARE(b.v->rejilla().data(valor).toString(), QStringLiteral("07"));
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
        QCOMPARE(g->visualRect(g->model()->index(0, 0)).left(), 0);
        // The header fits in the viewport, so no horizontal scrolling can hide the position
        // column.
        QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());
    }

    // With the caret at offset 1, these tools must change neither the text nor the caret, and must
    // show no message; select-all then selects all three characters of NOP.
    void herramientasSinEfecto()
    {
        Banco b;
        b.crea();
        b.v->texto()->setText(QStringLiteral("NOP"));
        b.v->texto()->setSelStart(1);
        for (const char* h : {"copiar", "cortar", "pegar", "buscar", "ID_Undo", "ID_Redo"})
            b.herramienta(h);
        QCOMPARE(b.v->texto()->Text(), QStringLiteral("NOP"));
        QCOMPARE(b.v->texto()->SelStart(), 1);
        QVERIFY(b.dialogos.registros.isEmpty());
        b.herramienta("seleccionarTodo");
        QCOMPARE(b.v->texto()->SelLength(), 3);
    }

    // Help first fails while the page is missing, then opens the page once an empty file with that
    // name exists. The two about boxes, from the tool and from the menu item, differ in text but
    // share the same title and icon.
    void ayudaYAcercaDe()
    {
        Banco b;
        b.crea();
        b.herramienta("ayuda");
        QCOMPARE(b.dialogos.registros.size(), 1);
        QVERIFY(b.dialogos.registros[0].texto.startsWith(QStringLiteral("No se encuentra el archivo de ayuda")));
        QVERIFY(b.paginas.isEmpty());
        // An empty file is enough: only its presence is needed.
        QFile pagina(b.ruta("Vescora.html"));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.close();
        b.dialogos.limpia();
        b.herramienta("ayuda");
        // The opener returned true, so no message follows.
        QVERIFY(b.dialogos.registros.isEmpty());
        QCOMPARE(b.paginas, QList<QUrl>{QUrl::fromLocalFile(b.ruta("Vescora.html"))});

        b.herramienta("acercaDe");
        b.menu("ayuda_AcercaDe");
        QCOMPARE(b.dialogos.registros.size(), 2);
        QVERIFY(b.dialogos.registros[0].texto.startsWith(
            QStringLiteral("Ensamblador de Vescora 1.3\r\nComponente de la familia Vescora\r\n\r\n")));
        QVERIFY(b.dialogos.registros[1].texto.startsWith(QStringLiteral("Ensamblador de Brisel 1.0\r\n\r\n")));
        for (const auto& r : b.dialogos.registros) {
            QCOMPARE(r.titulo, QStringLiteral("Acerca de..."));
            QCOMPARE(r.icono, IconoMensaje::Pregunta);
        }
    }

    // A printer factory that returns nothing makes printing fail with one message. A PDF printer
    // then receives the listing, shows no new message and leaves no temporary file behind.
    void impresion()
    {
        Banco b;
        b.crea();
        b.v->texto()->setText(QStringLiteral("NOP"));
        // A null printer stands for no printer being available.
        b.v->fijaImpresora([] { return std::unique_ptr<QPrinter>(); });
        QVERIFY(!b.v->imprimirPrograma());
        QCOMPARE(b.dialogos.registros.size(), 1);
        QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("Vescora"));

        const QString pdf = b.ruta("listado.pdf");
        b.v->fijaImpresora([pdf] {
            auto p = std::make_unique<QPrinter>();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        b.herramienta("imprimir");
        QCOMPARE(b.dialogos.registros.size(), 1);
        // A non-empty PDF shows that the listing was drawn.
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Nothing is left in the application folder.
        QVERIFY(!QFile::exists(b.ruta("print.tmp")));
    }

    // Types a program, fills two data cells, saves it as suma.ass and translates it to suma.ejc.
    // It then loads that executable on a test machine and runs it until the sum is in memory.
    void programaCompleto()
    {
        Banco b;
        b.crea();
        // Adds the data bytes 0500h and 0501h into 0502h.
        b.teclea(QStringLiteral("LDA 0500H\nMOV A, B\nLDA 0501H\nADD B\nSTA 0502H\nfin: JMP fin"));
        // The first cell is edited with Enter and the second with a mouse click, so both editing
        // paths are used.
        b.dialogos.respondeEntrada(QStringLiteral("12"));
        b.v->grid()->setCurrentIndex(b.v->grid()->model()->index(0, 1));
        QTest::keyClick(b.v->grid(), Qt::Key_Return);
        b.dialogos.respondeEntrada(QStringLiteral("30"));
        QTest::mouseClick(b.v->grid()->viewport(), Qt::LeftButton, {},
                          b.v->grid()->visualRect(b.v->grid()->model()->index(1, 1)).center());
        QCOMPARE(b.v->rejilla().valor(1), QStringLiteral("30"));
        b.eleccion = QStringLiteral("suma.ass");
        // Saved under a name first, so the translation writes suma.ejc instead of an untitled
        // file.
        b.herramienta("guardarComo");
        b.herramienta("ensamblar");
        QVERIFY2(b.dialogos.textos().isEmpty(), qPrintable(b.dialogos.textos().join(u'\n')));
        QVERIFY(QFile::exists(b.ruta("suma.ejc")));

        ImagenCompartida imagen;
        MaquinaPrueba m(imagen);
        TablaProgramas tabla(m.estado);
        // Preparing the load can fail; the result is checked before the transfer uses it.
        const auto programa = Transferencia::preparaCarga(m.maquina, tabla, b.ruta("suma.ejc"), "suma.ejc");
        QVERIFY(programa);
        Transferencia transferencia(m.maquina, tabla, {});
        QString error;
        QVERIFY2(transferencia.transfiere("suma.ejc", *programa, error), qPrintable(error));
        // Starts at 1000, the window's default initial program counter.
        m.empiezaEn("1000");
        // Exactly five steps: the four loads, moves and adds plus the store. The loop at fin never
        // ends, so the steps must stop before it.
        for (int i = 0; i < 5; ++i)
            QVERIFY(m.paso());
        // 0x12 + 0x30 = 0x42, stored at 0502.
        QCOMPARE(m.celda(0x0502), quint8(0x42));
    }
};

QTEST_MAIN(TstEnsamblador)
#include "tst_ensamblador.moc"
