// The data grid without its widget: rebuilding in both bases, the count and
// the data address, typed values, and the refusals that leave it whole.
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/RejillaDatos.h"

#include <QTest>

namespace {

/// A document with the given data at a data address, in the hexadecimal view.
struct Rejilla {
    // Members are built in the order they are declared, so doc exists before r is built from it.
    // The tests change doc.contenido directly and then call r's methods, which work from those
    // fields.
    DocumentoEnsamblador doc;
    RejillaDatos r{doc};

    // The default is twenty "00" cells from 0500, the same grid nuevoPrograma expects from a fresh
    // document. The count is written as the list's size, so numDatos and datos always agree here.
    explicit Rejilla(const QStringList& datos = QStringList(20, QStringLiteral("00")),
                     const QString& inicio = QStringLiteral("0500"))
    {
        doc.contenido.initDatos = inicio;
        doc.contenido.numDatos = QString::number(datos.size());
        doc.contenido.datos = datos;
        // recarga runs only after all three fields are set, so the rows are rebuilt from the final
        // address, count and cells.
        r.recarga();
    }
    // Reads a column through the model interface, as a view would, as display text. Column 0 holds
    // addresses and column 1 holds values.
    QStringList columna(int c) const
    {
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i)
            l << r.data(r.index(i, c)).toString();
        return l;
    }
    // Sets the document's base first and then asks cambiaGrid to convert to it. The empty string
    // it returns means success. On a refusal, numeracion has already been changed here, which is
    // why rechazos puts it back before comparing.
    QString base(Numeracion n)
    {
        doc.contenido.numeracion = n;
        return r.cambiaGrid();
    }
};

} // namespace

class TstRejillaDatos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh document gives twenty rows from 0500 to 0513 (0500h + 19 = 0513h) in hexadecimal.
    void nuevoPrograma()
    {
        DocumentoEnsamblador doc;
        RejillaDatos r(doc);
        QCOMPARE(r.rowCount(), 20);
        QCOMPARE(r.columnCount(), 2);
        QCOMPARE(r.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Posición"));
        QCOMPARE(r.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datos"));
        QCOMPARE(r.posicion(0), QStringLiteral("0500"));
        QCOMPARE(r.posicion(19), QStringLiteral("0513"));
        QCOMPARE(r.valor(19), QStringLiteral("00"));
        QVERIFY(r.vistaHexadecimal());
        // Only value cells can become current.
        QVERIFY(!(r.flags(r.index(0, 0)) & Qt::ItemIsSelectable));
        QVERIFY(r.flags(r.index(0, 1)) & Qt::ItemIsSelectable);
    }

    // Worked conversion: 0500h = 1280, FFh = 255, 0Ah = 10, and the start address 1000h = 4096.
    // Going back gives four-digit addresses and two-digit upper-case values again.
    void cambioDeBase()
    {
        Rejilla g({"FF", "0A"});
        QCOMPARE(g.base(Numeracion::Decimal), QString());
        QCOMPARE(g.columna(0), QStringList({"1280", "1281"}));
        QCOMPARE(g.columna(1), QStringList({"255", "10"}));
        QCOMPARE(g.doc.contenido.initDatos, QStringLiteral("1280"));
        QCOMPARE(g.doc.contenido.CPInicial, QStringLiteral("4096"));
        QVERIFY(!g.r.vistaHexadecimal());
        QCOMPARE(g.base(Numeracion::Hexadecimal), QString());
        QCOMPARE(g.columna(0), QStringList({"0500", "0501"}));
        QCOMPARE(g.columna(1), QStringList({"FF", "0A"}));
        QCOMPARE(g.doc.contenido.initDatos, QStringLiteral("0500"));
        QCOMPARE(g.doc.contenido.CPInicial, QStringLiteral("1000"));
    }

    // 8000h = 32768. Addresses above 7FFFh must still convert as unsigned values.
    void posicionesAltas()
    {
        Rejilla g({"00", "00"}, "8000");
        QCOMPARE(g.columna(0), QStringList({"8000", "8001"}));
        g.base(Numeracion::Decimal);
        QCOMPARE(g.columna(0), QStringList({"32768", "32769"}));
        // A data area running past FFFFh wraps to 0000h.
        Rejilla fin({"00", "00"}, "FFFF");
        QCOMPARE(fin.columna(0), QStringList({"FFFF", "0000"}));
    }

    // Unreadable, empty or negative counts give no rows. "2.5" gives 2 rows: the half rounds to
    // the even neighbour.
    void cuenta_data()
    {
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<int>("filas");
        QTest::addRow("abc") << "abc" << 0;
        QTest::addRow("empty") << "" << 0;
        QTest::addRow("negative") << "-5" << 0;
        QTest::addRow("seven") << "7" << 7;
        QTest::addRow("half to even") << "2.5" << 2;
    }
    // Besides rebuilding the rows, cambiaGrid writes the count back in normal form, so "abc" and
    // "-5" become "0" and "2.5" becomes "2".
    void cuenta()
    {
        QFETCH(QString, numDatos);
        QFETCH(int, filas);
        Rejilla g;
        g.doc.contenido.numDatos = numDatos;
        QCOMPARE(g.r.cambiaGrid(), QString());
        QCOMPARE(g.r.rowCount(), filas);
        QCOMPARE(g.doc.contenido.numDatos, QString::number(filas));
    }

    // Shrinking drops cells for good. Growing back adds "00" cells after the three kept "11"
    // values, and the addresses run on to 0513 again.
    void reducirYAmpliar()
    {
        Rejilla g(QStringList(20, QStringLiteral("11")));
        g.doc.contenido.numDatos = "3";
        g.r.cambiaGrid();
        g.doc.contenido.numDatos = "20";
        g.r.cambiaGrid();
        QCOMPARE(g.columna(1).mid(0, 3), QStringList(3, "11"));
        QCOMPARE(g.columna(1).mid(3), QStringList(17, "00"));
        QCOMPARE(g.r.posicion(19), QStringLiteral("0513"));
    }

    // Each row gives one bad field and the exact message cambiaGrid must return when asked for the
    // decimal view. The cell is checked against 00–FF and both addresses against 0000–FFFF. 70000
    // is above the 65536 cells of memory.
    void rechazos_data()
    {
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<QString>("initDatos");
        QTest::addColumn<QString>("CPInicial");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("cell not hex") << QStringList{"01", "ZZ"} << "0500" << "1000" << "2"
                                      << "El dato 2 \"ZZ\" no es un número hexadecimal de 00 a FF.";
        QTest::addRow("cell above FF") << QStringList{"100"} << "0500" << "1000" << "1"
                                       << "El dato 1 \"100\" no es un número hexadecimal de 00 a FF.";
        QTest::addRow("data address") << QStringList{"01"} << "G000" << "1000" << "1"
                                      << "El inicio de datos \"G000\" no es un número hexadecimal de 0000 a FFFF.";
        QTest::addRow("data address above FFFF") << QStringList{"01"} << "10000" << "1000" << "1"
                                                 << "El inicio de datos \"10000\" no es un número hexadecimal de 0000 a FFFF.";
        QTest::addRow("start address") << QStringList{"01"} << "0500" << "xyz" << "1"
                                       << "La posición inicial \"xyz\" no es un número hexadecimal de 0000 a FFFF.";
        QTest::addRow("count above memory") << QStringList{"01"} << "0500" << "1000" << "70000"
                                            << "El número de datos 70000 es mayor que 65536.";
    }
    // Takes a copy of the whole contenido and of the address column before the refused change.
    // This shows the refusal converts nothing, not even the fields that were valid.
    void rechazos()
    {
        QFETCH(QStringList, datos);
        QFETCH(QString, initDatos);
        QFETCH(QString, CPInicial);
        QFETCH(QString, numDatos);
        Rejilla g(datos);
        g.doc.contenido.initDatos = initDatos;
        g.doc.contenido.CPInicial = CPInicial;
        g.doc.contenido.numDatos = numDatos;
        const ContenidoEnsamblador antes = g.doc.contenido;
        const QStringList posiciones = g.columna(0);
        QTEST(g.base(Numeracion::Decimal), "mensaje");
        // Nothing was converted: the grid still holds hexadecimal text.
        QVERIFY(g.r.vistaHexadecimal());
        QCOMPARE(g.columna(0), posiciones);
        // base() wrote Decimal into numeracion before cambiaGrid refused. Undoing that single
        // change must make the contents equal to the copy again.
        g.doc.contenido.numeracion = antes.numeracion;
        QCOMPARE(g.doc.contenido, antes);
    }

    // In the decimal view a one-digit value keeps two digits (1 shows as "01"). A refused value is
    // left as typed, so the cells read {"01", "256"} until 256 is replaced by 255, which then
    // converts to FF.
    void decimalRechazado()
    {
        Rejilla g({"01", "02"});
        g.base(Numeracion::Decimal);
        g.doc.contenido.datos[1] = "256";
        QCOMPARE(g.base(Numeracion::Hexadecimal),
                 QStringLiteral("El dato 2 \"256\" no es un número decimal de 0 a 255."));
        QCOMPARE(g.columna(1), QStringList({"01", "256"}));
        g.doc.contenido.datos[1] = "255";
        QCOMPARE(g.base(Numeracion::Hexadecimal), QString());
        QCOMPARE(g.columna(1), QStringList({"01", "FF"}));
    }

    // Hexadecimal answers are trimmed, upper-cased, padded to two digits, and cut to their last
    // two digits ("1234" gives "34"). Decimal answers must lie in 0–255 and are padded to two
    // digits. A refused answer leaves the cell at "00" and returns a non-empty message.
    void cambiaMemo_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<bool>("rechazada");
        QTest::addRow("hex lower case") << false << "3f" << "3F" << false;
        QTest::addRow("hex one digit") << false << "7" << "07" << false;
        QTest::addRow("hex last two kept") << false << "1234" << "34" << false;
        QTest::addRow("hex blanks") << false << "  a  " << "0A" << false;
        QTest::addRow("hex not a number") << false << "zz" << "00" << true;
        QTest::addRow("dec 200") << true << "200" << "200" << false;
        QTest::addRow("dec one digit") << true << "9" << "09" << false;
        QTest::addRow("dec above 255") << true << "300" << "00" << true;
        QTest::addRow("dec letters") << true << "1F" << "00" << true;
    }
    void cambiaMemo()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, respuesta);
        QFETCH(bool, rechazada);
        Rejilla g({"00", "00"});
        if (decimal)
            g.base(Numeracion::Decimal);
        // Only row 1 is edited. The check on row 0 shows the change reaches no other cell.
        QCOMPARE(g.r.cambiaMemo(1, respuesta).isEmpty(), !rechazada);
        QTEST(g.r.valor(1), "celda");
        QCOMPARE(g.r.valor(0), QStringLiteral("00"));
    }

    // Both no answer (nullopt) and an empty answer return no message and leave 5A in place. The
    // prompt names the address as 0500h in the hexadecimal view and as 1280, without the suffix,
    // in the decimal view.
    void cambiaMemoSinRespuesta()
    {
        Rejilla g({"5A"});
        QCOMPARE(g.r.cambiaMemo(0, std::nullopt), QString());
        QCOMPARE(g.r.cambiaMemo(0, QString()), QString());
        QCOMPARE(g.r.valor(0), QStringLiteral("5A"));
        QCOMPARE(g.r.preguntaMemo(0),
                 QStringLiteral("Introduzca un nuevo valor en hexadecimal para\r\nla posición de memoria 0500h"));
        QCOMPARE(g.r.tituloMemo(0), QStringLiteral("Modificar registro de memoria 0500"));
        g.base(Numeracion::Decimal);
        QCOMPARE(g.r.preguntaMemo(0),
                 QStringLiteral("Introduzca un nuevo valor en decimal para\r\nla posición de memoria 1280"));
    }

    // borraValores puts "00" in every cell. It also reports a count that is not a number, and that
    // refused call comes before soloCabecera. soloCabecera leaves no rows and writes "0" as the
    // count.
    void soloCabeceraYBorrado()
    {
        Rejilla g({"01", "02", "03"});
        QCOMPARE(g.r.borraValores(), QString());
        QCOMPARE(g.columna(1), QStringList(3, "00"));
        g.doc.contenido.numDatos = "x";
        QCOMPARE(g.r.borraValores(), QStringLiteral("El número de datos \"x\" no es un número."));
        g.r.soloCabecera();
        QCOMPARE(g.r.rowCount(), 0);
        QCOMPARE(g.doc.contenido.numDatos, QStringLiteral("0"));
    }

    // compruebaValores checks the cells, the start address and the count against the view the grid
    // is in. 65535 and 255 pass in decimal, while 65536 and "FF" are refused. A count of 3 is
    // refused because the grid has only 2 cells.
    void compruebaValores_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("CPInicial");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QString>("dato");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("hex sound") << false << "1000" << "2" << "FF" << "";
        QTest::addRow("hex bad cell") << false << "1000" << "2" << "G1"
                                      << "El dato 2 \"G1\" no es un número hexadecimal de 00 a FF.";
        QTest::addRow("hex bad address") << false << "12345" << "2" << "00"
                                         << "La posición inicial \"12345\" no es un número hexadecimal de 0000 a FFFF.";
        QTest::addRow("count beyond the grid") << false << "1000" << "3" << "00"
                                               << "El número de datos (3) es mayor que el de celdas de la tabla de datos (2).";
        QTest::addRow("dec sound") << true << "65535" << "2" << "255" << "";
        QTest::addRow("dec bad address") << true << "65536" << "2" << "0"
                                         << "La posición inicial \"65536\" no es un número decimal de 0 a 65535.";
        QTest::addRow("dec bad cell") << true << "4096" << "2" << "FF"
                                      << "El dato 2 \"FF\" no es un número decimal de 0 a 255.";
    }
    // The base is switched before the fields are overwritten, so the typed values are checked as
    // they stand rather than converted.
    void compruebaValores()
    {
        QFETCH(bool, decimal);
        Rejilla g({"00", "00"});
        if (decimal)
            g.base(Numeracion::Decimal);
        QFETCH(QString, CPInicial);
        QFETCH(QString, numDatos);
        QFETCH(QString, dato);
        g.doc.contenido.CPInicial = CPInicial;
        g.doc.contenido.numDatos = numDatos;
        g.doc.contenido.datos[1] = dato;
        QTEST(g.r.compruebaValores(), "mensaje");
    }
};

// The model is tested without any widget, so no graphical session is needed.
QTEST_GUILESS_MAIN(TstRejillaDatos)
#include "tst_rejilla_datos.moc"
