// The two-state lamp: pictures by colour depth, its state, background and events.
#include "tests/controls/BancoRaton.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/LED/DibujosLED.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "controls/LED/diodoLED.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QList<int> visibles(const diodoLED& lampara)
{
    QList<int> lista;
    for (int i = 0; i < 4; ++i) {
        if (lampara.imagenVisible(i))
            lista << i;
    }
    return lista;
}

} // namespace

class TstLED : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pocosColores_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("planos");
        QTest::addColumn<bool>("pocos");
        QTest::addColumn<QList<int>>("alCrear");
        // By these rows, 16 or 32 bits count as many colours, 8 or 15 bits as few, and 8 bits with
        // 256 planes as many.
        QTest::addRow("16 bits: many") << 16 << 1 << false << QList<int>{DibujosLED::apagado256};
        QTest::addRow("8 bits: few") << 8 << 1 << true << QList<int>{DibujosLED::apagado16};
        QTest::addRow("15 bits: few") << 15 << 1 << true << QList<int>{DibujosLED::apagado16};
        QTest::addRow("32 bits: many") << 32 << 1 << false << QList<int>{DibujosLED::apagado256};
        QTest::addRow("8 bits, 256 planes: many") << 8 << 256 << false << QList<int>{DibujosLED::apagado256};
    }
    void pocosColores()
    {
        QFETCH(int, bits);
        QFETCH(int, planos);
        QFETCH(bool, pocos);
        QFETCH(QList<int>, alCrear);
        ServiciosSimulados servicios;
        servicios.fijaProfundidad(bits, planos);
        diodoLED lampara(nullptr, &servicios);
        QCOMPARE(lampara.pocosColores(), pocos);
        QCOMPARE(visibles(lampara), alCrear);
        // A lamp starts unlit, showing the unlit picture of the set its colour depth chose.
        QVERIFY(!lampara.encendido());
    }

    void encendido_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("apagada");
        QTest::addColumn<int>("encendida");
        QTest::addRow("256-colour set") << 16 << int(DibujosLED::apagado256) << int(DibujosLED::encendido256);
        QTest::addRow("16-colour set") << 8 << int(DibujosLED::apagado16) << int(DibujosLED::encendido16);
    }
    void encendido()
    {
        QFETCH(int, bits);
        QFETCH(int, apagada);
        QFETCH(int, encendida);
        ServiciosSimulados servicios;
        servicios.fijaProfundidad(bits);
        diodoLED lampara(nullptr, &servicios);
        lampara.setEncendido(true);
        // Lighting it a second time leaves exactly one picture showing.
        lampara.setEncendido(true);
        QCOMPARE(visibles(lampara), QList<int>{encendida});
        // On reads back as -1, all sixteen bits set.
        QCOMPARE(lampara.encendido16(), qint16(-1));
        // The state can also be read by name through Qt's property system.
        QVERIFY(lampara.property("encendido").toBool());
        lampara.setEncendido(false);
        QCOMPARE(visibles(lampara), QList<int>{apagada});
        // Only all ones lights it; another value is kept as given.
        lampara.setEncendido16(1);
        QCOMPARE(lampara.encendido16(), qint16(1));
        QCOMPARE(visibles(lampara), QList<int>{apagada});
    }

    void otroJuegoNoSeToca()
    {
        // The depth is read again at each change; the set chosen at creation is left alone.
        ServiciosSimulados servicios;
        diodoLED lampara(nullptr, &servicios);
        servicios.fijaProfundidad(8);
        // The depth changes to 8 bits only after creation, so the lit 16-colour picture is shown
        // while the unlit 256-colour picture from creation stays visible too.
        lampara.setEncendido(true);
        QCOMPARE(visibles(lampara), QList<int>({DibujosLED::encendido16, DibujosLED::apagado256}));
    }

    void tamanioFijo()
    {
        ServiciosSimulados servicios;
        diodoLED lampara(nullptr, &servicios);
        // The lamp keeps 16 by 16 pixels, which is 240 twips, whatever size is asked for in twips
        // or in pixels.
        lampara.setTamanioTwips(255, 255);
        QCOMPARE(lampara.size(), QSize(16, 16));
        QCOMPARE(lampara.anchoTwips(), 240.0);
        lampara.resize(40, 30);
        QCOMPARE(lampara.altoTwips(), 240.0);
    }

    void imagenes_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addRow("256-colour set") << 16;
        QTest::addRow("16-colour set") << 8;
    }
    void imagenes()
    {
        QFETCH(int, bits);
        ServiciosSimulados servicios;
        servicios.fijaProfundidad(bits);
        diodoLED lampara(nullptr, &servicios);
        const QColor cara = lampara.colorWindows(ColorWindows::caraBoton);

        const QImage apagada = lampara.grab().toImage();
        // The corners are transparent, so they show the background, which is the button face
        // colour by default.
        QCOMPARE(apagada.pixel(0, 0), cara.rgb()); // transparent corner
        const QColor centroApagado = apagada.pixelColor(9, 9);
        // The dark centre is bluish and dim; the lit centre below is bright in green and blue.
        QVERIFY2(centroApagado.blue() > centroApagado.red() + 40 && centroApagado.value() < 180,
                 qPrintable(centroApagado.name()));

        lampara.setEncendido(true);
        const QImage encendida = lampara.grab().toImage();
        QCOMPARE(encendida.pixel(0, 0), cara.rgb());
        const QColor centroEncendido = encendida.pixelColor(8, 8);
        QVERIFY2(centroEncendido.green() > 200 && centroEncendido.blue() > 200, qPrintable(centroEncendido.name()));

        // The colour is in 0x00BBGGRR order, so C0 is the blue byte and the corner turns 255, 255,
        // 192.
        lampara.cambiarColor(0x00C0FFFF);
        QCOMPARE(lampara.grab().toImage().pixel(0, 0), QColor(255, 255, 192).rgb());
        lampara.quitacolor();
        // quitacolor puts the background back to the button face colour, both as a value and on
        // screen.
        QCOMPARE(lampara.colorFondo(), ColorWindows::caraBoton);
        QCOMPARE(lampara.grab().toImage().pixel(0, 0), cara.rgb());
    }

    void eventos()
    {
        ServiciosSimulados servicios;
        diodoLED lampara(nullptr, &servicios);
        BancoRaton raton(servicios, lampara);
        QSignalSpy clicks(&lampara, &diodoLED::Click);
        QSignalSpy movimientos(&lampara, &diodoLED::MouseMove);
        raton.mueve({8, 8}); // over the picture
        // Moving over the picture raises no MouseMove; only the transparent corner, where the
        // surface shows, raises one.
        QCOMPARE(movimientos.count(), 0);
        raton.mueve({0, 0}); // a transparent corner shows the surface
        QCOMPARE(movimientos.count(), 1);
        raton.click({8, 8});
        QCOMPARE(clicks.count(), 1);
        raton.click({0, 0});
        // A click counts both over the picture and over the transparent corner.
        QCOMPARE(clicks.count(), 2);
        raton.dobleClick({8, 8});
        // A double click adds a single Click.
        QCOMPARE(clicks.count(), 3);
        raton.pulsa({8, 8});
        raton.suelta({30, 8}); // released away
        // A press released outside the lamp gives no Click, and neither does the right button.
        QCOMPARE(clicks.count(), 3);
        raton.click({8, 8}, Qt::RightButton);
        QCOMPARE(clicks.count(), 3);
        // Setting the state raises nothing.
        lampara.setEncendido(true);
        QCOMPARE(clicks.count(), 3);
    }
};

QTEST_MAIN(TstLED)
#include "tst_led.moc"
