// What the text control's design-time tools work out without windows: the
// text box's plain search, the find dialog's regular-expression search, the
// property page's grammar build, the plain text files and the host's
// property file.
#include "textcontrol/diseno/ArchivoPropiedades.h"
#include "textcontrol/diseno/BuscaTexto.h"
#include "textcontrol/diseno/ConstruccionGramatica.h"
#include "textcontrol/diseno/EstadoBusqueda.h"
#include "textcontrol/diseno/FicheroTextoLumora.h"
#include "tests/textcontrol/GramaticaExpresiones.h"
#include "platform/Windows1252.h"
#include "grammar/problemasGramatica.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using Resultado = EstadoBusqueda::Resultado;
Q_DECLARE_METATYPE(EstadoBusqueda::Resultado)

class TstDisenoLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buscaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<int>("comienzo");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("opciones");
        QTest::addColumn<int>("esperado");
        QTest::addRow("first") << "abc abc" << "abc" << 0 << 7 << 0 << 0;
        // Starting at 1 skips the match at 0, so the next "abc", at 4, is returned.
        QTest::addRow("from start") << "abc abc" << "abc" << 1 << 7 << 0 << 4;
        // The match at 4 runs to 7, past a final of 6, so it does not count and the result is -1.
        QTest::addRow("must end by final") << "abc abc" << "abc" << 1 << 6 << 0 << -1;
        QTest::addRow("case ignored") << "xABC" << "abc" << 0 << 4 << 0 << 1;
        QTest::addRow("case kept") << "xABC abc" << "abc" << 0 << 8 << 4 << 5;
        // The "cad" at 0 is only the start of "cadena", so with mask 2 the first accepted match is
        // the separate word at 7.
        QTest::addRow("whole word") << "cadena cad" << "cad" << 0 << 10 << 2 << 7;
        QTest::addRow("no whole word") << "cadena" << "cad" << 0 << 6 << 2 << -1;
        // With mask 0 the dot is an ordinary character: the "abc" at 0 is passed over and the
        // literal "a.c" at 4 is found.
        QTest::addRow("not a pattern") << "abc a.c" << "a.c" << 0 << 7 << 0 << 4;
        // CR and LF each take one position, so the "b" after "a\r\n" sits at 3.
        QTest::addRow("line ends count two") << "a\r\nb" << "b" << 0 << 4 << 0 << 3;
        QTest::addRow("empty") << "abc" << "" << 0 << 3 << 0 << -1;
        // A start of -5 still finds the "a" at 0.
        QTest::addRow("negative start") << "abc" << "a" << -5 << 3 << 0 << 0;
    }
    // Calls the static search with the row's arguments and compares only the position it returns.
    void buscaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, cadena);
        QFETCH(int, comienzo);
        QFETCH(int, final);
        QFETCH(int, opciones);
        QFETCH(int, esperado);
        QCOMPARE(BuscaTexto::busca(texto, cadena, comienzo, final, opciones), esperado);
    }

    // Each row drives the find dialog's search with a text, a pattern, the whole-words and
    // match-case flags, a direction name and a caret, then gives the result kind and the
    // selection's start and length. Rows that select nothing expect 0 and 0.
    void busquedaDialogo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<bool>("palabras");
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<int>("caret");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("longitud");
        // With the caret at 0, the match at 0 is passed over and the one at 2 is selected, with
        // length 1.
        QTest::addRow("down skips the match at the caret") << "a a a" << "a" << false << false << "Abajo" << 0
                                                           << Resultado::Seleccion << 2 << 1;
        QTest::addRow("down again") << "a a a" << "a" << false << false << "Abajo" << 2 << Resultado::Seleccion << 4
                                    << 1;
        // From caret 4 no "a" lies further down, so the search reports that it finished the region
        // instead of wrapping.
        QTest::addRow("down at the last") << "a a a" << "a" << false << false << "Abajo" << 4
                                          << Resultado::Completada << 0 << 0;
        QTest::addRow("all searches down") << "a a a" << "a" << false << false << "Todo" << 0 << Resultado::Seleccion
                                           << 2 << 1;
        QTest::addRow("only match at 0, down") << "abc" << "abc" << false << false << "Abajo" << 0
                                               << Resultado::Completada << 0 << 0;
        QTest::addRow("only match at 0, all") << "abc" << "abc" << false << false << "Todo" << 0
                                              << Resultado::Completada << 0 << 0;
        QTest::addRow("up at 0 finds nothing") << "abc" << "abc" << false << false << "Arriba" << 0
                                               << Resultado::Completada << 0 << 0;
        QTest::addRow("up") << "a a a" << "a" << false << false << "Arriba" << 4 << Resultado::Seleccion << 2 << 1;
        // A direction name other than those used in these rows selects nothing and reports
        // completion.
        QTest::addRow("other direction") << "a a a" << "a" << false << false << "Lado" << 0 << Resultado::Completada
                                         << 0 << 0;
        QTest::addRow("case ignored") << "x abc" << "ABC" << false << false << "Abajo" << 0 << Resultado::Seleccion
                                      << 2 << 3;
        // Only the match-case flag differs from the row above, and with it "ABC" no longer matches
        // "abc".
        QTest::addRow("case kept") << "x abc" << "ABC" << false << true << "Abajo" << 0 << Resultado::NoEncontrado
                                   << 0 << 0;
        QTest::addRow("inside a word") << "x cadena" << "cad" << false << false << "Abajo" << 0
                                       << Resultado::Seleccion << 2 << 3;
        QTest::addRow("whole words") << "x cadena" << "cad" << true << false << "Abajo" << 0
                                     << Resultado::NoEncontrado << 0 << 0;
        QTest::addRow("a pattern") << "x abc" << "a.c" << false << false << "Abajo" << 0 << Resultado::Seleccion << 2
                                   << 3;
        QTest::addRow("line ends count two") << "x\r\nabc" << "b" << false << false << "Abajo" << 0
                                             << Resultado::Seleccion << 4 << 1;
        // "a(" leaves a group open, so the pattern cannot compile and the result is
        // PatronInvalido.
        QTest::addRow("not a pattern") << "a(b" << "a(" << false << false << "Abajo" << 0
                                       << Resultado::PatronInvalido << 0 << 0;
        // The engine gives up on 64 letters a under this pattern: only what
        // it found before that place can be chosen.
        const QString lenta = QStringLiteral("(a|aa)*c");
        const QString aes(64, u'a');
        QTest::addRow("engine gives up, nothing found") << aes + "bc" << lenta << false << false << "Abajo" << 0
                                                        << Resultado::Incompleta << 0 << 0;
        // Here the "c" at 0 and the one at 2 come before the 64 letters. Going down from 0, the
        // match at 2 lies before the place where the engine stops, so it is chosen.
        QTest::addRow("engine gives up, down past the caret") << "c c " + aes + "bc" << lenta << false << false
                                                              << "Abajo" << 0 << Resultado::Seleccion << 2 << 1;
        // From caret 2 the next match would have to lie after the stopping place, so the search is
        // reported as incomplete rather than completed.
        QTest::addRow("engine gives up, down at the last found") << "c c " + aes + "bc" << lenta << false << false
                                                                 << "Abajo" << 2 << Resultado::Incompleta << 0 << 0;
        // Going up from 3 reaches the match at 2 without needing the part the engine could not
        // finish.
        QTest::addRow("engine gives up, up before it") << "c c " + aes + "bc" << lenta << false << false << "Arriba"
                                                       << 3 << Resultado::Seleccion << 2 << 1;
        // Caret 70 lies after the final "c" (4 + 64 + 2 = 70). Going up from there is reported as
        // incomplete instead of returning the earlier match at 2.
        QTest::addRow("engine gives up, up after it") << "c c " + aes + "bc" << lenta << false << false << "Arriba"
                                                      << 70 << Resultado::Incompleta << 0 << 0;
        // With one-character alternatives, the same kind of pattern runs over 20000 letters and
        // selects the "c" at 20001, after the 20000 a and one b.
        QTest::addRow("one-character alternatives complete") << QString(20000, u'a') + "bc" << "(a|a)*c" << false
                                                             << false << "Abajo" << 0 << Resultado::Seleccion
                                                             << 20001 << 1;
    }
    // Runs one search on a fresh state and checks the result, the selection, and the message and
    // title for each result kind. It then checks what the state remembers from the call.
    void busquedaDialogo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, buscado);
        QFETCH(bool, palabras);
        QFETCH(bool, mayusculas);
        QFETCH(QString, direccion);
        QFETCH(int, caret);
        QFETCH(Resultado, resultado);
        QFETCH(int, inicio);
        QFETCH(int, longitud);
        EstadoBusqueda estado;
        // While it searches, the state object records the typed text, the options and the
        // direction, and the checks after the switch read these back.
        const EstadoBusqueda::Busqueda b = estado.buscaSiguiente(buscado, palabras, mayusculas, direccion, texto, caret);
        QCOMPARE(b.resultado, resultado);
        QCOMPARE(b.inicio, inicio);
        QCOMPARE(b.longitud, longitud);
        // Each case checks the dialog text for its result; a selection carries no message at all.
        switch (resultado) {
        case Resultado::Completada:
            QCOMPARE(b.mensaje, QString("Se ha buscado en la región especificada"));
            QCOMPARE(b.titulo, QString("Busqueda completada"));
            break;
        case Resultado::NoEncontrado:
            QCOMPARE(b.mensaje, QString("No se encontró el texto de busqueda"));
            QCOMPARE(b.titulo, QString("Lumora"));
            break;
        case Resultado::PatronInvalido:
            QVERIFY(b.mensaje.startsWith("El texto de búsqueda no es una expresión regular válida"));
            break;
        case Resultado::Incompleta:
            QVERIFY(b.mensaje.startsWith("No se pudo completar la búsqueda:\r\n\r\nEl motor de expresiones"));
            QVERIFY(b.mensaje.contains("límite"));
            QCOMPARE(b.titulo, QString("Lumora"));
            break;
        case Resultado::Seleccion:
            QVERIFY(b.mensaje.isEmpty());
            break;
        }
        QCOMPARE(estado.textoBusqueda, buscado);
        QCOMPARE(estado.soloPalabras, palabras);
        // "Todo" is remembered as "Abajo"; a bad pattern never reaches the history.
        QCOMPARE(estado.direccionBusqueda, direccion == "Todo" ? QString("Abajo") : direccion);
        // The history gains the searched text exactly once, unless its pattern failed to compile.
        QCOMPARE(estado.historialBusqueda, resultado == Resultado::PatronInvalido ? QStringList() : QStringList{buscado});
    }

    // Follows one state over several searches to see which count as new text, how the history
    // grows and when the compiled expression is kept.
    void historial()
    {
        EstadoBusqueda estado;
        // No expression exists before the first search.
        QVERIFY(!estado.expRegBusqueda());
        QVERIFY(estado.buscaSiguiente("a", false, false, "Abajo", "a a", 0).textoNuevo);
        const ExpresionVB* expresion = estado.expRegBusqueda();
        QVERIFY(expresion);
        // Searching a different text also counts as new, and it goes into the history after "a".
        QVERIFY(estado.buscaSiguiente("b", false, false, "Abajo", "a a", 0).textoNuevo);
        // A text searched before leaves the focus where it is.
        QVERIFY(!estado.buscaSiguiente("a", false, false, "Abajo", "a a", 0).textoNuevo);
        QCOMPARE(estado.historialBusqueda, (QStringList{"a", "b"}));
        // After returning to "a", the test expects the very expression object obtained from the
        // first "a" search, compared by address.
        QCOMPARE(estado.expRegBusqueda(), expresion);
        // Whole words wrap the pattern in word boundaries; the text stays as typed.
        estado.buscaSiguiente("a", true, false, "Abajo", "a a", 0);
        QCOMPARE(estado.expRegBusqueda()->Pattern(), QString("\\ba\\b"));
        QCOMPARE(estado.textoBusqueda, QString("a"));
    }

    // Each row gives grammar source and the expected outcome: whether it builds, plus the title
    // and message shown. A correct build leaves both empty.
    void construccion_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<bool>("correcta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("expressions") << fuenteExpresiones() << true << "" << "";
        QTest::addRow("tokens only") << "Token x = \"x\";" << true << "" << "";
        // Column 11 is the semicolon in "Token x = ;", at the place where a string was required.
        QTest::addRow("syntax error")
            << "Token x = ;" << false << "Error"
            << "Se ha producido el siguiente error al intentar compilar el código de la gramática:\r\n\r\n"
               "Error: Se ha encontrado ';' (Línea 1, Columna 11). Se esperaba cadena.\r\n\r\n"
               "Revise el código fuente para una compilación sin errores.";
        // B appears on the right side of rule S, but no token or rule defines it, so the build
        // fails with a definition error rather than a syntax error.
        QTest::addRow("undefined nonterminal")
            << "Token a = \"a\";\nS -> a B;" << false << "ERROR en la definición de la gramática"
            << "La variable B definida en la parte derecha de la regla S no está definida.";
    }
    void construccion()
    {
        QFETCH(QString, fuente);
        QFETCH(bool, correcta);
        QFETCH(QString, titulo);
        QFETCH(QString, mensaje);
        ConstruccionGramatica c;
        const ConstruccionGramatica::Resultado r = c.construye(fuente);
        QCOMPARE(r.correcta, correcta);
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(r.mensaje, mensaje);
        // The icon follows the outcome: none on success, the exclamation for a syntax error titled
        // "Error", and the critical icon for any other failure.
        QCOMPARE(r.icono, correcta ? IconoMensaje::Ninguno
                                   : titulo == "Error" ? IconoMensaje::Exclamacion : IconoMensaje::Critico);
    }

    void construccionRepetida()
    {
        // The language is installed once: many builds on one page stay well
        // within the 1000 rule slots and give the same table every time.
        ConstruccionGramatica c;
        // Sixty builds of the same source each give 7 rules, 6 tokens and a grammar reported as
        // having no problems.
        for (int i = 0; i < 60; ++i) {
            QVERIFY(c.construye(fuenteExpresiones()).correcta);
            QCOMPARE(c.gramaticaConstruida().numReglas(), 7);
            QCOMPARE(c.lexico().getNumTokensLenguaje(), 6);
            QCOMPARE(problemasGramatica::MuestraProblemas(c.gramaticaConstruida()),
                     QString("La gramática carece de problema alguno."));
        }
        // The counter shows the meta-language was installed only once across all sixty builds.
        QCOMPARE(c.instalacionesMeta(), 1);
        // Source that does not parse leaves the last grammar built as it was.
        QVERIFY(!c.construye("Token x = ;").correcta);
        QCOMPARE(c.gramaticaConstruida().numReglas(), 7);
    }

    // Each row gives raw file bytes and the text read from them: every LF or lone CR becomes CR
    // LF, and one final line end is dropped.
    void ficheroTexto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb";
        QTest::addRow("single line without end") << QByteArray("x") << "x";
        QTest::addRow("LF and CR") << QByteArray("a\nb\rc") << "a\r\nb\r\nc";
        // Only the last of the two trailing line ends is removed, so the empty line before it
        // stays.
        QTest::addRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n\r\n") << "a\r\n\r\nb\r\n";
        QTest::addRow("empty file") << QByteArray() << "";
        // Bytes 0x80 and 0xF1 are read through Windows-1252 and come back as € and ñ.
        QTest::addRow("Windows-1252") << QByteArray("a\x80\xf1\r\n") << QString::fromUtf8("a€ñ");
    }
    // Writes the row's bytes to a temporary file and reads them back through lee.
    void ficheroTexto()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("t.txt");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The variable starts out non-empty, so the empty-file row shows that lee really replaces
        // it with "".
        QString leido = "sin leer";
        QString error;
        QVERIFY(FicheroTextoLumora::lee(ruta, leido, error));
        QCOMPARE(leido, texto);
    }

    // Round-trips text through guarda and lee, then checks that both fail on paths that do not
    // exist.
    void ficheroTextoGuarda()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("t.txt");
        QString error;
        const QString texto = QString::fromUtf8("año\r\n€");
        QVERIFY(FicheroTextoLumora::guarda(ruta, texto, error));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // guarda writes Windows-1252 bytes and ends the last line with CR LF. lee drops that line
        // end again, so the text read back equals the text saved.
        QCOMPARE(f.readAll(), QByteArray("a\xf1o\r\n\x80\r\n"));
        QString leido;
        QVERIFY(FicheroTextoLumora::lee(ruta, leido, error));
        QCOMPARE(leido, texto);

        // A missing file or folder: false with the reason; nothing changes.
        leido = "intacto";
        // Reading a missing file returns false, fills error and leaves leido as it was.
        QVERIFY(!FicheroTextoLumora::lee(dir.filePath("no.txt"), leido, error));
        QCOMPARE(leido, QString("intacto"));
        QVERIFY(!error.isEmpty());
        error.clear();
        // The folder "no" does not exist, so the file cannot be created and guarda reports why.
        QVERIFY(!FicheroTextoLumora::guarda(dir.filePath("no/t.txt"), "x", error));
        QVERIFY(!error.isEmpty());
    }

    // Writes a JSON object to a file and reads it back unchanged, then checks lee and escribe on a
    // broken file, a missing file and a missing folder.
    void archivoPropiedades()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("p.json");
        QJsonObject datos{{"Lumora1", QJsonObject{{"ContenidoG", "S -> a;"}, {"AutoTAB", false}}}};
        QString error;
        QVERIFY(ArchivoPropiedades::escribe(ruta, datos, error));
        QJsonObject leidos;
        QVERIFY(ArchivoPropiedades::lee(ruta, leidos, error));
        QCOMPARE(leidos, datos);

        QFile f(dir.filePath("roto.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An array that is never closed is not valid JSON.
        f.write("[1, 2");
        f.close();
        // The failure message names the file, and leidos keeps the object from the earlier good
        // read.
        QVERIFY(!ArchivoPropiedades::lee(f.fileName(), leidos, error));
        QVERIFY(error.contains("roto.json"));
        QCOMPARE(leidos, datos);
        // Reading a missing file and writing into a missing folder both fail.
        QVERIFY(!ArchivoPropiedades::lee(dir.filePath("falta.json"), leidos, error));
        QVERIFY(!ArchivoPropiedades::escribe(dir.filePath("no/p.json"), datos, error));
    }
};

// QTEST_GUILESS_MAIN starts only a core application, which is enough because no test here opens a
// window.
QTEST_GUILESS_MAIN(TstDisenoLumora)
#include "tst_diseno_lumora.moc"
