// The dot-matrix cell: its glyph table, the dots it draws and its size.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Textpane/Display.h"
#include "controls/Textpane/TablaGlifos.h"

#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// Qualified: X11 declares a global Display.
using Celda = Textpane::Display;

namespace {

// Colours here are Windows values, 0x00BBGGRR, as colorDe reads them; this grey has three equal
// bytes, so it reads the same in either order.
constexpr quint32 fondo = 0xC0C0C0;
constexpr quint32 tinta = 0x0000FF; // red as a Windows colour

// Turns a Windows colour into a QColor: the low byte is red, the next green, the third blue. For
// tinta, 0x0000FF gives red 255, green 0, blue 0.
QColor colorDe(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The five rows a cell shows, read back from its canvas: "x" where the
// dot's box is in the lit colour, a blank where it is in the background.
QStringList filasMostradas(const Celda& d, quint32 encendido)
{
    // Each dot owns a fifth of the cell in each direction, so the 10 x 15 pixel test cell gives dw
    // = 2 and dh = 3. Only the top-left pixel of each dot's box is sampled, so dot (5,5) is read
    // at (8,12), the same pixel cajaDelPunto checks.
    const int dw = d.width() / 5;
    const int dh = d.height() / 5;
    QStringList filas;
    for (int j = 1; j <= 5; ++j) {
        QString fila;
        // Any colour other than the lit one reads as a blank, so after a colour change the new lit
        // colour must be passed in.
        for (int i = 1; i <= 5; ++i)
            fila += d.lienzo().pixelColor((i - 1) * dw, (j - 1) * dh) == colorDe(encendido) ? QLatin1Char('x') : QLatin1Char(' ');
        filas << fila;
    }
    return filas;
}

// A 2 x 3 pixel-dot cell in grey and red, as the character grid uses it.
std::unique_ptr<Celda> celda()
{
    // At 15 twips per pixel, 150 x 225 twips is 10 x 15 pixels, which is 2 x 3 pixels per dot.
    auto d = std::make_unique<Celda>();
    d->ponTamanioTwips(150, 225);
    // Both colours are set so that filasMostradas can pick out lit dots by tinta.
    d->setColorFondo(fondo);
    d->setColorTexto(tinta);
    return d;
}

} // namespace

class TstTextpane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablaCompleta()
    {
        // 67 is the 66 characters of esperados (27 capitals with Ñ, 27 small letters with ñ,
        // comma, full stop and ten digits) plus the empty glyph at index 0.
        QCOMPARE(TablaGlifos::cuenta(), 67);
        QString esperados = QStringLiteral("ABCDEFGHIJKLMN\u00D1OPQRSTUVWXYZabcdefghijklmn\u00F1opqrstuvwxyz,.1234567890");
        // Index 0 is the glyph with no character.
        QCOMPARE(QString::fromUtf16(TablaGlifos::glifo(0).caracter), QString());
        QSet<QString> vistos;
        for (int k = 0; k < TablaGlifos::cuenta(); ++k) {
            const Glifo& g = TablaGlifos::glifo(k);
            const QString c = QString::fromUtf16(g.caracter);
            // A character listed twice fails, and the failure names it.
            QVERIFY2(!vistos.contains(c), qPrintable(c));
            vistos.insert(c);
            for (const char* fila : g.filas) {
                const QString f = QString::fromLatin1(fila);
                // Every row is exactly five characters, and each one is either 'x' or a blank.
                QCOMPARE(f.size(), 5);
                QVERIFY2(QString(f).remove(QLatin1Char('x')).remove(QLatin1Char(' ')).isEmpty(), qPrintable(c));
            }
            // Every glyph but the empty one lights something.
            QCOMPARE(k == 0, QStringLiteral("%1%2%3%4%5").arg(g.filas[0], g.filas[1], g.filas[2], g.filas[3], g.filas[4]).trimmed().isEmpty());
        }
        // Together with the count and the uniqueness check, this makes the table exactly esperados
        // plus the empty glyph.
        for (QChar c : esperados)
            QVERIFY2(vistos.contains(QString(c)), qPrintable(QString(c)));
    }

    void pixelesDeGlifo_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("filas");
        QTest::addRow("A") << "A" << QStringList{" xxx ", "x   x", "xxxxx", "x   x", "x   x"};
        QTest::addRow("a differs from A") << "a" << QStringList{"     ", " xxx ", "x   x", "x   x", " xxxx"};
        QTest::addRow("N tilde") << QStringLiteral("\u00D1") << QStringList{"xxxxx", "     ", "xx  x", "x x x", "x  xx"};
        QTest::addRow("n tilde") << QStringLiteral("\u00F1") << QStringList{"xxxxx", "     ", "xxxx ", "x   x", "x   x"};
        QTest::addRow("g") << "g" << QStringList{"     ", " xxxx", "x   x", " xxxx", "xxxx "};
        QTest::addRow("comma") << "," << QStringList{"     ", "     ", "     ", "  xx ", "  x  "};
        QTest::addRow("zero") << "0" << QStringList{" xxx ", "x  xx", "x x x", "xx  x", " xxx "};
        // Only the first character of a caption is drawn.
        QTest::addRow("two letters keep the first") << "AB" << QStringList{" xxx ", "x   x", "xxxxx", "x   x", "x   x"};
        const QStringList vacio{"     ", "     ", "     ", "     ", "     "};
        // A blank, an empty caption and any character outside the table, such as é, '-' or ':',
        // all show no dots.
        QTest::addRow("one blank") << " " << vacio;
        QTest::addRow("empty") << "" << vacio;
        QTest::addRow("accented vowel") << QStringLiteral("\u00E9") << vacio;
        QTest::addRow("hyphen") << "-" << vacio;
        QTest::addRow("colon") << ":" << vacio;
    }
    void pixelesDeGlifo()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, filas);
        auto d = celda();
        // The glyph is drawn onto the canvas at once, so the cell need not be shown.
        d->setCaption(caption);
        QCOMPARE(filasMostradas(*d, tinta), filas);
    }

    void captionGuardado_data()
    {
        QTest::addColumn<QString>("dado");
        QTest::addColumn<QString>("guardado");
        // Only the first character is stored, so "AB" reads back as "A".
        QTest::addRow("two letters") << "AB" << "A";
        QTest::addRow("one") << "z" << "z";
        QTest::addRow("empty") << "" << "";
        QTest::addRow("blank") << " " << " ";
    }
    void captionGuardado()
    {
        QFETCH(QString, dado);
        QFETCH(QString, guardado);
        Celda d;
        QSignalSpy avisos(&d, &Celda::propiedadCambiada);
        d.setCaption(dado);
        // The same value is set a second time on purpose.
        d.setCaption(dado);
        QCOMPARE(d.Caption(), guardado);
        // Every let notifies, also with the same value.
        QCOMPARE(avisos.count(), 2);
        // The signal's first argument is the property's name.
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("Caption"));
    }

    void cajaDelPunto()
    {
        // On 2 x 3 pixel dots each box is 1 x 2 pixels: the rest is gap.
        auto d = celda();
        d->setCaption("E");
        const QImage& img = d->lienzo();
        // 150 x 225 twips at 15 twips per pixel.
        QCOMPARE(img.size(), QSize(10, 15));
        // The letter E has a full top row and a full left column, so the top-left dot's 1 x 2 box
        // is lit at (0,0) and (0,1).
        QCOMPARE(img.pixelColor(0, 0), colorDe(tinta));
        QCOMPARE(img.pixelColor(0, 1), colorDe(tinta));
        // Column 1 and row 2 are the gap after that box.
        QCOMPARE(img.pixelColor(1, 0), colorDe(fondo));
        QCOMPARE(img.pixelColor(0, 2), colorDe(fondo));
        // The bottom-right dot starts at (4 x 2, 4 x 3) = (8,12); E's bottom row is full, so this
        // pixel and (8,13) are lit.
        QCOMPARE(img.pixelColor(8, 12), colorDe(tinta));
        QCOMPARE(img.pixelColor(8, 13), colorDe(tinta));
        // (9,14) is the last pixel of the cell, and it lies in the gap.
        QCOMPARE(img.pixelColor(9, 14), colorDe(fondo));
    }

    // Rows count from 1 to 5. Only a lowercase 'x' lights a dot. Text past five characters is
    // dropped, and a short row leaves its other dots unlit. Row 6 is accepted but draws nothing,
    // while row 0 and below are refused.
    void setLinea_data()
    {
        QTest::addColumn<int>("numLinea");
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QStringList>("filas");
        const QStringList vacio{"     ", "     ", "     ", "     ", "     "};
        QTest::addRow("row 1 alternate") << 1 << "x x x" << true << QStringList{"x x x", "     ", "     ", "     ", "     "};
        QTest::addRow("row 3 cut to five") << 3 << "xxxxxxx" << true << QStringList{"     ", "     ", "xxxxx", "     ", "     "};
        QTest::addRow("row 5 short") << 5 << "x" << true << QStringList{"     ", "     ", "     ", "     ", "x    "};
        QTest::addRow("other letters unlit") << 2 << "xoX.x" << true << QStringList{"     ", "x   x", "     ", "     ", "     "};
        QTest::addRow("row 6 ignored") << 6 << "xxxxx" << true << vacio;
        QTest::addRow("row 0 refused") << 0 << "xxxxx" << false << vacio;
        QTest::addRow("negative row refused") << -3 << "xxxxx" << false << vacio;
    }
    void setLinea()
    {
        QFETCH(int, numLinea);
        QFETCH(QString, contenido);
        QFETCH(bool, aceptada);
        QFETCH(QStringList, filas);
        auto d = celda();
        QCOMPARE(d->SetLinea(qint16(numLinea), contenido), aceptada);
        QCOMPARE(filasMostradas(*d, tinta), filas);
        // A row in range stores its text cut to five characters.
        if (numLinea >= 1 && numLinea <= 5)
            QCOMPARE(d->linea(numLinea), contenido.left(5));
        // Every other row stays empty, so an out-of-range row stores nothing at all.
        for (int k = 1; k <= 5; ++k) {
            if (k != numLinea)
                QCOMPARE(d->linea(k), QString());
        }
    }

    void setLineaCubreElGlifo()
    {
        // The rows repaint all 25 dots, so nothing of the glyph stays;
        // the caption itself is kept.
        auto d = celda();
        d->setCaption("8");
        QVERIFY(d->SetLinea(1, "x"));
        QCOMPARE(filasMostradas(*d, tinta), (QStringList{"x    ", "     ", "     ", "     ", "     "}));
        QCOMPARE(d->Caption(), QStringLiteral("8"));
    }

    // Clearing wipes every dot but keeps both the caption and the stored row texts.
    void borraDisplay()
    {
        auto d = celda();
        d->setCaption("W");
        d->SetLinea(2, "xxxxx");
        d->BorraDisplay();
        QCOMPARE(filasMostradas(*d, tinta), (QStringList{"     ", "     ", "     ", "     ", "     "}));
        QCOMPARE(d->Caption(), QStringLiteral("W"));
        QCOMPARE(d->linea(2), QStringLiteral("xxxxx"));
    }

    // The expected sizes fit each dot's side being rounded to the nearest whole pixel. 160 x 240
    // twips is 10.7 x 16 pixels, or 2.13 x 3.2 per dot, so 2 x 3 and back to 150 x 225. 200 x 290
    // is 13.3 x 19.3 pixels, or 2.67 x 3.87 per dot, so 3 x 4, giving 225 x 300.
    void tamanio_data()
    {
        QTest::addColumn<int>("anchoTwips");
        QTest::addColumn<int>("altoTwips");
        QTest::addColumn<int>("anchoFinal");
        QTest::addColumn<int>("altoFinal");
        QTest::addRow("grid cell") << 150 << 225 << 150 << 225;
        QTest::addRow("snaps back") << 160 << 240 << 150 << 225;
        QTest::addRow("three pixel dots") << 225 << 225 << 225 << 225;
        QTest::addRow("rounds up") << 200 << 290 << 225 << 300;
    }
    void tamanio()
    {
        QFETCH(int, anchoTwips);
        QFETCH(int, altoTwips);
        QFETCH(int, anchoFinal);
        QFETCH(int, altoFinal);
        Celda d;
        d.ponTamanioTwips(anchoTwips, altoTwips);
        // Multiplying by 15 turns the pixel size back into twips.
        QCOMPARE(d.width() * 15, anchoFinal);
        QCOMPARE(d.height() * 15, altoFinal);
    }

    void redimensionDibujaElGlifo()
    {
        // A host resizing in pixels gets whole dots, and the glyph is redrawn
        // at the new size while dots set by rows are not.
        auto d = celda();
        d->show();
        d->setCaption("I");
        d->SetLinea(1, "xxxxx");
        // 17 x 16 pixels gives 3 x 3 pixel dots, so the cell becomes 15 x 15.
        d->resize(17, 16);
        QCOMPARE(d->size(), QSize(15, 15));
        QCOMPARE(d->lienzo().size(), QSize(15, 15));
        QCOMPARE(filasMostradas(*d, tinta), (QStringList{" xxx ", "  x  ", "  x  ", "  x  ", " xxx "}));
    }

    void coloresSinCambio()
    {
        auto d = celda();
        d->setCaption("A");
        QSignalSpy avisos(d.get(), &Celda::propiedadCambiada);
        d->SetLinea(1, "xxxxx");
        // Setting the colours already in use emits no notice.
        d->setColorTexto(tinta);
        d->setColorFondo(fondo);
        QCOMPARE(avisos.count(), 0);
        // An unchanged colour does not redraw: the rows stay on show.
        QCOMPARE(filasMostradas(*d, tinta).first(), QStringLiteral("xxxxx"));
        // A real change notifies once and redraws the glyph in the new colour, which wipes out the
        // row set above.
        d->setColorTexto(0x00FF00);
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("ColorTexto"));
        // Rows are now read against the new lit colour, and the first row of A has replaced the
        // row of five dots.
        QCOMPARE(filasMostradas(*d, 0x00FF00).first(), QStringLiteral(" xxx "));
    }

    void propiedades_data()
    {
        QTest::addColumn<QJsonObject>("guardado");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("colorFondo");
        QTest::addColumn<QJsonObject>("escrito");
        // With nothing stored, the cell keeps an empty caption and the grey background, and writes
        // back only the empty Caption.
        QTest::addRow("empty bag") << QJsonObject{} << "" << 0xC0C0C0u << QJsonObject{{"Caption", ""}};
        QTest::addRow("blank is not stored") << QJsonObject{{"caption", " "}} << " " << 0xC0C0C0u << QJsonObject{};
        // Keys match in any letter case and are written back in the cell's own spelling; colours
        // that differ from the defaults are written.
        QTest::addRow("colours and letter") << QJsonObject{{"COLORFONDO", 255}, {"colortexto", 65280}, {"Caption", "Q"}}
                                            << "Q" << 255u
                                            << QJsonObject{{"ColorFondo", 255}, {"ColorTexto", 65280}, {"Caption", "Q"}};
    }
    void propiedades()
    {
        QFETCH(QJsonObject, guardado);
        QFETCH(QString, caption);
        QFETCH(quint32, colorFondo);
        QFETCH(QJsonObject, escrito);
        Celda d;
        // The bag is built straight from the stored JSON.
        d.cargaPropiedades(BolsaPropiedades(guardado));
        QCOMPARE(d.Caption(), caption);
        QCOMPARE(d.ColorFondo(), colorFondo);
        BolsaPropiedades bolsa;
        d.escribePropiedades(bolsa);
        QCOMPARE(bolsa.json(), escrito);
    }
};

QTEST_MAIN(TstTextpane)
#include "tst_textpane.moc"
