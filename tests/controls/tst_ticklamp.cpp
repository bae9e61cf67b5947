// The option item: toggling, hover highlight, layout and stored properties.
#include "tests/controls/BancoRaton.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "controls/LED/diodoLED.h"
#include "controls/Ticklamp/option32.h"

#include <QSignalSpy>

#include <memory>
#include <QTest>

namespace {

// A shown item named "Ticklamp1", 20 pixels (300 twips) high, captioned "PAUSA".
struct Banco
{
    // The item and both mouse drivers share these services.
    ServiciosSimulados servicios;
    // Members are built in declaration order: the services before the item, and the item before
    // the drivers and spies that point at it.
    option32 item{nullptr, &servicios};
    BancoRaton raton{servicios, item};
    QSignalSpy clicks{&item, &option32::Click};
    QSignalSpy avisos{&item, &ControlBase::propiedadCambiada};
    // Made in the constructor, once the item is shown and its lamp is placed.
    std::unique_ptr<BancoRaton> sobreLampara;

    Banco()
    {
        item.setObjectName("Ticklamp1");
        // 1500 x 300 twips is 100 x 20 pixels.
        item.setTamanioTwips(1500, 300);
        item.setCaption("PAUSA");
        item.show();
        // Notices raised during set-up are dropped, so each test sees only its own.
        avisos.clear();
        // Points given to this driver are aimed at the lamp child rather than at the item's
        // surface.
        sobreLampara = std::make_unique<BancoRaton>(servicios, *item.lampara(), QPoint(400, 300) + item.lampara()->pos());
    }

    // The caption rectangle is in twips; dividing by 15 gives its centre in pixels.
    QPoint enEtiqueta() const { return (item.rectEtiqueta().center() / 15).toPoint(); }
};

} // namespace

class TstTicklamp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alCrear()
    {
        ServiciosSimulados servicios;
        option32 item(nullptr, &servicios);
        // A new item is off, its lamp has the 3D light background, and it is neither highlighted
        // nor watching the pointer.
        QVERIFY(!item.valor());
        QCOMPARE(item.lampara()->colorFondo(), ColorWindows::luz3D);
        QVERIFY(!item.resaltado());
        QVERIFY(!item.vigilanciaActiva());
    }

    void clickAlterna_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addRow("surface") << "superficie";
        QTest::addRow("caption") << "etiqueta";
        QTest::addRow("lamp") << "lampara";
    }
    void clickAlterna()
    {
        QFETCH(QString, donde);
        Banco banco;
        QList<bool> vistos;
        // Records the value at each Click, which shows that the toggle happens before the signal.
        connect(&banco.item, &option32::Click, this, [&] { vistos << banco.item.valor(); });
        for (int i = 0; i < 2; ++i) {
            if (donde == "superficie")
                banco.raton.click({2, 2});
            else if (donde == "etiqueta")
                banco.raton.click(banco.enEtiqueta());
            else
                banco.sobreLampara->click({8, 8});
        }
        // Each Click sees the state already changed; two clicks return it.
        QCOMPARE(vistos, QList<bool>({true, false}));
        QVERIFY(!banco.item.valor());
    }

    void dobleClickAlternaUnaVez()
    {
        Banco banco;
        // A double click toggles once, not twice: on the surface it turns the item on, and on the
        // lamp it turns it off again.
        banco.raton.dobleClick({2, 2});
        QCOMPARE(banco.clicks.count(), 1);
        QVERIFY(banco.item.valor());
        banco.sobreLampara->dobleClick({8, 8});
        QCOMPARE(banco.clicks.count(), 2);
        QVERIFY(!banco.item.valor());
    }

    void otrosClicksNo()
    {
        Banco banco;
        // A right click, and a press released at (300,2) outside the 100 pixel width, both give no
        // Click.
        banco.raton.click({2, 2}, Qt::RightButton);
        banco.raton.pulsa({2, 2});
        banco.raton.suelta({300, 2});
        QCOMPARE(banco.clicks.count(), 0);
        QVERIFY(!banco.item.valor());
    }

    void valorDelAnfitrion()
    {
        Banco banco;
        // A value set by the host lights the lamp without a Click, but it does notify Valor.
        banco.item.setValor(true);
        QVERIFY(banco.item.valor());
        QVERIFY(banco.item.lampara()->encendido());
        QCOMPARE(banco.clicks.count(), 0);
        QCOMPARE(banco.avisos.at(0).at(0).toString(), QString("Valor"));
    }

    void resalte_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addRow("surface") << "superficie";
        QTest::addRow("caption") << "etiqueta";
        QTest::addRow("lamp") << "lampara";
    }
    void resalte()
    {
        QFETCH(QString, entrada);
        Banco banco;
        option32& item = banco.item;
        // A distinct highlight colour and a lamp with its colour removed, so the check below
        // proves that the highlight painted the lamp.
        item.setColorResalte(0x00FF0000);
        item.lampara()->quitacolor();
        if (entrada == "superficie")
            banco.raton.mueve({2, 2});
        else if (entrada == "etiqueta")
            banco.raton.mueve(banco.enEtiqueta());
        else
            banco.sobreLampara->mueve({8, 8});
        // Entering from any of the three places turns on the highlight and the watch that tests
        // the pointer on each tick.
        QVERIFY(item.resaltado());
        QVERIFY(item.vigilanciaActiva());
        QCOMPARE(item.lampara()->colorFondo(), 0x00FF0000u);

        // Pointer still inside (moved across the item).
        banco.raton.puntero({60, 10});
        // puntero only places the pointer; tick is what tests it.
        item.tick();
        QVERIFY(item.resaltado());
        // The left edge line counts as outside: gone within one tick.
        banco.raton.puntero({0, 10});
        item.tick();
        QVERIFY(!item.resaltado());
        QVERIFY(!item.vigilanciaActiva());
        // Leaving restores the button-face colour, not the 3D light colour the item starts with.
        QCOMPARE(item.lampara()->colorFondo(), ColorWindows::caraBoton);
    }

    void bordesDelResalte_data()
    {
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<bool>("dentro");
        // The item is 100 x 20 pixels; a point on row 0, on row 20 or far to the right counts as
        // outside.
        QTest::addRow("inside") << QPoint(1, 1) << true;
        QTest::addRow("top edge") << QPoint(5, 0) << false;
        QTest::addRow("bottom") << QPoint(5, 20) << false;
        QTest::addRow("right") << QPoint(1000, 5) << false;
    }
    void bordesDelResalte()
    {
        QFETCH(QPoint, punto);
        QFETCH(bool, dentro);
        Banco banco;
        // The move starts the highlight, and the tick then judges the given point.
        banco.raton.mueve({5, 5});
        banco.raton.puntero(punto);
        banco.item.tick();
        QCOMPARE(banco.item.resaltado(), dentro);
    }

    void deshabilitadoNoResalta()
    {
        Banco banco;
        // Disabling notifies Enabled; afterwards neither mouse driver can highlight the item, and
        // a click gives no Click.
        banco.item.setEnabled(false);
        QCOMPARE(banco.avisos.last().at(0).toString(), QString("Enabled"));
        banco.raton.mueve({5, 5});
        banco.sobreLampara->mueve({8, 8});
        QVERIFY(!banco.item.resaltado());
        banco.raton.click({5, 5});
        QCOMPARE(banco.clicks.count(), 0);
    }

    void disposicionEnTwips()
    {
        Banco banco;
        const option32& item = banco.item;
        // The lamp is 240 twips square, 30 from the top and bottom of the 300 twip height, and 120
        // from the left.
        QCOMPARE(item.rectLampara(), QRectF(120, 30, 240, 240));
        // The caption starts at 400 twips and is centred on the same middle line, 150.
        QCOMPARE(item.rectEtiqueta().left(), 400.0);
        QCOMPARE(item.rectEtiqueta().center().y(), 150.0);
        // The item is 550 twips wider than its text (to the nearest pixel).
        QCOMPARE(item.anchoTwips(), double(std::lround((item.rectEtiqueta().width() + 550) / 15) * 15));
        // The highlight covers the whole item.
        QCOMPARE(item.rectResalte(), QRectF(0, 0, item.anchoTwips(), 300));
    }

    void captionEnsancha()
    {
        Banco banco;
        option32& item = banco.item;
        const double antes = item.anchoTwips();
        const double textoAntes = item.rectEtiqueta().width();
        // A caption longer than PAUSA that includes a non-ASCII letter.
        item.setCaption("Modelo Alámbrico");
        const double crece = item.rectEtiqueta().width() - textoAntes;
        QVERIFY(crece > 0);
        // The item widens exactly as much as its text.
        QCOMPARE(item.anchoTwips(), antes + crece);
        QCOMPARE(item.rectResalte().width(), item.anchoTwips());
        // The last notice names Caption.
        QCOMPARE(banco.avisos.last().at(0).toString(), QString("Caption"));
    }

    void escritura()
    {
        Banco banco;
        // The caption is emptied so that it is not written either.
        banco.item.setCaption("");
        BolsaPropiedades bolsa;
        banco.item.escribePropiedades(bolsa);
        // Only Enabled, which is always written.
        QCOMPARE(bolsa.json(), QJsonObject({{"Enabled", true}}));
    }

    void lectura_data()
    {
        QTest::addColumn<QJsonObject>("datos");
        QTest::addColumn<bool>("valor");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<quint32>("resalte");
        QTest::addColumn<quint32>("borde");
        QTest::addColumn<bool>("habilitado");
        // With nothing stored, the caption falls back to the object name even though the bench set
        // PAUSA, and the highlight and border take their default colours.
        QTest::addRow("empty: the control's own name")
            << QJsonObject() << false << "Ticklamp1" << 0x00C0FFFFu << 0x00808080u << true;
        // Keys match in any letter case.
        QTest::addRow("stored lower case")
            << QJsonObject{{"valor", true}, {"caption", "PAUSA"}, {"colorresalte", 255}, {"colorborde", 0}, {"enabled", false}}
            << true << "PAUSA" << 255u << 0u << false;
        // A Valor that is not a boolean is skipped and the value stays false, while the other keys
        // are still read.
        QTest::addRow("bad value skipped")
            << QJsonObject{{"Valor", "quizá"}, {"Caption", "Modelo Alámbrico"}} << false << "Modelo Alámbrico"
            << 0x00C0FFFFu << 0x00808080u << true;
    }
    void lectura()
    {
        QFETCH(QJsonObject, datos);
        QFETCH(bool, valor);
        QFETCH(QString, caption);
        QFETCH(quint32, resalte);
        QFETCH(quint32, borde);
        QFETCH(bool, habilitado);
        Banco banco;
        banco.item.cargaPropiedades(BolsaPropiedades(datos));
        QCOMPARE(banco.item.valor(), valor);
        // The lamp follows the loaded value.
        QCOMPARE(banco.item.lampara()->encendido(), valor);
        QCOMPARE(banco.item.caption(), caption);
        QCOMPARE(banco.item.ColorResalte(), resalte);
        QCOMPARE(banco.item.ColorBorde(), borde);
        QCOMPARE(banco.item.isEnabled(), habilitado);
        // The host runs: no highlight, button-face lamp background.
        QVERIFY(!banco.item.resaltado());
        QCOMPARE(banco.item.lampara()->colorFondo(), ColorWindows::caraBoton);
    }

    void idaYVuelta()
    {
        // Every stored property is set away from its default before writing.
        Banco banco;
        banco.item.setValor(true);
        banco.item.setCaption("Mostar Sistemas");
        banco.item.setColorResalte(0x00FFC0C0);
        banco.item.setColorBorde(0x00000080);
        banco.item.setEnabled(false);
        BolsaPropiedades bolsa;
        banco.item.escribePropiedades(bolsa);
        // A second, fresh item reads the bag back.
        Banco otro;
        otro.item.cargaPropiedades(BolsaPropiedades(bolsa.json()));
        QVERIFY(otro.item.valor());
        QCOMPARE(otro.item.caption(), QString("Mostar Sistemas"));
        QCOMPARE(otro.item.ColorResalte(), 0x00FFC0C0u);
        QCOMPARE(otro.item.ColorBorde(), 0x00000080u);
        QVERIFY(!otro.item.isEnabled());
    }

    void modoDiseno()
    {
        Banco banco;
        // In design mode, loading a highlight colour shows it at once: the item is highlighted and
        // the lamp takes that colour, unlike the running host in lectura.
        banco.item.setModoUsuario(false);
        banco.item.cargaPropiedades(BolsaPropiedades(QJsonObject{{"ColorResalte", 0x0000FF00}}));
        QVERIFY(banco.item.resaltado());
        QCOMPARE(banco.item.lampara()->colorFondo(), 0x0000FF00u);
    }

    void imagenResaltada()
    {
        Banco banco;
        banco.item.cargaPropiedades(BolsaPropiedades(QJsonObject{{"Caption", "PAUSA"}, {"ColorBorde", 0x000000FF}}));
        // Before any move, the surface at (2,10) is the button face, as the item maps Windows
        // colours.
        const QImage quieta = banco.item.grab().toImage();
        QCOMPARE(quieta.pixel(2, 10), banco.item.colorWindows(ColorWindows::caraBoton).rgb());
        banco.raton.mueve({2, 10});
        const QImage resaltada = banco.item.grab().toImage();
        // The default highlight 0x00C0FFFF, read low byte first, is (255,255,192).
        QCOMPARE(resaltada.pixel(2, 10), QColor(255, 255, 192).rgb());
        // The border 0x000000FF, read the same way, is red, and it is drawn at the corner pixel.
        QCOMPARE(resaltada.pixel(0, 0), QColor(255, 0, 0).rgb());
        // The lamp's corners take the highlight too.
        QCOMPARE(resaltada.pixel(8, 2), QColor(255, 255, 192).rgb());
    }
};

QTEST_MAIN(TstTicklamp)
#include "tst_ticklamp.moc"
