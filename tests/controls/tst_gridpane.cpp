// The character grid: geometry in twips, SetTexto, single cells, frame.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Textpane/Display.h"
#include "controls/Gridpane/Gridpane.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// The grid of the main window's character screen.
std::unique_ptr<Gridpane> pantalla(qint16 filas = 2, qint16 columnas = 15)
{
    auto g = std::make_unique<Gridpane>();
    // Rows are set before columns; both counts rebuild the cells.
    g->setNumFilas(filas);
    g->setNumColumnas(columnas);
    return g;
}

// What row r shows, one character per cell ("" cells as blanks).
QString filaMostrada(const Gridpane& g, int r)
{
    QString s;
    for (int c = 1; c <= g.numColumnas(); ++c) {
        const QString car = g.celda(r, c)->Caption();
        // Empty cells show as "_", so the string always has one character per column.
        s += car.isEmpty() ? QStringLiteral("_") : car;
    }
    return s;
}

} // namespace

class TstGridpane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometria_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<QSize>("tamanio");
        // Width is 30 of margin on each side plus 165 per column less the 15 of gap after the
        // last: 30 + 14 × 165 + 150 + 30 = 2520; height is 30 + 240 + 225 + 30 = 525 for two rows.
        QTest::addRow("character screen") << 2 << 15 << QSize(2520, 525);
        QTest::addRow("one cell") << 1 << 1 << QSize(210, 285);
        // 30 + 217 × 165 + 150 + 30 = 36015, which still fits in a qint16.
        QTest::addRow("widest") << 1 << 218 << QSize(36015, 285);
    }
    void geometria()
    {
        QFETCH(int, filas);
        QFETCH(int, columnas);
        QFETCH(QSize, tamanio);
        auto g = pantalla(qint16(filas), qint16(columnas));
        QCOMPARE(QSize(g->anchoTwips(), g->altoTwips()), tamanio);
        // Every expected size is a multiple of 15, so the pixel size times 15 comes back exactly.
        QCOMPARE(g->size() * 15, tamanio);
    }

    void posicionDeCeldas()
    {
        auto g = pantalla();
        QCOMPARE(g->posicionCelda(1, 1), QPoint(30, 30));
        QCOMPARE(g->posicionCelda(2, 15), QPoint(2340, 270));
        QCOMPARE(g->celda(1, 1)->pos() * 15, QPoint(30, 30));
        QCOMPARE(g->celda(2, 15)->pos() * 15, QPoint(2340, 270));
        QCOMPARE(g->celda(2, 15)->size() * 15, QSize(150, 225));
        // Cells are numbered from 1, and a row or column outside the grid gives a null cell.
        QVERIFY(!g->celda(3, 1));
        QVERIFY(!g->celda(1, 16));
        QVERIFY(!g->celda(0, 1));
    }

    void demasiadoAncho()
    {
        // 219 cells of 150 twips pass the 16-bit range: the grid keeps its size.
        auto g = pantalla(1, 218);
        // With 219 columns the width would be 36015 + 165 = 36180, past 32767, so the width stays
        // while the column count still reports 219.
        g->setNumColumnas(219);
        QCOMPARE(g->anchoTwips(), 36015);
        QCOMPARE(g->numColumnas(), qint16(219));
    }

    void setTexto_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("fila1");
        QTest::addColumn<QString>("fila2");
        QTest::addRow("long text is cut") << 1 << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNO" << "abc____________";
        QTest::addRow("short text leaves blanks") << 1 << "XYZ" << "XYZ____________" << "abc____________";
        QTest::addRow("second row") << 2 << "Hola" << "123456789012345" << "Hola___________";
        QTest::addRow("empty clears the row") << 2 << "" << "123456789012345" << "_______________";
        // Row 3 does not exist in a two-row grid, so both earlier rows stay as they were.
        QTest::addRow("row past the grid") << 3 << "ZZZ" << "123456789012345" << "abc____________";
    }
    void setTexto()
    {
        QFETCH(int, fila);
        QFETCH(QString, texto);
        QFETCH(QString, fila1);
        QFETCH(QString, fila2);
        auto g = pantalla();
        g->SetTexto(1, "123456789012345");
        g->SetTexto(2, "abc");
        g->SetTexto(qint16(fila), texto);
        QCOMPARE(filaMostrada(*g, 1), fila1);
        QCOMPARE(filaMostrada(*g, 2), fila2);
        // The stored row text has no padding and is cut to the column count as well, so it matches
        // the shown row with its blanks removed.
        QCOMPARE(g->textoFila(1) + QLatin1Char('|') + g->textoFila(2),
                 QString(fila1).remove(QLatin1Char('_')) + QLatin1Char('|') + QString(fila2).remove(QLatin1Char('_')));
    }

    void setTextoRedibuja()
    {
        // Every SetTexto redraws all cells from the rows: a cell cleared or
        // given dot rows shows its character again, also for a row past the grid.
        auto g = pantalla();
        g->SetTexto(1, "A");
        g->borraCaracter(1, 1);
        QSignalSpy redibujo(g->celda(1, 1), &Textpane::Display::propiedadCambiada);
        g->SetTexto(3, "no row");
        // Exactly one redraw notice reaches the cleared cell, even though row 3 lies outside the
        // grid.
        QCOMPARE(redibujo.count(), 1);
        QCOMPARE(g->celda(1, 1)->Caption(), QStringLiteral("A"));
    }

    void filaBajoUnoSeInforma_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addRow("zero") << 0;
        QTest::addRow("negative") << -1;
        QTest::addRow("lowest") << int(std::numeric_limits<qint16>::min());
    }
    void filaBajoUnoSeInforma()
    {
        QFETCH(int, fila);
        auto g = pantalla();
        g->SetTexto(1, "keep");
        // escribeFila reports a row below 1 as refused; a row past the grid (9 below) is still
        // accepted.
        QVERIFY(!g->escribeFila(qint16(fila), "lost"));
        g->SetTexto(qint16(fila), "lost");
        QCOMPARE(g->textoFila(1), QStringLiteral("keep"));
        QCOMPARE(g->textoFila(2), QString());
        QVERIFY(g->escribeFila(2, "ok"));
        QVERIFY(g->escribeFila(9, "past"));
    }

    void setCaracter()
    {
        auto g = pantalla();
        // The cell keeps only five characters of a dot row, so the eight given come back as five.
        QVERIFY(g->SetCaracter(2, 15, 1, "xxxxxxxx"));
        QCOMPARE(g->celda(2, 15)->linea(1), QStringLiteral("xxxxx"));
        // Outside the grid nothing happens; a dot row below 1 is refused by the cell.
        QVERIFY(g->SetCaracter(3, 15, 1, "xxxxx"));
        QVERIFY(g->SetCaracter(0, 1, 1, "xxxxx"));
        QVERIFY(!g->SetCaracter(1, 1, 0, "xxxxx"));
        // Writing dot rows leaves the row text untouched.
        QCOMPARE(g->textoFila(2), QString());
    }

    void cuentas_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("avisos");
        QTest::addRow("zero refused") << 0 << 2 << 0;
        QTest::addRow("negative refused") << -4 << 2 << 0;
        QTest::addRow("unchanged") << 2 << 2 << 0;
        QTest::addRow("three rows") << 3 << 3 << 1;
    }
    void cuentas()
    {
        QFETCH(int, valor);
        QFETCH(int, filas);
        QFETCH(int, avisos);
        auto g = pantalla();
        g->SetTexto(1, "text");
        QSignalSpy espia(g.get(), &Gridpane::propiedadCambiada);
        // A count below 1 or equal to the current one is refused without a notice; only a real
        // change rebuilds and emits once.
        g->setNumFilas(qint16(valor));
        QCOMPARE(int(g->numFilas()), filas);
        QCOMPARE(espia.count(), avisos);
        QVERIFY(g->celda(filas, 15));
        QVERIFY(!g->celda(filas + 1, 1));
        // A rebuild empties the rows.
        QCOMPARE(g->textoFila(1), avisos ? QString() : QStringLiteral("text"));
    }

    void propiedades()
    {
        // The main window's screen as its host stores it, keys in lower case.
        Gridpane g;
        g.cargaPropiedades(BolsaPropiedades(QJsonObject{
            {"numfilas", 2}, {"numcolumnas", 15}, {"colorfondo", double(0x808080)},
            {"colorfondodisplay", double(0x00FFFF)}, {"colortexto", double(0x0000FF)}, {"borde3d", false}}));
        QCOMPARE(QSize(g.anchoTwips(), g.altoTwips()), QSize(2520, 525));
        // The display colour goes to every cell, and the text colour likewise, while ColorFondo
        // stays the grid's own background.
        QCOMPARE(g.celda(2, 15)->ColorFondo(), 0x00FFFFu);
        QCOMPARE(g.celda(1, 1)->ColorTexto(), 0x0000FFu);
        QVERIFY(!g.borde3D());
        g.SetTexto(1, "A");
        BolsaPropiedades bolsa;
        g.escribePropiedades(bolsa);
        // Writing uses the mixed-case key names, and row text put in by SetTexto is not part of
        // the properties.
        QCOMPARE(bolsa.json(), (QJsonObject{{"numFilas", 2}, {"numColumnas", 15}, {"ColorFondo", double(0x808080)},
                                             {"ColorFondoDisplay", double(0x00FFFF)}, {"ColorTexto", double(0x0000FF)},
                                             {"borde3D", false}}));
    }

    void propiedadesPorDefecto()
    {
        // Defaults give one grey cell with a sunken frame and write nothing (a
        // count below 1 reads as 1); the cell size comes from a key that is
        // read but never written.
        Gridpane g;
        g.cargaPropiedades(BolsaPropiedades(QJsonObject{{"Ancho_Unidad", 300}, {"numColumnas", 0}}));
        QCOMPARE(int(g.numFilas()), 1);
        QCOMPARE(int(g.numColumnas()), 1);
        // A cell 300 wide gives 30 + 300 + 30 = 360 across, and one row keeps the default 285.
        QCOMPARE(QSize(g.anchoTwips(), g.altoTwips()), QSize(360, 285));
        QCOMPARE(g.celda(1, 1)->ColorFondo(), 0xC0C0C0u);
        QVERIFY(g.borde3D());
        BolsaPropiedades bolsa;
        g.escribePropiedades(bolsa);
        // Values equal to the defaults are left out, so nothing is written here.
        QVERIFY(bolsa.vacia());
    }

    void borde_data()
    {
        QTest::addColumn<bool>("borde3D");
        QTest::addRow("sunken") << true;
        QTest::addRow("black") << false;
    }
    void borde()
    {
        QFETCH(bool, borde3D);
        Gridpane g;
        g.cargaPropiedades(BolsaPropiedades(QJsonObject{{"numFilas", 2}, {"numColumnas", 3}, {"borde3D", borde3D}}));
        const QImage img = g.grab().toImage();
        const QColor oscuro = borde3D ? g.palette().color(QPalette::Dark) : QColor(Qt::black);
        const QColor claro = borde3D ? g.palette().color(QPalette::Light) : QColor(Qt::black);
        // A sunken frame draws the top and left edges in the palette's dark colour and the bottom
        // and right edges in its light colour; a flat frame is black on all four sides.
        QCOMPARE(img.pixel(5, 0), oscuro.rgb());
        QCOMPARE(img.pixel(0, 5), oscuro.rgb());
        QCOMPARE(img.pixel(5, img.height() - 1), claro.rgb());
        QCOMPARE(img.pixel(img.width() - 1, 5), claro.rgb());
        // The margin between frame and cells is the grid's background.
        QCOMPARE(img.pixel(1, 1), qRgb(0xC0, 0xC0, 0xC0));
    }

    void vuelveASuTamanio()
    {
        auto g = pantalla();
        g->show();
        // A resize in pixels is undone: the grid returns to 168 by 35 pixels, which is 2520 by 525
        // twips.
        g->resize(400, 90);
        QCOMPARE(g->size() * 15, QSize(2520, 525));
    }
};

QTEST_MAIN(TstGridpane)
#include "tst_gridpane.moc"
