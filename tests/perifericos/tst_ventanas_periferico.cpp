// The peripheral programs' windows over their models, and the edition chooser.
#include "tests/controls/BancoRaton.h"
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/ventanas/ElejirVescora.h"
#include "peripherals/keyvex/ModeloKeyvex.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "platform/RegistroTitulos.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "peripherals/keyvex/VentanaKeyvex.h"
#include "peripherals/lampex/VentanaLampex.h"
#include "controls/LED/diodoLED.h"
#include "controls/Ticklamp/option32.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/// A left click in the middle of a control, the pointer placed there first.
void clic(ServiciosSimulados& servicios, QWidget& control)
{
    // The point is in the control's own coordinates, so the centre of rect() is its middle
    // wherever the control sits in the window.
    BancoRaton(servicios, control).click(control.rect().center());
}

// Answers every edition question at once with "Vescora", with no window shown, so a client can be
// built in a test without a chooser.
class ElectorNulo : public ElectorEdicion
{
public:
    std::optional<QString> elige() override { return QStringLiteral("Vescora"); }
};

/// A link client that never links: the windows only read its caption.
struct ClienteSuelto {
    // Fields are built in declaration order. The folder exists before the register takes its path,
    // and the register, dialogs and chooser exist before the client is given them. Reordering the
    // fields would hand the client unbuilt objects.
    explicit ClienteSuelto(PuertoPeriferico& puerto, const QString& titulo)
        : registro(dir.path())
        , cliente({titulo}, registro, dialogos, elector, puerto)
    {
    }
    QTemporaryDir dir;
    RegistroTitulos registro;
    DialogosSimulados dialogos;
    ElectorNulo elector;
    ClientePeriferico cliente;
};

} // namespace

class TstVentanasPeriferico : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lampexSigueAlModelo()
    {
        ServiciosSimulados servicios;
        ModeloLampex modelo;
        ClienteSuelto c(modelo, QStringLiteral("Lampex"));
        VentanaLampex ventana(modelo, c.cliente, &servicios);
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Lampex"));
        for (int i = 0; i < 8; ++i)
            QVERIFY(!ventana.lampara(i)->encendido());

        // 3Fh is 0011 1111 in binary, so bits 0 to 5 are set. The loop below expects lamps 0 to 5
        // lit and lamps 6 and 7 dark.
        QString trama = QStringLiteral("Lampex·$·3Fh");
        c.cliente.procesaTrama(trama);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(ventana.lampara(i)->encendido(), i < 6);
        QVERIFY(ventana.lampara(7)->x() < ventana.lampara(0)->x()); // bit 7 at the left

        // The reset has to clear both the window's lamps and the model's bits, and the button
        // keeps its caption afterwards.
        clic(servicios, *ventana.botonReset());
        for (int i = 0; i < 8; ++i) {
            QVERIFY(!ventana.lampara(i)->encendido());
            QVERIFY(!modelo.encendido(i));
        }
        QCOMPARE(ventana.botonReset()->caption(), QStringLiteral("RESET"));
    }

    void keyvexBotonesPorColumna()
    {
        ServiciosSimulados servicios;
        ModeloKeyvex modelo;
        // Bits are set in the model before the window exists, so the checks below show that the
        // window takes its first state from the model.
        for (int i = 0; i < 8; ++i)
            modelo.pulsaCero(i);
        ClienteSuelto c(modelo, QStringLiteral("Keyvex"));
        VentanaKeyvex ventana(modelo, c.cliente, &servicios);
        for (int i = 0; i < 8; ++i) {
            QVERIFY(ventana.botonCero(i)->Presionado());
            QVERIFY(!ventana.botonUno(i)->Presionado());
            QCOMPARE(ventana.botonUno(i)->Tipo(), qint32(Rimlight::valorfijo));
            QCOMPARE(ventana.botonUno(i)->caption(), QStringLiteral("1"));
            QCOMPARE(ventana.botonCero(i)->caption(), QStringLiteral("0"));
        }

        // Setting bit 7 and then bit 0 gives 0x80 | 0x01 = 0x81 on the port.
        clic(servicios, *ventana.botonUno(7));
        clic(servicios, *ventana.botonUno(0));
        QCOMPARE(int(modelo.leePuerto()), 0x81);
        QVERIFY(ventana.botonUno(7)->Presionado());
        QVERIFY(!ventana.botonCero(7)->Presionado());

        // The 1 and 0 buttons of a column act as a pair of choices, not as toggles. A second click
        // on the pressed one leaves the bit as it was.
        clic(servicios, *ventana.botonUno(0)); // already pressed: stays
        QVERIFY(ventana.botonUno(0)->Presionado());
        QVERIFY(!ventana.botonCero(0)->Presionado());
        QCOMPARE(int(modelo.leePuerto()), 0x81);

        // Pressing 0 clears only bit 0, so 0x81 becomes 0x80 and bit 7 stays set.
        clic(servicios, *ventana.botonCero(0));
        QVERIFY(ventana.botonCero(0)->Presionado());
        QVERIFY(!ventana.botonUno(0)->Presionado());
        QCOMPARE(int(modelo.leePuerto()), 0x80);

        // A write frame changes no button.
        QString trama = QStringLiteral("Keyvex·$·FFh");
        // The port still reads 0x80 afterwards, so the written 0xFF is not what the buttons show.
        // Column 1 keeps its 0 pressed.
        c.cliente.procesaTrama(trama);
        QCOMPARE(int(modelo.leePuerto()), 0x80);
        QVERIFY(ventana.botonCero(1)->Presionado());
    }

    // Each letter of "acciones" is one step: O and V click an option, A accepts, C cancels, and X
    // closes the window. For example, "OVA" picks Orvane, returns to Vescora and accepts, which
    // yields "Vescora".
    void elector_data()
    {
        QTest::addColumn<QString>("acciones");
        QTest::addColumn<QString>("resultado"); // "-" for cancel
        QTest::addRow("accept without touching") << QStringLiteral("A") << QStringLiteral("Vescora");
        QTest::addRow("second edition") << QStringLiteral("OA") << QStringLiteral("Vescora Orvane");
        QTest::addRow("second, then first") << QStringLiteral("OVA") << QStringLiteral("Vescora");
        // Closing the window keeps the option chosen so far, unlike cancel, which yields no
        // edition.
        QTest::addRow("second, then close") << QStringLiteral("OX") << QStringLiteral("Vescora Orvane");
        QTest::addRow("cancel") << QStringLiteral("OC") << QStringLiteral("-");
    }
    void elector()
    {
        QFETCH(QString, acciones);
        QFETCH(QString, resultado);
        ServiciosSimulados servicios;
        ElejirVescora elector(&servicios);
        QCOMPARE(elector.windowTitle(), QStringLiteral("Atención"));
        QCOMPARE(elector.opcionVescora()->caption(), QStringLiteral("Vescora"));
        QCOMPARE(elector.opcionOrvane()->caption(), QStringLiteral("Vescora Orvane"));
        bool sigueAbierta = false;
        // The timer fires only once an event loop runs, and the first one is inside elige(). The
        // clicks therefore reach the chooser while it is open.
        QTimer::singleShot(0, &elector, [&] {
            QVERIFY(elector.opcionVescora()->valor());
            QVERIFY(!elector.opcionOrvane()->valor());
            for (const QChar a : acciones) {
                if (a == u'O')
                    clic(servicios, *elector.opcionOrvane());
                else if (a == u'V')
                    clic(servicios, *elector.opcionVescora());
                else if (a == u'A')
                    clic(servicios, *elector.botonAceptar());
                else if (a == u'C')
                    clic(servicios, *elector.botonCancelar());
                else if (a == u'X')
                    elector.close();
                // The two items stay exclusive.
                QVERIFY(elector.opcionVescora()->valor() != elector.opcionOrvane()->valor());
            }
            // Every row ends with A, C or X. If the chooser is still visible here, done(0) lets
            // elige() return, and the check after it fails instead of the test hanging.
            sigueAbierta = elector.isVisible();
            if (sigueAbierta)
                elector.done(0); // never leave the test waiting
        });
        const std::optional<QString> elegida = elector.elige();
        QVERIFY(!sigueAbierta);
        // "-" stands for an empty optional, the result of a cancel.
        if (resultado == QLatin1String("-"))
            QVERIFY(!elegida);
        else
            QCOMPARE(elegida, std::optional<QString>(resultado));
    }
};

QTEST_MAIN(TstVentanasPeriferico)
#include "tst_ventanas_periferico.moc"
