// The percentage bar: its columns, shading, label and layout in twips.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "controls/ControlBase/ServiciosSimulados.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Colours are in the &H blue-green-red order, so azul comes out as pure blue, QColor(0, 0, 255),
// in the pixel checks of sombreado, and cian as blue plus full green.
constexpr quint32 azul = 0xFF0000;  // &HFF0000
constexpr quint32 cian = 0xFFFF00;  // &HFFFF00

// A bar whose area is anchoArea pixels wide and 18 high on a display of the
// given depth, loaded with the colours of the main program's progress windows.
struct Barra
{
    // The control is two pixels wider and higher than its bar area, so Barra(200) makes a 202 × 20
    // control whose bar image is 200 columns wide. The depth is set on the services before the
    // control is created, and the colours arrive through cargaPropiedades as JSON numbers.
    explicit Barra(int anchoArea = 200, int bits = 16)
    {
        servicios.fijaProfundidad(bits);
        control = std::make_unique<porcentaje>(nullptr, &servicios);
        control->resize(anchoArea + 2, 20);
        control->show();
        control->cargaPropiedades(BolsaPropiedades(QJsonObject{{"color1", double(azul)}, {"color2", double(cian)}}));
    }
    porcentaje* operator->() const { return control.get(); }
    porcentaje& operator*() const { return *control; }

    // Declared before control, so it is built first and destroyed last; the control is given its
    // address.
    ServiciosSimulados servicios;
    std::unique_ptr<porcentaje> control;
};

// Columns of the bar area painted (not in the button face), from the left.
int columnasPintadas(const porcentaje& p)
{
    // Scans the middle row: it counts columns from the left up to the first pixel in the
    // button-face colour, then requires every later column to be face as well. So 101 means
    // columns 0 to 100 are painted and 101 to 199 are bare.
    const QImage& img = p.lienzoBarra();
    const QColor cara = p.palette().color(QPalette::Button);
    int n = 0;
    while (n < img.width() && img.pixelColor(n, img.height() / 2) != cara)
        ++n;
    for (int x = n; x < img.width(); ++x) {
        if (img.pixelColor(x, img.height() / 2) != cara)
            return -1; // a gap in the bar
    }
    return n;
}

} // namespace

class TstRatiobar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row feeds valores to setValor in order. The counts fit a value rounded half to even and
    // clamped to 0..100, then painted from column 0 to value × width / 100, truncated. So 50 of
    // 200 paints 0..100 (101 columns), and 1 of 80 gives 0.8, only column 0. 150 clamps to 100,
    // and column 200 lies past the image, leaving 200.
    void columnasYEtiqueta_data()
    {
        QTest::addColumn<QList<float>>("valores");
        QTest::addColumn<int>("anchoArea");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<float>("guardado");
        QTest::addColumn<QString>("etiqueta");
        QTest::addRow("half") << QList<float>{50} << 200 << 101 << 50.0f << "50 %";
        QTest::addRow("above 100 is full") << QList<float>{150} << 200 << 200 << 100.0f << "100 %";
        QTest::addRow("below 0 clears") << QList<float>{60, -5} << 200 << 0 << 0.0f << "0 %";
        // A falling value must clear what the higher one painted: 60 then 40 leaves 81 columns,
        // not the 121 of 60.
        QTest::addRow("falling clears first") << QList<float>{60, 40} << 200 << 81 << 40.0f << "40 %";
        QTest::addRow("rising paints on") << QList<float>{40, 60} << 200 << 121 << 60.0f << "60 %";
        QTest::addRow("zero draws nothing") << QList<float>{0} << 200 << 0 << 0.0f << "0 %";
        QTest::addRow("0.4 rounds to 0") << QList<float>{0.4f} << 200 << 0 << 0.0f << "0 %";
        QTest::addRow("one percent of 80 is column 0") << QList<float>{1} << 80 << 1 << 1.0f << "1 %";
        // 2.5 is stored as 2 and 3.5 as 4, and the columns and label follow the stored value: 2 ×
        // 2 is column 4, five columns in all.
        QTest::addRow("half rounds to even down") << QList<float>{2.5f} << 200 << 5 << 2.0f << "2 %";
        QTest::addRow("half rounds to even up") << QList<float>{3.5f} << 200 << 9 << 4.0f << "4 %";
        // A NaN after 30 stores 0 and clears the 61 columns that 30 painted.
        QTest::addRow("not a number is 0") << QList<float>{30, std::numeric_limits<float>::quiet_NaN()} << 200 << 0 << 0.0f << "0 %";
    }
    void columnasYEtiqueta()
    {
        QFETCH(QList<float>, valores);
        QFETCH(int, anchoArea);
        QFETCH(int, columnas);
        QFETCH(float, guardado);
        QFETCH(QString, etiqueta);
        Barra p(anchoArea);
        for (float v : valores)
            p->setValor(v);
        // Valor returns the rounded and clamped value, not the one passed in.
        QCOMPARE(p->Valor(), guardado);
        QCOMPARE(columnasPintadas(*p), columnas);
        // For a 200-column area the control is 202 pixels wide, so the label centre checked next
        // is 202 × 15 / 2 = 1515 twips.
        QCOMPARE(p->textoEtiqueta(), etiqueta);
        // The label is centred on the control, in the bar area's coordinates.
        QCOMPARE(p->rectEtiqueta().left(), p->width() * 15 / 2 - p->rectEtiqueta().width() / 2);
    }

    // Depths of 16 bits and more shade from color1 toward color2; 8 and 15 bits fill the bar with
    // color1 alone.
    void sombreado_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("degradado");
        QTest::addRow("256 colours solid") << 8 << false;
        QTest::addRow("15 bits solid") << 15 << false;
        QTest::addRow("16 bits shaded") << 16 << true;
        QTest::addRow("24 bits shaded") << 24 << true;
        QTest::addRow("32 bits shaded") << 32 << true;
        QTest::addRow("48 bits shaded") << 48 << true;
    }
    void sombreado()
    {
        QFETCH(int, bits);
        QFETCH(bool, degradado);
        Barra p(200, bits);
        p->setValor(100);
        const QImage& img = p->lienzoBarra();
        // Green rises by 255 / 200 per column from column 1; red and blue stay.
        for (int x : {0, 1, 2, 100, 199}) {
            const QColor c = img.pixelColor(x, 3);
            // Worked: column 100 expects round(99 × 255 / 200) = round(126.2) = 126, and column
            // 199 expects 252. Column 0 is pure color1 at every depth, and nearbyint breaks ties
            // to even under the default rounding mode.
            const int verde = degradado && x > 0 ? int(std::nearbyint((x - 1) * 255.0 / 200)) : 0;
            QCOMPARE(c, QColor(0, verde, 255));
        }
    }

    void anchoCeroNoDivide()
    {
        // A bar never laid out has an empty area: nothing to paint, no fault.
        porcentaje p;
        p.setColor1(azul);
        p.setColor2(cian);
        p.setValor(70);
        // The value is kept even though there is no area to paint it into.
        QCOMPARE(p.Valor(), 70.0f);
        QCOMPARE(p.lienzoBarra().width(), 0);
    }

    void coloresAntesDeCargar()
    {
        // color1 alone does not draw; color2 draws and from then on color1 does too.
        ServiciosSimulados servicios;
        auto p = std::make_unique<porcentaje>(nullptr, &servicios);
        p->resize(202, 20);
        p->show();
        p->setValor(50);
        QSignalSpy avisos(p.get(), &porcentaje::propiedadCambiada);
        p->setColor1(azul);
        // With only color1 set, column 10 stays black: nothing is drawn yet.
        QCOMPARE(p->lienzoBarra().pixelColor(10, 3), QColor(0, 0, 0));
        p->setColor2(cian);
        QCOMPARE(p->lienzoBarra().pixelColor(10, 3).blue(), 255);
        // 0x0000FF is red in the &H order, so column 0, where the shade starts, turning red shows
        // that color1 now repaints at once.
        p->setColor1(0x0000FF);
        QCOMPARE(p->lienzoBarra().pixelColor(0, 3), QColor(255, 0, 0));
        // One propiedadCambiada per colour setter, the third included; setValor ran before the spy
        // existed and is not counted.
        QCOMPARE(avisos.count(), 3);
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("color1"));
        QCOMPARE(avisos.at(1).at(0).toString(), QStringLiteral("color2"));
    }

    void propiedades_data()
    {
        QTest::addColumn<QJsonObject>("guardado");
        QTest::addColumn<float>("valor");
        QTest::addColumn<quint32>("color1");
        QTest::addColumn<quint32>("color2");
        QTest::addColumn<QJsonObject>("escrito");
        QTest::addRow("empty bag") << QJsonObject{} << 0.0f << 0xFF0000u << 0xFF0000u
                                   << QJsonObject{{"color1", double(0xFF0000)}, {"color2", double(0xFF0000)}};
        // Keys are read without regard to case (COLOR1, valor) but written in their own spelling,
        // Valor. The empty bag gives 0xFF0000 to both colours and writes no Valor, while 35 is
        // written back.
        QTest::addRow("progress window") << QJsonObject{{"COLOR1", double(azul)}, {"color2", double(cian)}, {"valor", 35}}
                                         << 35.0f << azul << cian
                                         << QJsonObject{{"Valor", 35}, {"color1", double(azul)}, {"color2", double(cian)}};
    }
    void propiedades()
    {
        QFETCH(QJsonObject, guardado);
        QFETCH(float, valor);
        QFETCH(quint32, color1);
        QFETCH(quint32, color2);
        QFETCH(QJsonObject, escrito);
        // Never shown or resized: loading and writing properties need no layout.
        porcentaje p;
        p.cargaPropiedades(BolsaPropiedades(guardado));
        QCOMPARE(p.Valor(), valor);
        QCOMPARE(p.color1(), color1);
        QCOMPARE(p.color2(), color2);
        BolsaPropiedades bolsa;
        p.escribePropiedades(bolsa);
        QCOMPARE(bolsa.json(), escrito);
    }

    void disposicion_data()
    {
        QTest::addColumn<QSize>("primero");
        QTest::addColumn<QSize>("luego");
        QTest::addColumn<QRect>("area");
        // 15 twips per pixel with a one-pixel (15-twip) inset on each side: 100 × 20 pixels gives
        // 1500 − 30 = 1470 by 300 − 30 = 270. A second size too small on one axis keeps that axis
        // from the first size. So 6 × 30 keeps 1470 and takes 450 − 30 = 420.
        QTest::addRow("plain") << QSize(100, 20) << QSize(100, 20) << QRect(15, 15, 1470, 270);
        QTest::addRow("too narrow keeps the width") << QSize(100, 20) << QSize(6, 30) << QRect(15, 15, 1470, 420);
        QTest::addRow("too low keeps the height") << QSize(100, 20) << QSize(50, 13) << QRect(15, 15, 720, 270);
    }
    void disposicion()
    {
        QFETCH(QSize, primero);
        QFETCH(QSize, luego);
        QFETCH(QRect, area);
        porcentaje p;
        p.show();
        // Shown first, then two resizes, so a rejected axis can only keep the value laid out by
        // the first size.
        p.resize(primero);
        p.resize(luego);
        QCOMPARE(p.areaBarra(), area);
    }
};

// Creates the application object the widgets need and runs each private slot, with each _data slot
// supplying the rows for its namesake.
QTEST_MAIN(TstRatiobar)
#include "tst_ratiobar.moc"
