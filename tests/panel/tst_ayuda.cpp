// The help: the page written from the instruction table, the page the build
// leaves beside the programs, and starting the viewer.
#include "core/Desensamblador.h"
#include "panel/ayuda/GeneradorAyuda.h"
#include "core/JuegoInstrucciones.h"
#include "platform/VisorAyuda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Qt Test class for the help page. Each private slot is a test, and each slot whose name ends in
// _data supplies the rows that its twin reads through QFETCH.
class TstAyuda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every opcode of the machine has exactly one row, with its length.
    void tablaConCadaInstruccion()
    {
        const QString tabla = GeneradorAyuda::tablaInstrucciones();
        // Each row holds a two-digit uppercase hex opcode, then the statement inside code tags,
        // then a one-digit length, in captures 1, 2 and 3. The lazy match stops at the first
        // closing code tag.
        const QRegularExpression fila(QStringLiteral("<tr><td>([0-9A-F]{2})</td><td><code>(.*?)</code></td><td>(\\d)</td>"));
        QSet<int> vistos;
        int filas = 0;
        // globalMatch walks the rows in order. A row whose layout differs from the pattern is
        // skipped here and is caught by the count of "<tr>" further down.
        for (auto it = fila.globalMatch(tabla); it.hasNext();) {
            const auto m = it.next();
            // The capture is read in base 16, so "7B" gives 123, the index into the instruction
            // set.
            const int codigo = m.captured(1).toInt(nullptr, 16);
            // A repeated opcode fails with its hex code as the message.
            QVERIFY2(!vistos.contains(codigo), qPrintable(m.captured(1)));
            vistos.insert(codigo);
            // The opcode must name a valid instruction, so the table has no row for an unused
            // code.
            const Instruccion& i = JuegoInstrucciones::instruccion(quint8(codigo));
            QVERIFY(i.valida());
            // The length column must equal the instruction set's own length for that opcode.
            QCOMPARE(m.captured(3).toInt(), i.longitud);
            ++filas;
        }
        // Together, 109 matched rows and 109 "<tr>" tags mean that every row matched the pattern
        // and there is no header or malformed row.
        QCOMPARE(filas, 109);
        QCOMPARE(tabla.count(QStringLiteral("<tr>")), 109);
        // The statement is written as the disassembler writes it.
        QVERIFY(tabla.contains(QStringLiteral("<td>74</td><td><code>JMP [<i>nnnn</i>h]</code></td>")));
        // Operands appear as the disassembler prints them: registers by name, and bytes and
        // addresses as italic placeholders with an h suffix.
        QVERIFY(tabla.contains(QStringLiteral("<td>03</td><td><code>MOV E, A</code></td>")));
        QVERIFY(tabla.contains(QStringLiteral("<td>53</td><td><code>OUT <i>nn</i>h</code></td>")));
        // No template placeholder is left unexpanded.
        QVERIFY(!tabla.contains(QStringLiteral("{s}")) && !tabla.contains(QStringLiteral("{d}")));
    }

    // Each row gives a template and whether pagina() should accept it.
    void marcaDeLaPagina_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<bool>("valida");
        QTest::addRow("one mark") << "<table>" + GeneradorAyuda::marcaInstrucciones + "</table>" << true;
        QTest::addRow("no mark") << "<table></table>" << false;
        // Two marks are refused just as no mark is.
        QTest::addRow("two marks") << GeneradorAyuda::marcaInstrucciones + GeneradorAyuda::marcaInstrucciones << false;
    }
    void marcaDeLaPagina()
    {
        QFETCH(QString, plantilla);
        QFETCH(bool, valida);
        const QString pagina = GeneradorAyuda::pagina(plantilla);
        // pagina() returns a non-empty page exactly when the template holds the mark once.
        QCOMPARE(!pagina.isEmpty(), valida);
        // The mark is replaced by the table, and the text around it is kept as it was.
        if (valida)
            QCOMPARE(pagina, "<table>" + GeneradorAyuda::tablaInstrucciones() + "</table>");
    }

    // The build leaves the page beside the programs, the test among them.
    void paginaJuntoAlPrograma()
    {
        // The page is looked for in the test executable's own folder.
        QFile pagina(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vescora.html")));
        QVERIFY2(pagina.open(QIODevice::ReadOnly), qPrintable(pagina.fileName()));
        const QString texto = QString::fromUtf8(pagina.readAll());
        // The built page holds the whole table and no leftover mark, which shows the template went
        // through the generator.
        QVERIFY(texto.contains(GeneradorAyuda::tablaInstrucciones()));
        QVERIFY(!texto.contains(GeneradorAyuda::marcaInstrucciones));
        for (const char* seccion : {"id=\"panel\"", "id=\"ficheros\"", "id=\"ensamblador\"", "id=\"instrucciones\"",
                                    "id=\"perifericos\""})
            QVERIFY2(texto.contains(QLatin1String(seccion)), seccion);
    }

    // The section on writing a grammar: its anchor, the link to it, and
    // each thing a student needs to write one.
    void seccionGramaticas()
    {
        QFile pagina(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vescora.html")));
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(pagina.readAll());
        QVERIFY(texto.contains(QLatin1String("<a href=\"#gramaticas\">")));
        // indexOf gives -1 when the heading is absent.
        const qsizetype inicio = texto.indexOf(QLatin1String("<h2 id=\"gramaticas\">"));
        QVERIFY(inicio >= 0);
        // The text runs from the heading to the end of the page, so a topic found in a later
        // section also passes.
        const QString seccion = texto.mid(inicio);
        // "-&gt;" is the HTML escape of "->". fromUtf8 keeps Ø and the accented words intact.
        for (const char* tema : {"ExpReg", "Token", "TipoToken", "seudotoken", "-&gt;", "|", "Ø", "comentario",
                                 "<pre id=\"ejemplo-gramatica\">", "Informe general", "Autómata SLR", "Tabla SLR"})
            QVERIFY2(seccion.contains(QString::fromUtf8(tema)), tema);
    }

    // A section of the page goes to the viewer as the URL's fragment.
    void visorEnSeccion()
    {
        // The file only has to exist. It is left empty.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Vescora.html"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QList<QUrl> pedidas;
        // The lambda stands in for the desktop's URL opener: it records each URL it is asked to
        // open and reports success.
        const VisorAyuda visor(ruta, [&](const QUrl& url) {
            pedidas << url;
            return true;
        });
        // An empty message means the page was shown.
        QVERIFY(visor.muestra(QStringLiteral("gramaticas")).isEmpty());
        QCOMPARE(pedidas.size(), 1);
        // The URL is the local file with the section as its fragment, so it ends in
        // Vescora.html#gramaticas.
        QCOMPARE(pedidas[0].toLocalFile(), ruta);
        QCOMPARE(pedidas[0].fragment(), QStringLiteral("gramaticas"));
    }

    void visor_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("hayVisor");
        // The rows cover a page that is shown, a desktop with no viewer, and a page that does not
        // exist.
        QTest::addColumn<QString>("principio"); // of the message; empty: shown
        QTest::addRow("shown") << true << true << "";
        QTest::addRow("no viewer") << true << false << "No hay ningún programa en este escritorio para mostrar la ayuda.";
        QTest::addRow("no page") << false << true << "No se encuentra el archivo de ayuda:";
    }
    void visor()
    {
        QFETCH(bool, existe);
        QFETCH(bool, hayVisor);
        QFETCH(QString, principio);
        // The folder name has a blank in it, and QTemporaryDir replaces the XXXXXX with random
        // characters.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/con blancos XXXXXX"));
        const QString ruta = dir.filePath(QStringLiteral("Vescora.html"));
        if (existe) {
            QFile f(ruta);
            // Opening the file WriteOnly creates it empty. It is closed when f leaves the scope.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QList<QUrl> pedidas;
        VisorAyuda visor(ruta, [&](const QUrl& url) {
            pedidas << url;
            // Returning false makes the opener act like a desktop with no program for the page.
            return hayVisor;
        });
        const QString mensaje = visor.muestra();
        QCOMPARE(mensaje.isEmpty(), principio.isEmpty());
        QVERIFY2(mensaje.isEmpty() || mensaje.startsWith(principio), qPrintable(mensaje));
        // Any error message names the page path with native separators.
        if (!mensaje.isEmpty())
            QVERIFY(mensaje.contains(QDir::toNativeSeparators(ruta)));
        // The file goes to the desktop as a URL, blanks in its folder and all.
        QCOMPARE(pedidas.size(), existe ? 1 : 0);
        // The opener is called only when the file exists, and it gets the URL that fromLocalFile
        // builds from the path with the blank.
        if (existe)
            QCOMPARE(pedidas[0], QUrl::fromLocalFile(ruta));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstAyuda)
#include "tst_ayuda.moc"
