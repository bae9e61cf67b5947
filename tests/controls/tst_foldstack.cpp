// The titled container: its parts and the fitted contents, in twips.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Foldstack/Foldstack.h"
#include "controls/Foldstack/GeometriaPlegable.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// A contained control that keeps its geometry in twips.
class Contenido : public QWidget, public GeometriaPlegable
{
public:
    // Passing this to GeometriaPlegable lets the container place the widget by twips, which is
    // what rectTwips later reads back; the controlEnPixeles test shows the pixel placement used
    // for a widget without it.
    explicit Contenido(QWidget* padre)
        : QWidget(padre)
        , GeometriaPlegable(this)
    {
    }
};

} // namespace

class TstFoldstack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ajuste_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QSize>("tamanio");
        QTest::addColumn<QRect>("marco");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QRect>("contenido");
        // The frame is the size less 195 across and 90 down (3525 to 3330, 5595 to 5505); the
        // panel is the frame less 240 across and 360 down, starting at 120, 240; the contents sit
        // 140 right and 20 below the panel's corner and are 40 smaller each way.
        QTest::addRow("main window, no title") << "" << QSize(3525, 5595) << QRect(120, 0, 3330, 5505)
                                               << QRect(120, 240, 3090, 5145) << QRect(260, 260, 3050, 5105);
        // With a title the panel starts at 360 instead of 240, so the panel and the contents both
        // lose 120 of height (5145 to 5025, 5105 to 4985).
        QTest::addRow("with a title") << "Registros" << QSize(3525, 5595) << QRect(120, 0, 3330, 5505)
                                      << QRect(120, 360, 3090, 5025) << QRect(260, 380, 3050, 4985);
        // The same rules hold for sizes that are not multiples of 15: 2000 - 195 = 1805, and 913 -
        // 360 = 553 for the panel.
        QTest::addRow("not whole pixels") << "" << QSize(2000, 1003) << QRect(120, 0, 1805, 913)
                                          << QRect(120, 240, 1565, 553) << QRect(260, 260, 1525, 513);
    }
    void ajuste()
    {
        QFETCH(QString, titulo);
        QFETCH(QSize, tamanio);
        QFETCH(QRect, marco);
        QFETCH(QRect, panel);
        QFETCH(QRect, contenido);
        Foldstack f;
        auto* uno = new Contenido(&f);
        auto* otro = new Contenido(&f);
        f.setGeometriaTwips(0, 0, tamanio.width(), tamanio.height());
        // The caption is loaded after the geometry, so loading it has to refit the contents that
        // are already placed.
        f.cargaPropiedades(BolsaPropiedades(QJsonObject{{"Caption", titulo}}));
        QCOMPARE(f.rectMarco(), marco);
        QCOMPARE(f.rectPanel(), panel);
        // The title line sits at 140 with a height of 255 and the frame's width, whether or not
        // there is a title.
        QCOMPARE(f.rectTitulo(), QRect(0, 140, marco.width(), 255));
        // Every contained control gets the same place, one over the other.
        QCOMPARE(uno->rectTwips(), contenido);
        QCOMPARE(otro->rectTwips(), contenido);
    }

    void tituloDespuesDeVacio()
    {
        // A title set later puts the panel below the title line again.
        Foldstack f;
        auto* uno = new Contenido(&f);
        f.setGeometriaTwips(0, 0, 3525, 5595);
        f.setCaption("");
        QCOMPARE(f.rectPanel().top(), 240);
        // The spy is made after the empty caption, so it counts only the change to a real title.
        QSignalSpy avisos(&f, &Foldstack::propiedadCambiada);
        f.setCaption("Periféricos");
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("caption"));
        QCOMPARE(f.rectPanel(), QRect(120, 360, 3090, 5025));
        QCOMPARE(uno->rectTwips(), QRect(260, 380, 3050, 4985));
    }

    void controlEnPixeles()
    {
        // A plain widget is placed in whole pixels.
        Foldstack f;
        auto* w = new QWidget(&f);
        f.setGeometriaTwips(0, 0, 3525, 5595);
        f.ajustaTamanios();
        // The twips rectangle 260, 260, 3050, 5105 divided by 15 and truncated gives 17, 17, 203,
        // 340.
        QCOMPARE(w->geometry(), QRect(17, 17, 203, 340));
    }

    void hostRedimensionaEnPixeles()
    {
        // The main window resizes it in pixels; the contents follow.
        Foldstack f;
        auto* uno = new Contenido(&f);
        f.show();
        f.resize(235, 400);
        // 235 and 400 pixels at 15 twips each give 3525 and 6000.
        QCOMPARE(f.rectTwips().size(), QSize(3525, 6000));
        // Only the height changed, and it keeps the same 490-twip difference seen above: 6000 -
        // 490 = 5510.
        QCOMPARE(uno->rectTwips(), QRect(260, 260, 3050, 5510));
    }

    void propiedades()
    {
        Foldstack f;
        BolsaPropiedades vacia;
        f.escribePropiedades(vacia);
        // An empty caption writes no key at all.
        QVERIFY(vacia.vacia());
        f.setCaption("Uno");
        BolsaPropiedades bolsa;
        f.escribePropiedades(bolsa);
        // The key is written in lower case, though the loader above accepted "Caption".
        QCOMPARE(bolsa.json(), (QJsonObject{{"caption", "Uno"}}));
    }
};

QTEST_MAIN(TstFoldstack)
#include "tst_foldstack.moc"
