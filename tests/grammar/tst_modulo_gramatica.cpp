// The language-loading module: its text byte for byte, its loading
// procedures of at most 2000 table entries, the language name, and a round
// trip that runs a written module into an empty lexer and grammar the way a
// text control does and compares what it loaded.
#include "grammar/TipoExpReg.h"
#include "platform/Windows1252.h"
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"
#include "tests/platform/DiscoLleno.h"
#include "grammar/moduloGramatica.h"
#include "grammar/pilaTokens.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened yields a fixed marker instead of its bytes.
QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

/// Runs the module's procedures on a lexer and a grammar as the text
/// control's public methods would: SetER with case ignored, SetRegla split at
/// the first "->", the table size, its entries and its column symbols.
class ejecutorModulo
{
public:
    // A header line starts a procedure and "End Sub" ends it; only tab-indented lines in between
    // are kept, without their tab, and lines whose text begins with a quote are comments and
    // dropped.
    ejecutorModulo(const QStringList& lineas, pilaTokens& lexer, gramatica& g) : lexer(lexer), g(g)
    {
        QString actual;
        for (const QString& linea : lineas) {
            static const QRegularExpression cabecera("^Public Sub (\\w+)\\(LumoraRefParam As Lumora\\)$");
            const QRegularExpressionMatch m = cabecera.match(linea);
            if (m.hasMatch())
                actual = m.captured(1);
            else if (linea == "End Sub")
                actual.clear();
            else if (!actual.isEmpty() && linea.startsWith('\t') && !linea.startsWith("\t'"))
                procedimientos[actual] << linea.mid(1);
        }
    }

    void ejecuta(const QString& procedimiento)
    {
        QVERIFY2(procedimientos.contains(procedimiento), qPrintable(procedimiento));
        for (const QString& sentencia : procedimientos.value(procedimiento)) {
            // Any other line is a call like "N.Proc LumoraRefParam"; the name between the first
            // '.' and the first blank is run recursively before continuing.
            if (!sentencia.startsWith("LumoraRefParam.")) {
                // N.Procedure LumoraRefParam
                const QString nombre = sentencia.section('.', 1).section(' ', 0, 0);
                ejecuta(nombre);
                continue;
            }
            // mid(15) skips "LumoraRefParam.", 15 characters; the method name runs to the next
            // blank.
            const QString metodo = sentencia.mid(15).section(' ', 0, 0);
            const QStringList a = argumentos(sentencia.mid(15 + metodo.size() + 1));
            if (metodo == "SetER") {
                QCOMPARE(a.at(2), QString("True"));
                // The module writes the type fourth and the pseudo-token fifth, the reverse of
                // SetER's order, so arguments 3 and 4 are swapped here.
                QCOMPARE(lexer.SetER(a.at(0), a.at(1), true, false, a.at(4), a.at(3).toInt(), a.at(5).toInt(),
                                     a.at(6).toInt()),
                         QString());
            } else if (metodo == "SetRegla") {
                // Only the first "->" splits the rule, so a later "->" stays in the right side.
                const qsizetype flecha = a.at(0).indexOf("->");
                QVERIFY(flecha >= 0);
                g.SetRegla(a.at(0).left(flecha).trimmed(), a.at(0).mid(flecha + 2).trimmed());
            } else if (metodo == "SetDimensionTablaSLR") {
                g.SetDimensionTablaSLR(a.at(0).toInt(), a.at(1).toInt());
            } else if (metodo == "SetElementoTablaSLR") {
                g.SetElementoTablaSLR(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt());
            } else if (metodo == "InsertarSimboloGramatica") {
                g.SetSimbolo(a.at(0));
            } else {
                // A method this runner does not know fails the test instead of being skipped.
                QFAIL(qPrintable("unknown method " + metodo));
            }
        }
    }

private:
    /// Arguments separated by ", "; a string is literals joined by
    /// " & Chr$(n) & ".
    static QStringList argumentos(const QString& texto)
    {
        // Example: "\"a\" & Chr$(34) & \"b\", 5" gives a"b and 5: the literal a, then character
        // 34, then i is left on the quote that opens b, and the comma part reads up to the end.
        QStringList lista;
        qsizetype i = 0;
        while (i < texto.size()) {
            QString valor;
            if (texto.at(i) == '"') {
                for (;;) {
                    const qsizetype cierre = texto.indexOf('"', i + 1);
                    valor += texto.mid(i + 1, cierre - i - 1);
                    i = cierre + 1;
                    static const QRegularExpression chr("^ & Chr\\$\\((\\d+)\\) & \"");
                    const QRegularExpressionMatch m = chr.match(texto.mid(i));
                    if (!m.hasMatch())
                        break;
                    valor += QChar(m.captured(1).toInt());
                    // The match ends on the next literal's opening quote, so one is taken off to
                    // land i on that quote.
                    i += m.capturedLength() - 1;
                }
            } else {
                // An argument that is not a string runs to the next ", " or to the end of the
                // text.
                const qsizetype coma = texto.indexOf(", ", i);
                valor = texto.mid(i, coma < 0 ? -1 : coma - i);
                i = coma < 0 ? texto.size() : coma;
            }
            lista << valor;
            if (texto.mid(i, 2) == ", ")
                i += 2;
        }
        return lista;
    }

    // Procedure name to its statements, in file order.
    QHash<QString, QStringList> procedimientos;
    pilaTokens& lexer;
    gramatica& g;
};

/// The lexer of the golden module.
void cargaMini(pilaTokens& l)
{
    l.ColorPR = 255;
    l.ColorCadena = 32768;
    l.ColorNumeros = 65280;
    QCOMPARE(l.SetER("[0-9]", "digito", false, false, "", 0, 0, -1), QString());
    QCOMPARE(l.SetPalabraReservada("a", "a", false, ""), QString());
    // The pseudo-tokens hold a double quote and a tab, so the golden text covers both characters
    // inside a string.
    QCOMPARE(l.SetER("\"[^\"]*\"", "cadena", true, false, "cadena entre \" y \"", Lumora_Cadena, 0, -1), QString());
    QCOMPARE(l.SetER("<digito>+", "num", true, false, "número\tentero", Lumora_Numero, 10, -1), QString());
}

/// The golden module's grammar ("S -> a") and lexer, saved into a fresh folder.
struct ModuloMini
{
    ModuloMini()
    {
        prueba::cargaReglas(g, {"S -> a"});
        cargaMini(lexer);
    }
    // The folder is passed as a non-const member; saving rewrites it, as moduloDeUnaRegla checks.
    QString guarda() { return moduloGramatica::GuardaModuloGramatica(g, "Mini", lexer, carpeta); }

    gramatica g;
    pilaTokens lexer;
    // dir is declared before carpeta, so the temporary folder exists by the time carpeta copies
    // its path.
    QTemporaryDir dir;
    QString carpeta = dir.path();
};

/// The number of table entries of each loading procedure, in order.
QList<int> entradasPorProcedimiento(const QStringList& lineas)
{
    QList<int> cuentas;
    for (const QString& linea : lineas) {
        // Each header opens a new count; the entries that follow it are added to the latest count.
        if (linea.startsWith("Public Sub CargaLenguaje"))
            cuentas << 0;
        else if (linea.startsWith("\tLumoraRefParam.SetElementoTablaSLR"))
            ++cuentas.last();
    }
    return cuentas;
}

} // namespace

class TstModuloGramatica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moduloDeUnaRegla()
    {
        ModuloMini m;
        QCOMPARE(m.g.construye(), QString());
        QCOMPARE(m.guarda(), QString());
        // Saving appends the separator to the folder it was given.
        QCOMPARE(m.carpeta, m.dir.path() + '/');
        // The module must match the stored golden file byte for byte.
        QCOMPARE(contenido(m.carpeta + "Mini.bas"), contenido(QFINDTESTDATA("golden/Mini.bas")));
    }

    void discoLlenoDaElMotivoYGuardaElViejo()
    {
        ModuloMini m;
        QCOMPARE(m.g.construye(), QString());
        QCOMPARE(m.guarda(), QString());
        const QByteArray antes = contenido(m.carpeta + "Mini.bas");
        QString mensaje;
        {
            DiscoLleno disco(0);
            // While disco exists, saving fails; the checks below require the reason, the old file
            // unchanged and no other file left behind.
            mensaje = m.guarda();
        }
        QVERIFY2(mensaje.endsWith("Mini.bas: Fichero demasiado grande"), qPrintable(mensaje));
        QCOMPARE(contenido(m.carpeta + "Mini.bas"), antes);
        QCOMPARE(QDir(m.carpeta).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Mini.bas"});
    }

    void nombres_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::addRow("letters and digits") << "Lenguaje2" << true;
        QTest::addRow("underscore first") << "_mio" << true;
        QTest::addRow("n tilde") << "Español" << true;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("digit first") << "2x" << false;
        QTest::addRow("blank") << "mi lenguaje" << false;
        QTest::addRow("separator") << "a/b" << false;
        QTest::addRow("backslash") << "a\\b" << false;
        QTest::addRow("parent folder") << ".." << false;
        QTest::addRow("dot") << "a.b" << false;
        QTest::addRow("outside the code page") << "語" << false;
    }
    void nombres()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        // A valid name starts with a letter, ñ included, or an underscore and holds only those and
        // digits, all inside the Windows-1252 code page.
        QCOMPARE(moduloGramatica::nombreValido(nombre), valido);
        if (valido)
            return;
        gramatica g;
        prueba::cargaReglas(g, {"S -> a"});
        QCOMPARE(g.construye(), QString());
        QTemporaryDir dir;
        QString carpeta = dir.path() + "/sub";
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // Saving under a refused name returns the fixed message and writes nothing: the folder
        // stays empty and nothing appears beside it.
        QCOMPARE(moduloGramatica::GuardaModuloGramatica(g, nombre, pilaTokens(), carpeta),
                 QString("El nombre seleccionado para el lenguaje es incorrecto"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"sub"});
        QVERIFY(QDir(dir.path() + "/sub").isEmpty());
    }

    void procedimientosDe2000Entradas_data()
    {
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("entradas");
        QTest::addColumn<QList<int>>("cuentas");
        // 4500 entries split into full procedures of 2000 and a last one of 500.
        QTest::addRow("4500 entries") << 0 << 4500 << QList<int>{2000, 2000, 500};
        // Entries that end in the last cell need no further procedure.
        QTest::addRow("2000 ending in the last cell") << -1 << 2000 << QList<int>{2000};
        // When empty cells follow the 2000th entry, a second procedure is still opened and holds
        // none.
        QTest::addRow("2000 followed by empty cells") << 0 << 2000 << QList<int>{2000, 0};
    }
    void procedimientosDe2000Entradas()
    {
        QFETCH(int, primera);
        QFETCH(int, entradas);
        QFETCH(QList<int>, cuentas);
        // A grammar with 70 terminals has over 5000 cells; the stored table
        // is then rewritten to hold exactly the entries wanted, in a run of
        // cells from the first or up to the last.
        QStringList alternativas;
        for (int i = 1; i <= 70; ++i)
            alternativas << QStringLiteral("x%1 S").arg(i);
        gramatica g;
        g.SetRegla("S", alternativas.join(" | ") + " | Ø");
        QCOMPARE(g.construye(), QString());
        const int filas = int(g.listaEstados().size());
        const int columnas = g.simbolosTabla().totalElementos();
        const int celdas = filas * columnas;
        QVERIFY(celdas > 4500);
        // With the run at the end, it starts entradas cells before the last: for 5000 cells and
        // 2000 entries, at cell 3000.
        const int desde = primera < 0 ? celdas - entradas : 0;
        for (int c = 0; c < celdas; ++c)
            g.SetElementoTablaSLR(c / columnas + 1, c % columnas + 1, c >= desde && c < desde + entradas ? 7 : 0);

        const QStringList lineas = moduloGramatica::lineas("L", g, pilaTokens());
        QList<int> halladas = entradasPorProcedimiento(lineas);
        halladas.first() -= 2; // the built-in goto and accept come first, on top of the 2000
        QCOMPARE(halladas, cuentas);
        // Each procedure but the last calls the next one last of all.
        for (int k = 1; k < cuentas.size(); ++k) {
            // The chained call is followed by a blank line, "End Sub", a blank line, the next
            // header and another blank line.
            const qsizetype llamada = lineas.indexOf(QStringLiteral("\tL.CargaLenguaje%1 LumoraRefParam").arg(k));
            QVERIFY(llamada > 0);
            QCOMPARE(lineas.mid(llamada + 1, 5),
                     (QStringList{"", "End Sub", "", QStringLiteral("Public Sub CargaLenguaje%1(LumoraRefParam As Lumora)").arg(k), ""}));
        }
        // The last procedure calls no further one.
        QVERIFY(!lineas.contains(QStringLiteral("\tL.CargaLenguaje%1 LumoraRefParam").arg(cuentas.size())));
    }

    void idaYVuelta()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        // F -> Ø adds an empty alternative to what the round trip must carry.
        g.SetRegla("F", "Ø");
        QCOMPARE(g.construye(), QString());
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[A-Za-z]", "letra", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("<letra>+", "id", true, false, "identificador \"id\"", 0, 0, -1), QString());
        QCOMPARE(lexer.SetOperador("\\+", "+", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\*", "*", false, "por"), QString());
        QCOMPARE(lexer.SetOperador("\\(", "(", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\)", ")", false, ""), QString());
        // A pattern holding a double quote and a line feed.
        QCOMPARE(lexer.SetER("\"[^\"\\c(10)]*\"", "cadena", true, false, "", Lumora_Cadena, 0, -1), QString());

        QTemporaryDir dir;
        QString carpeta = dir.path();
        QCOMPARE(moduloGramatica::GuardaModuloGramatica(g, "Expresiones", lexer, carpeta), QString());
        QFile archivo(carpeta + "Expresiones.bas");
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = archivo.readAll();
        // The line feed of the pattern does not break its line.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        // The file is decoded as Windows-1252 and split on CRLF, the form ejecutorModulo parses.
        const QStringList lineas = Windows1252::decodifica(bytes).split("\r\n");

        pilaTokens leido;
        gramatica cargada;
        ejecutorModulo modulo(lineas, leido, cargada);
        // CargaLenguaje is the entry procedure; any further loading procedures run through the
        // calls it chains.
        modulo.ejecuta("CargaLenguaje");

        // Rules, column symbols and every table cell must come back identical.
        QCOMPARE(cargada.getNumReglas(), g.getNumReglas());
        for (int r = 1; r <= g.getNumReglas(); ++r) {
            QCOMPARE(cargada.GetLeftRegla(r), g.GetLeftRegla(r));
            QCOMPARE(cargada.GetRightRegla(r), g.GetRightRegla(r));
        }
        QCOMPARE(cargada.simbolosTabla().elementos(), g.simbolosTabla().elementos());
        for (int f = 0; f < g.GetDimensionFilasSLR(); ++f) {
            for (int c = 0; c < g.GetNumSimbolos(); ++c)
                QCOMPARE(cargada.GetElementoTablaSLR(f, c), g.GetElementoTablaSLR(f, c));
        }
        // Each token definition must keep its pattern, name, type, pseudo-token and base, in the
        // same order.
        QCOMPARE(leido.getNumTokensLenguaje(), lexer.getNumTokensLenguaje());
        for (qint32 i = 1; i <= lexer.getNumTokensLenguaje(); ++i) {
            const expresionRegular* a = lexer.getTokenLenguaje(i);
            const expresionRegular* b = leido.getTokenLenguaje(i);
            QCOMPARE(b->expresion, a->expresion);
            QCOMPARE(b->nomToken, a->nomToken);
            QCOMPARE(b->tipo, a->tipo);
            QCOMPARE(b->pseudoToken, a->pseudoToken);
            QCOMPARE(b->base, a->base);
        }
    }
};

// A GUI-less main runs the test slots.
QTEST_GUILESS_MAIN(TstModuloGramatica)
#include "tst_modulo_gramatica.moc"
