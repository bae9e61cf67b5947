// The about box: its texts, the credits' scrolling and their loop, and
// closing.
#include "panel/AcercaDe.h"
#include "tests/controls/BancoRaton.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/ControlBase/Twips.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

class TstAcercaDe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each expected string is searched among the texts of all the box's labels, so the check does
    // not depend on which label holds it or in what order the labels are found.
    void textos()
    {
        AcercaDe caja(false);
        QCOMPARE(caja.windowTitle(), QString("Acerca de Vescora"));
        QStringList etiquetas;
        for (const QLabel* l : caja.findChildren<QLabel*>())
            etiquetas << l->text();
        for (const char* t : {"Componente de la familia Vescora", "Incluye:", "Editor Ensamblador", "Versión 2.0",
                              "Última Revisión:", "Agosto 99"})
            QVERIFY2(etiquetas.contains(QString::fromUtf8(t)), t);
        // The credits' lines are separated by "\r\n", and they begin with the name and version.
        QVERIFY(AcercaDe::creditos().startsWith("Vescora\r\nVersión 1.4\r\n"));
        QCOMPARE(caja.botonAceptar()->caption(), QString("Aceptar"));
    }

    // Each tick raises the text by 10 twips from 1200, and the label's y follows in pixels while x
    // stays 0. After the first tick it is at 1190, and 1869 more take it to 1190 − 18690 = −17500.
    // The tick after that puts it back at 1200 instead of −17510, and scrolling goes on from
    // there.
    void desplazamiento()
    {
        AcercaDe caja(false);
        QVERIFY(caja.timer1()->activo());
        QCOMPARE(caja.timer1()->intervalo(), 35);
        QCOMPARE(caja.arribaTexto(), 1200);
        caja.timer1()->tick();
        QCOMPARE(caja.arribaTexto(), 1190);
        QCOMPARE(caja.text1()->y(), Twips::aPixeles(1190));
        QCOMPARE(caja.text1()->x(), 0);
        for (int i = 1; i < 1870; ++i)
            caja.timer1()->tick();
        QCOMPARE(caja.arribaTexto(), -17500); // not yet past the limit
        caja.timer1()->tick();
        QCOMPARE(caja.arribaTexto(), 1200);
        QCOMPARE(caja.text1()->y(), Twips::aPixeles(1200));
        caja.timer1()->tick();
        QCOMPARE(caja.arribaTexto(), 1190);
    }

    // A box dropped after 50 ticks does not pass its position on: each new box starts at 1200.
    void cadaAperturaEmpiezaAbajo()
    {
        {
            AcercaDe caja(false);
            for (int i = 0; i < 50; ++i)
                caja.tick();
        }
        AcercaDe otra(false);
        QCOMPARE(otra.arribaTexto(), 1200);
    }

    // The click is queued with a zero timer so that it runs inside the event loop of exec().
    // exec() must then return Accepted.
    void aceptarCierra()
    {
        ServiciosSimulados servicios;
        AcercaDe caja(false, nullptr, &servicios);
        QTimer::singleShot(0, &caja, [&] {
            BancoRaton(servicios, *caja.botonAceptar()).click(caja.botonAceptar()->rect().center());
        });
        QCOMPARE(caja.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TstAcercaDe)
#include "tst_acerca_de.moc"
