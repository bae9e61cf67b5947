// The text control's text files, printing and about box, and the
// design-time host that keeps a control's stored properties in a file.
#include "platform/ArchivoTexto.h"
#include "tests/platform/ArchivosNoOrdinarios.h"
#include "tests/platform/DiscoLleno.h"
#include "tests/textcontrol/BancoVentanasLumora.h"
#include "textcontrol/diseno/ArchivoPropiedades.h"
#include "textcontrol/ventanas/CodigoGramatica.h"
#include "textcontrol/diseno/ConstruccionGramatica.h"
#include "textcontrol/ventanas/DialogoPropiedades.h"
#include "textcontrol/ventanas/Informe.h"
#include "tests/textcontrol/GramaticaExpresiones.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "textcontrol/lumora/VentanaLumora.h"
#include "textcontrol/ventanas/acercaDe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The host's menu command of that caption (the & of its shortcut left out).
QAction* orden(VentanaLumora& ventana, const QString& texto)
{
    // Walks every top-level menu and then each command inside it, comparing captions with every &
    // removed, so "&Ver informe" matches "Ver informe"; the first match wins, and each caller
    // checks the result with QVERIFY before it triggers it.
    for (QAction* menu : ventana.menuBar()->actions()) {
        for (QAction* a : menu->menu()->actions()) {
            if (a->text().remove(u'&') == texto)
                return a;
        }
    }
    return nullptr;
}

// The help page the build leaves beside the programs.
QString paginaAyuda()
{
    // The page is looked for in the folder of the running test program; a missing or unreadable
    // page gives an empty string, so the later contains() checks fail rather than read anything.
    QFile pagina(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vescora.html")));
    return pagina.open(QIODevice::ReadOnly) ? QString::fromUtf8(pagina.readAll()) : QString();
}

} // namespace

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows that the slot
// of the same name without the suffix reads through QFETCH.
class TstFicherosLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void salvarYCargar()
    {
        QTemporaryDir dir;
        // The bench gives the control a library through which messages end up in
        // banco.dialogos.registros; the tests read these records and their titles instead of
        // seeing boxes.
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        // Two lines joined by CRLF, each holding a character outside ASCII, so the save has to
        // encode them and keep the line break.
        c.setText(QString::fromUtf8("año\r\nb€"));
        QString ruta = dir.filePath("t.txt");
        QVERIFY(c.SalvarFichero(ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each of the two non-ASCII characters is written as a single byte rather than as UTF-8,
        // and a CRLF is added after the last line even though the text had none.
        QCOMPARE(f.readAll(), QByteArray("a\xf1o\r\nb\x80\r\n"));

        Lumora otro;
        otro.setLibreria(banco.libreria);
        // The control starts with other text, so the check below shows that loading replaces the
        // text rather than adding to it.
        otro.setText("antes");
        QVERIFY(otro.CargarFichero(ruta));
        // Comparing with what the saving control holds shows that the CRLF added on save does not
        // come back as an extra empty line.
        QCOMPARE(otro.Text(), c.Text());
        QVERIFY(!otro.textoDesplazado());

        // A file that cannot be read loses nothing.
        QVERIFY(!otro.CargarFichero(dir.filePath("falta.txt")));
        QCOMPARE(otro.Text(), c.Text());
        // A folder that does not exist: false, and nothing is shown.
        QString mala = dir.filePath("no/t.txt");
        QVERIFY(!c.SalvarFichero(mala));
        // A failed save is reported only through its return value; no message is recorded.
        QVERIFY(banco.dialogos.registros.isEmpty());

        // A single line without its line end.
        QFile x(dir.filePath("x.txt"));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.write("x");
        x.close();
        // A one-byte file with no line end still loads, as the single line "x".
        QVERIFY(otro.CargarFichero(x.fileName()));
        QCOMPARE(otro.Text(), QString("x"));
    }

    void salvarEnDiscoLleno()
    {
        // A save the disk refuses answers false and leaves the file whole.
        QTemporaryDir dir;
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setText("antes");
        QString ruta = dir.filePath("t.txt");
        QVERIFY(c.SalvarFichero(ruta));
        c.setText("después");
        bool bien = true;
        {
            // The inner braces limit the DiscoLleno object's lifetime to the second save, so the
            // read-back below runs after it has gone.
            DiscoLleno disco(0);
            bien = c.SalvarFichero(ruta);
        }
        QVERIFY(!bien);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are still those of the first save, CRLF included, so the refused write neither
        // shortened nor replaced the file.
        QCOMPARE(f.readAll(), QByteArray("antes\r\n"));
    }

    void cargarRechazado_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addRow("a named pipe") << "tuberia";
        QTest::addRow("past the size bound") << "grande";
    }
    void cargarRechazado()
    {
        // Refused before it is read: the text stays as it was.
        QFETCH(QString, clase);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("t.txt");
        // The pipe is kept in a unique_ptr so it lasts until the end of the test; valida()
        // confirms it was made before the control is given its path.
        std::unique_ptr<TuberiaConNombre> tuberia;
        // The other row writes a file one past ArchivoTexto::tamanoMaximo, the smallest size that
        // bound refuses.
        if (clase == "tuberia")
            QVERIFY((tuberia = std::make_unique<TuberiaConNombre>(ruta))->valida());
        else
            QVERIFY(creaArchivoDeTamano(ruta, ArchivoTexto::tamanoMaximo + 1));
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setText("antes");
        // Both kinds are refused with false, and the earlier text "antes" is kept.
        QVERIFY(!c.CargarFichero(ruta));
        QCOMPARE(c.Text(), QString("antes"));
    }

    void imprimirPdf()
    {
        QTemporaryDir dir;
        BancoVentanasLumora banco;
        const QString pdf = dir.filePath("texto.pdf");
        // The preparaImpresora hook stands in for choosing a printer: returning true with PDF
        // output sends the print to a file the test can read.
        banco.libreria.preparaImpresora = [&pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        Lumora c;
        c.setLibreria(banco.libreria);
        QStringList lineas;
        // 150 numbered lines, each with an accented character, joined by CRLF like the text the
        // control loads.
        for (int i = 1; i <= 150; ++i)
            lineas << QStringLiteral("Línea %1 del texto").arg(i);
        c.setText(lineas.join("\r\n"));
        c.Imprimir();
        // A print that succeeds records no message.
        QVERIFY(banco.dialogos.registros.isEmpty());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The %PDF header shows a PDF was written. The page count below matches "/Type /Page" only
        // when a newline, space or carriage return follows, so the "/Type /Pages" tree node is not
        // counted.
        QVERIFY(bytes.startsWith("%PDF"));
        // 150 lines do not fit on one page.
        QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page\r") >= 2);
    }

    void imprimirFallos()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setText("a");
        // A hook that returns false means there is no printer: one message, titled Lumora, with no
        // icon.
        banco.libreria.preparaImpresora = [](QPrinter&) { return false; };
        c.Imprimir();
        QCOMPARE(banco.dialogos.textos(), QStringList{"No hay ninguna impresora disponible."});
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Ninguno);
        // The records are cleared so the second case is checked on its own.
        banco.dialogos.limpia();
        banco.libreria.preparaImpresora = [](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            // The output goes to a folder that does not exist; titulos() being exactly {"Lumora"}
            // means one message is recorded for that failure.
            p.setOutputFileName("/carpeta-que-no-existe/texto.pdf");
            return true;
        };
        c.Imprimir();
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
    }

    void acerca()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        bool visto = false;
        QStringList etiquetas;
        // The callback is given the about box while it is open and runs before c.Acerca() returns,
        // as the visto check afterwards shows.
        banco.alMostrar<acercaDe>([&](acercaDe& ventana) {
            visto = true;
            QCOMPARE(ventana.windowTitle(), QString("Acerca de..."));
            // Collects objectName=text for every label with text, in the order findChildren
            // returns them. Two of them are named lblVersion.
            for (const QLabel* l : ventana.findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    etiquetas << l->objectName() + "=" + l->text();
            QVERIFY(!ventana.findChild<QLabel*>("picIcon")->pixmap().isNull());
            QCOMPARE(ventana.cmdOK().text(), QString("Aceptar"));
            QCOMPARE(ventana.cmdSysInfo().text(), QString("&Info. del sistema..."));
            // Info is clicked before OK, so its message is already recorded when Acerca returns.
            ventana.cmdSysInfo().click();
            ventana.cmdOK().click();
            QCOMPARE(ventana.result(), int(QDialog::Accepted));
        });
        c.Acerca();
        QVERIFY(visto);
        QCOMPARE(etiquetas, (QStringList{"lblTitle=ActiveX Lumora", "lblVersion=Lumora", "lblVersion=Versión 1.0 alfa"}));
        // Exactly one modal window was shown, the about box.
        QCOMPARE(banco.modales, QStringList{"acercaDe"});
        // No program is started: the information is not available here.
        QCOMPARE(banco.dialogos.textos(), QStringList{"La información del sistema no está disponible en este momento"});
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Ninguno);
    }

    // --- The design-time host ----------------------------------------------

    void anfitrionGuardaYAbre()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("expr.json");
        BancoVentanasLumora banco;
        {
            VentanaLumora ventana(banco.libreria);
            // A new host has no file, shows "Sin título" and is unmodified.
            QCOMPARE(ventana.windowTitle(), QString("Lumora - Sin título"));
            QVERIFY(!ventana.modificado());
            ventana.Lumora1().setText("no se guarda");
            QVERIFY(!ventana.modificado());
            ventana.Lumora1().setAutoTAB(false);
            QVERIFY(ventana.modificado());
            QCOMPARE(ventana.windowTitle(), QString("Lumora - Sin título *"));
            // Set back as it was: nothing to save.
            ventana.Lumora1().setAutoTAB(true);
            QVERIFY(!ventana.modificado());
            QCOMPARE(ventana.windowTitle(), QString("Lumora - Sin título"));
            ventana.Lumora1().setAutoTAB(false);
            QVERIFY(ventana.modificado());

            // The grammar editor on the control, as the page opens it.
            banco.alMostrar<CodigoGramatica>([](CodigoGramatica& editor) {
                // The editor callback types the expression grammar and presses End; afterwards the
                // control's ContenidoG holds that source with each \n turned into \r\n.
                editor.Lumora1().setText(fuenteExpresiones());
                QTest::keyClick(&editor.Lumora1().texto(), Qt::Key_End);
            });
            ventana.editaGramatica();
            QCOMPARE(ventana.Lumora1().ContenidoG(), QString(fuenteExpresiones()).replace("\n", "\r\n"));
            // The edited grammar source is waiting to be saved.
            QVERIFY(ventana.Lumora1().pendienteGuardarG());

            // Saving clears the modified mark and puts the file name, without its folder, in the
            // title.
            QVERIFY(ventana.guardaEn(ruta));
            QVERIFY(!ventana.modificado());
            QCOMPARE(ventana.windowTitle(), QString("Lumora - expr.json"));
        }
        // The window was destroyed at the closing brace, so what is read here is only what reached
        // the disk.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is a JSON object whose key Lumora1 holds the control's stored properties.
        const QJsonObject datos = QJsonDocument::fromJson(f.readAll()).object();
        const QJsonObject bolsa = datos.value("Lumora1").toObject();
        // The default of true means a missing AutoTAB key would read as true and fail the check.
        QCOMPARE(bolsa.value("AutoTAB").toBool(true), false);
        QVERIFY(bolsa.value("ContenidoG").toString().startsWith("' Expresiones"));
        QVERIFY(!bolsa.contains("Text"));

        // A second, new host opens the saved file.
        VentanaLumora otra(banco.libreria);
        QVERIFY(otra.abre(ruta));
        QVERIFY(!otra.Lumora1().AutoTAB());
        // The control takes the language its grammar source defines.
        QCOMPARE(otra.Lumora1().lenguaje().gramaticaLenguaje.numReglas(), 7);
        QCOMPARE(otra.Lumora1().lenguaje().lexico.getNumTokensLenguaje(), 6);
        otra.Lumora1().setText("1 + x");
        // The loaded language parses "1 + x" with no message recorded.
        QVERIFY(otra.Lumora1().ConstruyeArbolSintactico());
        QVERIFY(banco.dialogos.registros.isEmpty());

        // The property pages on it, closed with nothing edited: they write
        // their values back, which changes nothing to save.
        QVERIFY(!otra.modificado());
        // propiedades() shows the DialogoPropiedades modally, and the bench closes it.
        otra.propiedades();
        QCOMPARE(banco.modales.last(), QString("DialogoPropiedades"));
        QVERIFY(!otra.modificado());

        // A file that cannot be read: a message, and the control stays.
        QVERIFY(!otra.abre(dir.filePath("falta.json")));
        // One message; AutoTAB and the current file path are those of the earlier successful open.
        QCOMPARE(banco.dialogos.registros.size(), 1);
        QVERIFY(!otra.Lumora1().AutoTAB());
        QCOMPARE(otra.archivo(), ruta);
        // A file that cannot be written: a message, and the file stays whole.
        QVERIFY(!otra.guardaEn(dir.filePath("no/expr.json")));
        // Writing into a missing folder adds a second message.
        QCOMPARE(banco.dialogos.registros.size(), 2);
    }

    void anfitrionTextoConMotivo_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        // In each motivo, %1 stands for the full path and the text after the colon is the reason
        // given.
        QTest::addRow("save into a folder that does not exist")
            << true << "no/t.txt" << "No se puede crear el archivo %1: No existe el fichero o el directorio";
        QTest::addRow("save below a file") << true << "f.txt/t.txt" << "No se puede crear el archivo %1: No es un directorio";
        QTest::addRow("save over a folder") << true << "carpeta" << "No se puede crear el archivo %1: Es un directorio";
        QTest::addRow("load a file that does not exist")
            << false << "falta.txt" << "No se puede abrir el archivo %1: No existe el fichero o el directorio";
        QTest::addRow("load a folder") << false << "carpeta" << "No se puede abrir el archivo %1: no es un fichero normal";
    }
    void anfitrionTextoConMotivo()
    {
        // The host's text commands say why a file could not be written or
        // read; the control's text and the old file stay as they were.
        QFETCH(bool, guardar);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        // A folder and an empty f.txt let the rows save below a file, save over a folder and load
        // a folder.
        QVERIFY(QDir(dir.path()).mkdir("carpeta"));
        QFile f(dir.filePath("f.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString ruta = dir.filePath(archivo);
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        ventana.Lumora1().setText("antes");
        // The row chooses the command: guardaTextoEn to save, abreTexto to load; both must answer
        // false.
        QVERIFY(!(guardar ? ventana.guardaTextoEn(ruta) : ventana.abreTexto(ruta)));
        QCOMPARE(banco.dialogos.registros.size(), 1);
        const QString texto = banco.dialogos.textos().first();
        // startsWith lets the message carry more text after the reason.
        QVERIFY2(texto.startsWith(motivo.arg(ruta)), qPrintable(texto));
        QCOMPARE(banco.dialogos.registros[0].icono, IconoMensaje::Exclamacion);
        QCOMPARE(ventana.Lumora1().Text(), QString("antes"));
        // Only the two prepared entries remain, so a failed save leaves no new or partial file,
        // even inside the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"carpeta", "f.txt"}));
        QVERIFY(QDir(dir.filePath("carpeta")).isEmpty());

        // The reason is not kept past the next success.
        QVERIFY(guardar ? ventana.guardaTextoEn(dir.filePath("bien.txt")) : ventana.abreTexto(dir.filePath("f.txt")));
        QVERIFY(ventana.Lumora1().errorFichero().isEmpty());
        QCOMPARE(banco.dialogos.registros.size(), 1);
    }

    void anfitrionEnDiscoLleno()
    {
        // The host's save says why it failed, keeps the old file whole and
        // stays modified.
        QTemporaryDir dir;
        const QString ruta = dir.filePath("expr.json");
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        // A first save with default properties gives the bytes that must survive.
        QVERIFY(ventana.guardaEn(ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        // A change, so there is something to save and the host is modified.
        ventana.Lumora1().setAutoTAB(false);
        bool bien = true;
        {
            DiscoLleno disco(0);
            bien = ventana.guardaEn(ruta);
        }
        QVERIFY(!bien);
        QCOMPARE(banco.dialogos.registros.size(), 1);
        // The full-disk failure reaches the message with the reason "Fichero demasiado grande".
        QVERIFY2(banco.dialogos.textos().first().contains("Fichero demasiado grande"),
                 qPrintable(banco.dialogos.textos().first()));
        // The host stays modified after the failed save, so the unsaved change is still marked.
        QVERIFY(ventana.modificado());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
    }

    void anfitrionRechazaArchivoEspecial_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("motivo");
        QTest::addRow("a named pipe") << "tuberia" << "no es un fichero normal";
        // The size row's message names the bound it exceeded.
        QTest::addRow("past the size bound") << "grande" << "ocupa más de 16 MB";
    }
    void anfitrionRechazaArchivoEspecial()
    {
        QFETCH(QString, clase);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("p.json");
        std::unique_ptr<TuberiaConNombre> tuberia;
        if (clase == "tuberia")
            QVERIFY((tuberia = std::make_unique<TuberiaConNombre>(ruta))->valida());
        else
            QVERIFY(creaArchivoDeTamano(ruta, ArchivoPropiedades::tamanoMaximo + 1));
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        // AutoTAB is set first so that the check afterwards shows the refused open changed no
        // property.
        ventana.Lumora1().setAutoTAB(false);
        QVERIFY(!ventana.abre(ruta));
        QCOMPARE(banco.dialogos.registros.size(), 1);
        QVERIFY2(banco.dialogos.textos().first().contains(motivo), qPrintable(banco.dialogos.textos().first()));
        QVERIFY(!ventana.Lumora1().AutoTAB());
    }

    // A name typed without an extension in the save dialog is saved as a
    // property file that the open dialog's filter shows.
    void anfitrionGuardaConExtension()
    {
        QTemporaryDir dir;
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        ventana.Lumora1().setAutoTAB(false);
        QStringList filtros;
        // A 10 ms timer polls for the modal save dialog that guarda() opens, since guarda() does
        // not return until the dialog closes.
        QTimer espera;
        espera.setInterval(10);
        int intentos = 0;
        // The name is typed into the dialog's own field: selectFile leaves
        // the field alone once it has the focus, which a loaded machine may
        // give it first. A dialog that will not take the name is cancelled,
        // so the test fails instead of waiting for ever.
        connect(&espera, &QTimer::timeout, &ventana, [&] {
            // Ticks with no modal file dialog up do nothing.
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // After 500 ticks, about 5 seconds at 10 ms, or with no name field, the dialog is
            // rejected and the timer stopped.
            if (++intentos > 500 || !nombre) {
                espera.stop();
                static_cast<QDialog*>(dialogo)->reject();
                return;
            }
            // The filters are recorded to check that the save dialog offers only the property-file
            // filter.
            filtros = dialogo->nameFilters();
            dialogo->setDirectory(dir.path());
            nombre->setText(QStringLiteral("calc"));
            static_cast<QDialog*>(dialogo)->accept();
        });
        espera.start();
        // With no file yet, guarda() asks for a name and answers true once the dialog is accepted
        // and the file is written.
        QVERIFY(ventana.guarda());
        QCOMPARE(filtros, QStringList{"Propiedades de Lumora (*.json)"});
        // ".json" is added to the typed name "calc", and no file called just "calc" is made.
        QCOMPARE(ventana.archivo(), dir.filePath("calc.json"));
        QVERIFY(QFile::exists(dir.filePath("calc.json")));
        QVERIFY(!QFile::exists(dir.filePath("calc")));
        QCOMPARE(ventana.windowTitle(), QString("Lumora - calc.json"));
    }

    void anfitrionVerInforme_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("informe"); // a line of the report's text; empty: none shown
        QTest::addColumn<QStringList>("titulos");
        // The built grammar's report lists its rules, numbered, with a tab before each.
        QTest::addRow("built") << fuenteExpresiones() << "1.\tE -> E mas T" << QStringList{};
        // A syntax error shows a box titled Error and no report.
        QTest::addRow("syntax error") << "Token x = ;" << "" << QStringList{"Error"};
        // B is used but never defined, so the box has the grammar error title and no report is
        // shown.
        QTest::addRow("grammar error") << "Token a = \"a\";\nS -> a B;" << ""
                                       << QStringList{"ERROR en la definición de la gramática"};
        // The token definition is refused with an "Atención" box, yet the report of the rule S ->
        // a is still shown.
        QTest::addRow("refused definition") << "Token a = \"<falta>\";\nS -> a;" << "1.\tS -> a"
                                            << QStringList{"Atención"};
    }

    // "Ver informe" builds the grammar source as the "Gramática" page does,
    // without "Aplicar gramática" first: the report of that grammar, or the
    // box of what failed.
    void anfitrionVerInforme()
    {
        QFETCH(QString, fuente);
        QFETCH(QString, informe);
        QFETCH(QStringList, titulos);
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        ventana.Lumora1().setContenidoG(fuente);
        QString texto;
        // The callback copies the report text while the report is open.
        banco.alMostrar<Informe>([&](Informe& i) { texto = i.Texto().toPlainText(); });
        QAction* verInforme = orden(ventana, "Ver informe");
        QVERIFY(verInforme);
        verInforme->trigger();
        QCOMPARE(banco.titulos(), titulos);
        // The report is shown as a modal window only in rows that expect its text.
        QCOMPARE(banco.modales, informe.isEmpty() ? QStringList{} : QStringList{"Informe"});
        if (!informe.isEmpty())
            QVERIFY2(texto.contains(informe), qPrintable(texto));
        // The control's own language is not touched.
        QCOMPARE(ventana.Lumora1().lenguaje().gramaticaLenguaje.numReglas(), 0);
    }

    void anfitrionAplicaGramatica_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("estado");
        // The applied message counts the rules and tokens; the error row gives the reason after
        // the colon.
        QTest::addRow("applied") << fuenteExpresiones() << "Gramática aplicada: 7 reglas y 6 tokens.";
        QTest::addRow("grammar error")
            << "Token a = \"a\";\nS -> a B;"
            << "No se ha aplicado la gramática: La variable B definida en la parte derecha de la regla S no está "
               "definida.";
    }

    // "Aplicar gramática" says in the status bar what it applied.
    void anfitrionAplicaGramatica()
    {
        QFETCH(QString, fuente);
        QFETCH(QString, estado);
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        ventana.Lumora1().setContenidoG(fuente);
        QAction* aplica = orden(ventana, "Aplicar gramática");
        QVERIFY(aplica);
        aplica->trigger();
        // The outcome is read from the status bar's current message.
        QCOMPARE(ventana.statusBar()->currentMessage(), estado);
    }

    // The host's help opens the help page at its section on writing a
    // grammar, which the build wrote into the page.
    void anfitrionAyuda()
    {
        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        QList<QUrl> pedidas;
        // The opener is replaced so no browser starts; each requested URL is recorded and reported
        // as opened.
        ventana.fijaAbridorAyuda([&](const QUrl& url) {
            pedidas << url;
            return true;
        });
        QAction* ayuda = orden(ventana, "Cómo escribir una gramática");
        QVERIFY(ayuda);
        ayuda->trigger();
        QVERIFY(banco.dialogos.registros.isEmpty());
        QCOMPARE(pedidas.size(), 1);
        QCOMPARE(pedidas[0].toLocalFile(), QFileInfo(ventana.paginaAyuda()).absoluteFilePath());
        QCOMPARE(pedidas[0].fragment(), QString("gramaticas"));
        QVERIFY(paginaAyuda().contains("<h2 id=\"gramaticas\">"));
    }

    // The complete example of the help page builds without a message, and
    // its language reads the assignments it is written for.
    void ejemploDeLaAyuda()
    {
        // The lazy capture with DotMatchesEverythingOption spans lines and stops at the first
        // </pre>.
        const QRegularExpression pre(QStringLiteral("<pre id=\"ejemplo-gramatica\">(.*?)</pre>"),
                                     QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = pre.match(paginaAyuda());
        QVERIFY(m.hasMatch());
        QString fuente = m.captured(1);
        // The entities are undone with &amp; last, so an escaped "&amp;lt;" becomes "&lt;" and not
        // "<".
        fuente.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        ConstruccionGramatica construccion;
        // The source is first built on its own, outside any control: correct, with no warnings and
        // 10 rules.
        const ConstruccionGramatica::Resultado r = construccion.construye(fuente);
        QVERIFY2(r.correcta, qPrintable(r.mensaje));
        QVERIFY(r.avisos.isEmpty());
        QCOMPARE(construccion.gramaticaConstruida().numReglas(), 10);

        BancoVentanasLumora banco;
        Lumora control;
        control.setLibreria(banco.libreria);
        // In a control, CargaGramatica and then GeneraCompilador must both succeed before
        // ConstruyeArbolSintactico can parse.
        QVERIFY(control.CargaGramatica(fuente));
        QVERIFY(control.GeneraCompilador());
        // Two assignments, separated by CRLF, with nested parentheses.
        control.setText("total = 2 * (precio + 10);\r\nx = y;");
        QVERIFY2(control.ConstruyeArbolSintactico(), qPrintable(control.GetmensajeError()));
        // A missing operand fails, and the message it gives must appear word for word in the page.
        control.setText("total = 2 * ;");
        QVERIFY(!control.ConstruyeArbolSintactico());
        // The message the page quotes.
        QVERIFY2(paginaAyuda().contains(control.GetmensajeError()), qPrintable(control.GetmensajeError()));

        // What the page says a pseudo token changes in a message.
        for (const auto& [definicion, esperado] : {std::pair{"Token num = \"[0-9]+\";", "Se esperaba '[0-9]+'."},
                                                   std::pair{"Token num = \"[0-9]+\" (\"número\");",
                                                             "Se esperaba número."}}) {
            // Each definition gets a new control with an empty text, so the parser fails at once
            // waiting for num.
            Lumora otro;
            otro.setLibreria(banco.libreria);
            QVERIFY(otro.CargaGramatica(QString::fromUtf8(definicion) + "\r\nS -> num;"));
            QVERIFY(otro.GeneraCompilador());
            otro.setText("");
            QVERIFY(!otro.ConstruyeArbolSintactico());
            // Without a display name the message quotes the token's pattern; with one it names the
            // token.
            QVERIFY2(otro.GetmensajeError().endsWith(QString::fromUtf8(esperado)), qPrintable(otro.GetmensajeError()));
            // chopped(1) drops the final period so the page may quote the message inside a
            // sentence.
            QVERIFY(paginaAyuda().contains(QString::fromUtf8(esperado).chopped(1)));
        }
    }

    void anfitrionRechazaArchivoAjeno_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        // Broken JSON, an array at the top, properties without the Lumora1 key, and a Lumora1 that
        // is a number or an array.
        QTest::addRow("JSON roto") << QByteArray("{ \"Lumora1\": { \"AutoTAB\": true, ");
        QTest::addRow("lista") << QByteArray("[1, 2]");
        QTest::addRow("sin el control") << QByteArray("{ \"AutoTAB\": true }");
        QTest::addRow("control que no es un objeto") << QByteArray("{ \"Lumora1\": 5 }");
        QTest::addRow("control que es una lista") << QByteArray("{ \"Lumora1\": [ \"AutoTAB\" ] }");
    }

    // A file that does not hold the control's properties is refused with a
    // message naming it, and the control, its file and its state stay.
    void anfitrionRechazaArchivoAjeno()
    {
        QFETCH(QByteArray, contenido);
        QTemporaryDir dir;
        const QString bueno = dir.filePath("bueno.json");
        const QString ajeno = dir.filePath("ajeno.json");
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();

        BancoVentanasLumora banco;
        VentanaLumora ventana(banco.libreria);
        ventana.Lumora1().setAutoTAB(false);
        // A margin is set as well as AutoTAB, so two properties are checked after the refused
        // open.
        ventana.Lumora1().setMargenIzquierdo(600);
        QVERIFY(ventana.guardaEn(bueno));
        // The control's address is kept to show that the refused open does not replace the control
        // object.
        const Lumora* antes = &ventana.Lumora1();

        QVERIFY(!ventana.abre(ajeno));
        QCOMPARE(banco.dialogos.registros.size(), 1);
        QVERIFY(banco.dialogos.textos().first().contains("ajeno.json"));
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Exclamacion);
        QCOMPARE(&ventana.Lumora1(), antes);
        QVERIFY(!ventana.Lumora1().AutoTAB());
        QCOMPARE(ventana.Lumora1().MargenIzquierdo(), qint16(600));
        // The host still points at the good file and is unmodified, because the refused open
        // changed nothing.
        QCOMPARE(ventana.archivo(), bueno);
        QVERIFY(!ventana.modificado());
    }
};

// QTEST_MAIN creates the application object the windows and dialogs need, then runs every test
// slot.
QTEST_MAIN(TstFicherosLumora)
#include "tst_ficheros_lumora.moc"
