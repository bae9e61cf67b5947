// The grammar report (its three window views and its file) and the conflict
// report, for small grammars worked out by hand.
#include "grammar/gramatica.h"
#include "tests/platform/DiscoLleno.h"
#include "tests/grammar/gramaticasPrueba.h"
#include "grammar/informeGramatica.h"
#include "grammar/problemasGramatica.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns a grammar fully built by construye, with check, sets and states. Any message aborts the
// whole run through qFatal, so each caller starts from a built grammar.
gramatica construida(const QStringList& reglas)
{
    gramatica g;
    prueba::cargaReglas(g, reglas);
    const QString mensaje = g.construye();
    if (!mensaje.isEmpty())
        qFatal("%s", qPrintable(mensaje));
    return g;
}

QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    // An unreadable file yields a visible marker instead of its bytes, so the comparison shows
    // what went wrong.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

/// The automaton view as text, with the emphasis marked: <b>..</b> for bold,
/// <i>..</i> for a complete item.
QString marcado(const QList<informeGramatica::Tramo>& tramos)
{
    // Negrita spans are wrapped in <b> and Resaltado spans in <i>. Other spans are copied plain,
    // so the expected strings can show the emphasis inline.
    QString texto;
    for (const informeGramatica::Tramo& t : tramos) {
        if (t.estilo == informeGramatica::Negrita)
            texto += "<b>" + t.texto + "</b>";
        else if (t.estilo == informeGramatica::Resaltado)
            texto += "<i>" + t.texto + "</i>";
        else
            texto += t.texto;
    }
    return texto;
}

} // namespace

class TstInformeGramatica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // GuardaInforme normalises the folder, which it takes by reference: it trims the blanks and
    // adds a "/". It then writes informeGramatica.txt there. The bytes must match the golden file
    // on the first write and again when the file already exists.
    void archivoDeUnaRegla()
    {
        const gramatica g = construida({"S -> a"});
        QTemporaryDir dir;
        QString carpeta = "  " + dir.path() + "  ";
        QCOMPARE(informeGramatica::GuardaInforme(g, carpeta), QString());
        QCOMPARE(carpeta, dir.path() + '/');
        QCOMPARE(contenido(carpeta + "informeGramatica.txt"), contenido(QFINDTESTDATA("golden/informe_una_regla.txt")));
        // Written again over the old file, the same bytes.
        QCOMPARE(informeGramatica::GuardaInforme(g, carpeta), QString());
        QCOMPARE(contenido(carpeta + "informeGramatica.txt"), contenido(QFINDTESTDATA("golden/informe_una_regla.txt")));
    }

    // S -> a gives FIRST {a}, FOLLOW {$} and PREDICT {a}. State 0 holds S' -> .S and S -> .a,
    // going to 1 on S and to 2 on a. States 1 and 2 hold only complete items, marked <i>.
    void vistasDeUnaRegla()
    {
        const gramatica g = construida({"S -> a"});
        QCOMPARE(informeGramatica::textoGeneral(g),
                 QString("Informe sobre la gramática actual:\r\n\r\nReglas de la Gramática:\r\n\r\n1.\tS -> a\r\n\r\n"
                         "------------------------------------------------\r\n\r\nConjuntos Primeros:\r\n\r\n"
                         "PRIMEROS(S) = {a}\r\n\r\n------------------------------------------------\r\n\r\n"
                         "Conjuntos Siguientes:\r\n\r\nSIGUIENTES(S) = {$}\r\n\r\n"
                         "------------------------------------------------\r\n\r\nConjuntos Predict:\r\n\r\n"
                         "PREDICT(S -> a)  =  {a}\r\n\r\n\r\nSímbolos terminales: a\r\n"
                         "Símbolos no terminales: S\r\n\r\n(NOTA: El símbolo 'Ø' representa la cadena vacía)\r\n"));
        const QString sep = "------------------------------------------------\r\n";
        QCOMPARE(marcado(informeGramatica::automata(g)),
                 "<b>Estado 0:\r\n</b>    S' -> .S\r\n    S -> .a\r\nTransiciones:\r\n    S -> 1\r\n    a -> 2\r\n" + sep
                     + "<b>Estado 1:\r\n</b>    <i>S' -> S.\r\n</i>" + sep + "<b>Estado 2:\r\n</b>    <i>S -> a.\r\n</i>"
                     + sep);
        // The header row holds the terminals and then S. State 0 shifts to 2 on a and goes to 1 on
        // S. State 1 accepts on $, and state 2 reduces by rule 1 on $.
        const QList<QStringList> tabla = informeGramatica::tabla(g);
        QCOMPARE(tabla, (QList<QStringList>{{"", "a", "$", "S"},
                                            {"0", "D2", "", "1"},
                                            {"1", "", "ACEPTAR", ""},
                                            {"2", "", "R1", ""}}));
    }

    // A cell with two actions shows both, separated by " / ". For if-else, rule 2 is S -> i S, so
    // state 3 on e holds D4 / R2. In the other grammar, rules 3 and 4 both reduce x on $.
    void celdasConConflicto_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("linea");
        QTest::addRow("shift kept") << QStringList{"S -> i S e S | i S | o"} << "D4 / R2" << "tablaSLR[3][1]= D4 / R2;";
        QTest::addRow("reduce kept") << QStringList{"S -> A | B", "A -> x", "B -> x"} << "R3 / R4"
                                     << "tablaSLR[3][1]= R3 / R4;";
    }
    void celdasConConflicto()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, celda);
        QFETCH(QString, linea);
        const gramatica g = construida(reglas);
        // Row 0 of the table is the header and column 0 holds the state number, so row 4, column 2
        // is state 3, second symbol. The file line writes that cell as tablaSLR[3][1].
        QCOMPARE(informeGramatica::tabla(g).at(4).at(2), celda);
        const QStringList lineas = informeGramatica::lineasArchivo(g);
        QVERIFY2(lineas.contains(linea), qPrintable(lineas.join('\n')));
    }

    void partesDelAutomata()
    {
        // State 0 holds S after a dot: a second line for S besides the
        // built-in goto. An empty rule's item is the dot alone, complete.
        const gramatica g = construida({"S -> S a | b | Ø"});
        const QString vista = marcado(informeGramatica::automata(g));
        QVERIFY2(vista.contains("Transiciones:\r\n    S -> 1\r\n    S -> 2\r\n    b -> 4\r\n"), qPrintable(vista));
        QVERIFY2(vista.contains("    <i>S -> .\r\n</i>"), qPrintable(vista));
        QVERIFY(informeGramatica::lineasArchivo(g).contains("    S -> ."));
        // PREDICT of the empty rule is FOLLOW(S): $ as the start symbol, and a from S -> S a.
        QVERIFY(informeGramatica::lineasArchivo(g).contains("PREDICT(S -> Ø)  =  {$, a}"));
    }

    void lineasDeConjuntosYReglas()
    {
        const gramatica g = construida({"S -> a", "U -> u"});
        // U follows nothing: an empty pair of braces.
        QVERIFY(informeGramatica::lineasArchivo(g).contains("SIGUIENTES(U) = {}"));
        // A rule line is the number, a dot, a tab and the rule. Two-digit numbers get no padding.
        gramatica larga;
        for (int i = 1; i <= 10; ++i)
            larga.SetRegla(QStringLiteral("X%1").arg(i), "y");
        QCOMPARE(informeGramatica::lineaRegla(larga, 9), QString("9.\tX9 -> y"));
        QCOMPARE(informeGramatica::lineaRegla(larga, 10), QString("10.\tX10 -> y"));
    }

    // With no rules, every section still prints its heading and separators. The table is one
    // header row of two empty cells, and the conflict report gives its no-problem sentence.
    void gramaticaSinReglas()
    {
        const gramatica g;
        const QString sep(48, '-');
        const QString barras(110, '/');
        QCOMPARE(informeGramatica::lineasArchivo(g),
                 (QStringList{"Informe sobre la gramática actual:", "", "", "Reglas de la Gramática:", "", "", "",
                              sep, "", "", "Conjuntos Primeros:", "", "", "", sep, "", "", "Conjuntos Siguientes:", "",
                              "", "", sep, "", "Conjuntos Predict:", "", "", "",
                              "(NOTA: El símbolo 'Ø' representa la cadena vacía)", "", barras, "",
                              "Especificación del automata:", "", "", barras, "", "", "//Tabla SLR:", "",
                              "//A continuación se hace un inciso acerca de qué símbolos pertenecen a",
                              "//cada índice j (siendo la dimensión tipo [i][j]) de la tabla SLR detallada.", "",
                              "//Simbolos:", "",
                              "//Tabla: (Desplazamientos: números positivos. Reducciones: números negativos)",
                              barras}));
        QCOMPARE(informeGramatica::tabla(g), QList<QStringList>{QStringList(2)});
        QCOMPARE(problemasGramatica::MuestraProblemas(g), QString("La gramática carece de problema alguno."));
    }

    // A folder that already ends in "/" or "\" is kept as it is. Otherwise it is trimmed and gets
    // "/". A folder made only of blanks becomes empty, which means the save is cancelled.
    void carpetas_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("normalizada");
        QTest::addRow("with a separator") << "/tmp/x/" << "/tmp/x/";
        QTest::addRow("a drive's root") << "C:\\" << "C:\\";
        QTest::addRow("without a separator") << " /tmp/x " << "/tmp/x/";
        QTest::addRow("cancelled") << "  " << "";
    }
    void carpetas()
    {
        QFETCH(QString, escrita);
        QFETCH(QString, normalizada);
        informeGramatica::normalizaCarpeta(escrita);
        QCOMPARE(escrita, normalizada);
    }

    // An empty folder returns no message and writes nothing. The current directory is a fresh
    // temporary one, so a relative write would show up in the listing.
    void carpetaCanceladaNoEscribe()
    {
        const gramatica g = construida({"S -> a"});
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QString carpeta;
        QCOMPARE(informeGramatica::GuardaInforme(g, carpeta), QString());
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // When the file cannot be created, the message gives the full path and then a non-empty reason
    // after ": ".
    void escrituraFallidaDaElMotivo()
    {
        const gramatica g = construida({"S -> a"});
        QTemporaryDir dir;
        QString carpeta = dir.path() + "/no/existe";
        const QString mensaje = informeGramatica::GuardaInforme(g, carpeta);
        QVERIFY2(mensaje.startsWith("No se puede crear el archivo " + dir.path() + "/no/existe/informeGramatica.txt: "),
                 qPrintable(mensaje));
        QVERIFY(mensaje.size() > mensaje.indexOf(".txt: ") + 6);
    }

    // While disco is alive, the write is expected to fail with the "Fichero demasiado grande"
    // reason at the end of the message. The report written earlier must keep its bytes.
    void discoLlenoDaElMotivoYGuardaElViejo()
    {
        const gramatica g = construida({"S -> a"});
        QTemporaryDir dir;
        QString carpeta = dir.path();
        const QString ruta = dir.filePath("informeGramatica.txt");
        QFile viejo(ruta);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("el informe de ayer\r\n");
        viejo.close();
        QString mensaje;
        {
            DiscoLleno disco(0);
            mensaje = informeGramatica::GuardaInforme(g, carpeta);
        }
        QVERIFY2(mensaje.endsWith(ruta + ": Fichero demasiado grande"), qPrintable(mensaje));
        QVERIFY(viejo.open(QIODevice::ReadOnly));
        QCOMPARE(viejo.readAll(), QByteArray("el informe de ayer\r\n"));
    }

    void problemas_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("texto");
        // The conflicts and empty rows follow this heading, one CR LF line each. A grammar with
        // neither gets only the fixed sentence.
        const QString cabecera = "Problemas detectados:\r\n\r\n";
        QTest::addRow("none") << prueba::expresiones() << "La gramática carece de problema alguno.";
        QTest::addRow("shift-reduce") << QStringList{"S -> i S e S | i S | o"}
                                      << cabecera + "Conflicto D4 / R2 en el estado 3, símbolo e.\r\n";
        QTest::addRow("reduce-reduce") << QStringList{"S -> A | B", "A -> x", "B -> x"}
                                       << cabecera + "Conflicto R3 / R4 en el estado 3, símbolo $.\r\n";
        // Ø after the dot has no column: state 0 has nothing to do.
        QTest::addRow("empty row") << QStringList{"S -> Ø b"}
                                   << cabecera + "La fila 0 de la tabla SLR correspondiente al estado 0 del automata no "
                                                 "posee ni desplazamientos ni reducciones.\r\n";
        // The extra alternative c Ø Ø b adds states 7 and 8, which have no action. They are listed
        // after the state-3 conflict, in table order.
        QTest::addRow("conflict and empty rows in table order")
            << QStringList{"S -> i S e S | i S | o | c Ø Ø b"}
            << cabecera + "Conflicto D4 / R2 en el estado 3, símbolo e.\r\n"
                          "La fila 7 de la tabla SLR correspondiente al estado 7 del automata no posee ni "
                          "desplazamientos ni reducciones.\r\n"
                          "La fila 8 de la tabla SLR correspondiente al estado 8 del automata no posee ni "
                          "desplazamientos ni reducciones.\r\n";
    }
    void problemas()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, texto);
        QCOMPARE(problemasGramatica::MuestraProblemas(construida(reglas)), texto);
        QCOMPARE(problemasGramatica::titulo(), QString("Conflictos"));
    }

    void soloGotoNoEsFilaVacia()
    {
        // After x only the goto on T is stored, in the last column: the row
        // is not empty, whichever column the goto lies in.
        const gramatica g = construida({"S -> x T", "T -> Ø t"});
        QCOMPARE(g.simbolosTabla().elementos().last(), QString("T"));
        // Row 2 is expected to render as only "T:3", the goto to state 3.
        QCOMPARE(prueba::textoFila(g, 2, g.tablaSLR()), QString("T:3"));
        QCOMPARE(problemasGramatica::MuestraProblemas(g), QString("La gramática carece de problema alguno."));
    }
};

QTEST_GUILESS_MAIN(TstInformeGramatica)
#include "tst_informe_gramatica.moc"
