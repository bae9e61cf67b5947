// The fold-out container: heights tick by tick, the room it asks of its
// host, its start states and stored properties, in twips.
#include "controls/Foldrail/AnfitrionPlegables.h"
#include "tests/controls/BancoRaton.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Foldbox/Foldbox.h"
#include "controls/Foldrail/Foldrail.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/LED/diodoLED.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// A host that records every call for room.
class Anfitrion : public QWidget, public AnfitrionPlegables
{
public:
    // The name Foldrail1 lets a box whose nombrePadre is Foldrail1 find this widget as its host.
    Anfitrion() { setObjectName(QStringLiteral("Foldrail1")); }
    // Each request is logged as (room, order) and always granted, so tests can check how often the
    // box asks and with what values.
    bool dejaEspacio(qint16 espacio, qint16 indice) override
    {
        llamadas << QPoint(espacio, indice);
        return true;
    }
    QList<QPoint> llamadas;
};

// A box of 3255 twips, second in its host's stack, loaded at run time.
struct Caja
{
    explicit Caja(int estadoInicial = Foldbox::noDeplegado, const QString& padre = QStringLiteral("Foldrail1"))
    {
        // The box is a child of anfitrion, which deletes it, so caja is not freed here.
        caja = new Foldbox(&anfitrion, &servicios);
        caja->setWidthTwips(3050);
        // The load sets the height, order 2 and the start state; a box loaded at run time starts
        // its timer.
        caja->cargaPropiedades(BolsaPropiedades(QJsonObject{{"altoDeplegable", 3255},
                                                            {"orden", 2},
                                                            {"estadoInicial", estadoInicial},
                                                            {"nombrePadre", padre},
                                                            {"Caption", "DEBUGER"}}));
    }
    void click()
    {
        // The mouse acts on the caption button, which is the box's click target; (10, 8) is a
        // point inside it.
        BancoRaton raton(servicios, *caja->botonTitulo());
        raton.click(QPoint(10, 8));
    }
    // Ticks until the animation stops; the heights (box, inner frame) after each.
    QList<QPoint> anima()
    {
        QList<QPoint> pasos;
        // The 100-tick cap stops a box that never finishes from hanging the test.
        for (int k = 0; k < 100 && caja->animando(); ++k) {
            caja->tick();
            pasos << QPoint(caja->heightTwips(), caja->altoMarco());
        }
        return pasos;
    }

    ServiciosSimulados servicios;
    Anfitrion anfitrion;
    Foldbox* caja;
};

QList<QPoint> desplegando()
{
    QList<QPoint> p;
    // Unfolding: the box is already at 3255, and the frame grows 400 twips a tick from 120, capped
    // at 3060, which is 3255 less 195.
    for (int marco : {520, 920, 1320, 1720, 2120, 2520, 2920, 3060})
        p << QPoint(3255, marco);
    return p;
}

QList<QPoint> plegando()
{
    QList<QPoint> p;
    // Folding: the box shrinks 400 a tick from 3255 with the frame 195 below it, until the last
    // step lands on the folded 375 and 120.
    for (int alto : {2855, 2455, 2055, 1655, 1255, 855, 455})
        p << QPoint(alto, alto - 195);
    p << QPoint(375, 120);
    return p;
}

} // namespace

class TstFoldbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void despliegue()
    {
        Caja c;
        // A box loaded folded is 375 high with a 120 frame, and at run time its timer is running.
        QCOMPARE(c.caja->heightTwips(), 375);
        QCOMPARE(c.caja->altoMarco(), 120);
        QVERIFY(c.caja->temporizadorActivo());
        c.click();
        // Full height at once, and the boxes below move before the frame grows.
        QCOMPARE(c.caja->heightTwips(), 3255);
        QCOMPARE(c.caja->altoMarco(), 120);
        // The host is asked for 2880, the unfolded 3255 less the folded 375, together with the
        // box's order 2.
        QCOMPARE(c.anfitrion.llamadas, (QList<QPoint>{{2880, 2}}));
        QVERIFY(c.caja->botonTitulo()->Presionado());
        QVERIFY(c.caja->desplegado());
        QVERIFY(!c.caja->flechaArriba());
        // The arrow and the lamp change only when the unfolding finishes.
        QVERIFY(!c.caja->lampara()->encendido());
        QCOMPARE(c.anima(), desplegando());
        QVERIFY(c.caja->flechaArriba());
        QVERIFY(c.caja->lampara()->encendido());
        QCOMPARE(c.anfitrion.llamadas.size(), 1);
    }

    void pliegue()
    {
        Caja c(Foldbox::deplegado);
        QCOMPARE(c.caja->heightTwips(), 3255);
        QCOMPARE(c.caja->altoMarco(), 3060);
        c.click();
        QVERIFY(!c.caja->botonTitulo()->Presionado());
        QVERIFY(!c.caja->desplegado());
        // Unlike unfolding, folding asks nothing at the start.
        QVERIFY(c.anfitrion.llamadas.isEmpty());
        QCOMPARE(c.anima(), plegando());
        // Only the end of the folding gives the room back.
        QCOMPARE(c.anfitrion.llamadas, (QList<QPoint>{{-2880, 2}}));
        QVERIFY(!c.caja->flechaArriba());
        QVERIFY(!c.caja->lampara()->encendido());
    }

    void temporizadorMueve()
    {
        // The box's own 20 ms timer drives the same steps.
        Caja c;
        c.click();
        // Only direct children are searched, so timers inside child controls are not counted.
        QList<Temporizador*> relojes = c.caja->findChildren<Temporizador*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(relojes.size(), 1);
        QCOMPARE(relojes[0]->intervalo(), 20);
        relojes[0]->tick();
        // One tick of the box's own timer does the same as tick(): the frame goes from 120 to 520.
        QCOMPARE(c.caja->altoMarco(), 520);
    }

    void segundoClickAlDesplegar()
    {
        // Reversed half way: folding in starts from the full height and the
        // host hears once at the end, so the boxes below return.
        Caja c;
        c.click();
        c.caja->tick();
        c.caja->tick();
        c.caja->tick();
        // After three ticks the frame is 120 + 3 × 400 = 1320.
        QCOMPARE(c.caja->altoMarco(), 1320);
        c.click();
        // The reversed fold runs the whole folding list, starting again from 3255.
        QCOMPARE(c.anima(), plegando());
        QCOMPARE(c.anfitrion.llamadas, (QList<QPoint>{{2880, 2}, {-2880, 2}}));
    }

    void clickAlPlegarPideEspacioUnaVez()
    {
        Caja c;
        c.click();
        c.anima();
        c.click();
        c.caja->tick();
        c.caja->tick();
        c.caja->tick();
        // Three folding ticks give 3255 − 3 × 400 = 2055.
        QCOMPARE(c.caja->heightTwips(), 2055);
        c.click();
        // The room is still held: nothing more is asked.
        QCOMPARE(c.anfitrion.llamadas, (QList<QPoint>{{2880, 2}}));
        // The box jumps back to full height. The frame resumes from 2055 − 195 = 1860 and grows by
        // 400, reaching 3060, and one more tick stays at 3060 before the animation stops.
        QCOMPARE(c.caja->heightTwips(), 3255);
        QCOMPARE(c.anima(), (QList<QPoint>{{3255, 2260}, {3255, 2660}, {3255, 3060}, {3255, 3060}}));
        c.click();
        c.anima();
        // Folding after that gives the room back exactly once.
        QCOMPARE(c.anfitrion.llamadas, (QList<QPoint>{{2880, 2}, {-2880, 2}}));
    }

    void sinAnfitrion_data()
    {
        QTest::addColumn<QString>("padre");
        // A parent name that matches nothing, or an empty name, leaves the box without a host: it
        // animates the same way but asks nobody for room.
        QTest::addRow("no such name") << "Foldrail9";
        QTest::addRow("empty name") << "";
    }
    void sinAnfitrion()
    {
        QFETCH(QString, padre);
        Caja c(Foldbox::noDeplegado, padre);
        c.click();
        QCOMPARE(c.anima(), desplegando());
        c.click();
        QCOMPARE(c.anima(), plegando());
        QVERIFY(c.anfitrion.llamadas.isEmpty());
    }

    void anfitrionSinInterfaz()
    {
        // The named ancestor offers no room: it is skipped.
        ServiciosSimulados servicios;
        QWidget ventana;
        ventana.setObjectName(QStringLiteral("Foldrail1"));
        // The box is a child of a plain QWidget named Foldrail1 that does not implement
        // AnfitrionPlegables.
        auto* caja = new Foldbox(&ventana, &servicios);
        caja->setNombrePadre(QStringLiteral("Foldrail1"));
        caja->cargaPropiedades(BolsaPropiedades(QJsonObject{{"estadoInicial", 1}, {"nombrePadre", "Foldrail1"}}));
        BancoRaton(servicios, *caja->botonTitulo()).click(QPoint(10, 8));
        // 4050 is the height a box takes when its bag gives no altoDeplegable, as the empty bag
        // row of propiedades shows.
        QCOMPARE(caja->heightTwips(), 4050);
    }

    void estadoInicial_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("desplegada");
        // Only 1 folds; 0 and any other value unfold.
        QTest::addRow("folded") << 1 << false;
        QTest::addRow("unfolded") << 0 << true;
        QTest::addRow("any other value unfolds") << 7 << true;
    }
    void estadoInicial()
    {
        QFETCH(int, estado);
        QFETCH(bool, desplegada);
        Caja c(estado);
        QCOMPARE(c.caja->heightTwips(), desplegada ? 3255 : 375);
        QCOMPARE(c.caja->altoMarco(), desplegada ? 3060 : 120);
        QCOMPARE(c.caja->desplegado(), desplegada);
        QCOMPARE(c.caja->flechaArriba(), desplegada);
        QCOMPARE(c.caja->lampara()->encendido(), desplegada);
        QCOMPARE(c.caja->botonTitulo()->Presionado(), desplegada);
        // Starting unfolded asks the host for nothing.
        QVERIFY(c.anfitrion.llamadas.isEmpty());
    }

    void enDiseno()
    {
        // At design time the timer stays off and the frame follows the height.
        ServiciosSimulados servicios;
        Foldbox caja(nullptr, &servicios);
        // Design mode is set before the load, so the load sees it.
        caja.setModoUsuario(false);
        caja.cargaPropiedades(BolsaPropiedades(QJsonObject{{"altoDeplegable", 2000}, {"estadoInicial", 1}}));
        QVERIFY(!caja.temporizadorActivo());
        QCOMPARE(caja.heightTwips(), 2000);
        // The frame is the height less 195: 2000 gives 1805.
        QCOMPARE(caja.altoMarco(), 1805);
        caja.setHeightTwips(300);
        // The box does not go below 375 twips, and at that height the frame is 120.
        QCOMPARE(caja.heightTwips(), 375);
        QCOMPARE(caja.altoMarco(), 120);
    }

    void altoDeplegable_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("guardado");
        // Values under 150, negatives included, are stored as 150.
        QTest::addRow("below the least") << 100 << 150;
        QTest::addRow("least") << 150 << 150;
        QTest::addRow("negative") << -5 << 150;
        QTest::addRow("plain") << 3615 << 3615;
    }
    void altoDeplegable()
    {
        QFETCH(int, valor);
        QFETCH(int, guardado);
        Caja c;
        QSignalSpy avisos(c.caja, &Foldbox::propiedadCambiada);
        c.caja->setAltoDeplegable(qint16(valor));
        QCOMPARE(int(c.caja->altoDeplegable()), guardado);
        // Although the box starts folded at 375, the test expects its height to take the new
        // value.
        QCOMPARE(c.caja->heightTwips(), guardado);
        // Each set sends exactly one notice, named altoDeplegable.
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("altoDeplegable"));
    }

    void propiedades_data()
    {
        QTest::addColumn<QJsonObject>("guardado");
        QTest::addColumn<int>("alto");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QJsonObject>("escrito");
        // An empty bag gives height 4050 and caption Foldbox and writes nothing back, so both
        // values are defaults.
        QTest::addRow("empty bag") << QJsonObject{} << 4050 << "Foldbox" << QJsonObject{};
        // 150 is not the default, so it is written back, with the key spelled altoDeplegable
        // whatever spelling it was read under.
        QTest::addRow("least height survives") << QJsonObject{{"altodeplegable", 150}} << 150 << "Foldbox"
                                               << QJsonObject{{"altoDeplegable", 150}};
        QTest::addRow("main window box")
            << QJsonObject{{"ALTODEPLEGABLE", 3615}, {"caption", "Visor de la traza"}, {"orden", 1}, {"estadoInicial", 1}, {"nombrePadre", "Foldrail1"}}
            << 3615 << "Visor de la traza"
            << QJsonObject{{"altoDeplegable", 3615}, {"Caption", "Visor de la traza"}, {"estadoInicial", 1}, {"orden", 1}, {"nombrePadre", "Foldrail1"}};
    }
    void propiedades()
    {
        QFETCH(QJsonObject, guardado);
        QFETCH(int, alto);
        QFETCH(QString, caption);
        QFETCH(QJsonObject, escrito);
        ServiciosSimulados servicios;
        Foldbox caja(nullptr, &servicios);
        caja.cargaPropiedades(BolsaPropiedades(guardado));
        QCOMPARE(int(caja.altoDeplegable()), alto);
        QCOMPARE(caja.Caption(), caption);
        BolsaPropiedades bolsa;
        caja.escribePropiedades(bolsa);
        QCOMPARE(bolsa.json(), escrito);
        // What was written reads back the same.
        Foldbox otra(nullptr, &servicios);
        otra.cargaPropiedades(bolsa);
        QCOMPARE(int(otra.altoDeplegable()), alto);
    }

    void enElRiel()
    {
        // The main window's rail with its four boxes, the first and the
        // fourth folded; unfolding the first moves the other three down.
        ServiciosSimulados servicios;
        Foldrail riel(nullptr, &servicios);
        riel.setObjectName(QStringLiteral("Foldrail1"));
        riel.setGeometriaTwips(0, 0, 3050, 5105);
        const int altos[] = {3615, 3255, 2250, 2000};
        // Each top is the previous top plus that box's current height: the folded first box is 375
        // high, the second 3255 and the third 2250.
        const int tops[] = {0, 375, 3630, 5880};
        QList<Foldbox*> cajas;
        for (int k = 0; k < 4; ++k) {
            auto* caja = new Foldbox(&riel, &servicios);
            caja->setObjectName(QStringLiteral("Foldbox%1").arg(k + 1));
            caja->setTopTwips(tops[k]);
            caja->cargaPropiedades(BolsaPropiedades(QJsonObject{{"altoDeplegable", altos[k]},
                                                                {"orden", k + 1},
                                                                {"estadoInicial", k == 0 || k == 3 ? 1 : 0},
                                                                {"nombrePadre", "Foldrail1"}}));
            cajas << caja;
        }
        // The rail's scroll range is loaded as 6255, which is the fourth top, 5880, plus its
        // folded 375.
        riel.cargaPropiedades(BolsaPropiedades(QJsonObject{{"amplitudScroll", 6255}}));
        auto topes = [&] {
            QList<int> t;
            for (Foldbox* c : cajas)
                t << c->topTwips();
            return t;
        };
        BancoRaton(servicios, *cajas[0]->botonTitulo()).click(QPoint(10, 8));
        // Unfolding the first box adds 3615 − 375 = 3240 to every later top and to the scroll
        // range: 375 becomes 3615, 3630 becomes 6870, 5880 becomes 9120 and 6255 becomes 9495.
        QCOMPARE(topes(), (QList<int>{0, 3615, 6870, 9120}));
        QCOMPARE(riel.amplitudScroll(), 9495);
        while (cajas[0]->animando())
            cajas[0]->tick();
        BancoRaton(servicios, *cajas[0]->botonTitulo()).click(QPoint(10, 8));
        while (cajas[0]->animando())
            cajas[0]->tick();
        // After folding back, the tops and the scroll range return to their starting values.
        QCOMPARE(topes(), (QList<int>{0, 375, 3630, 5880}));
        QCOMPARE(riel.amplitudScroll(), 6255);
        // Every box is expected at left −20 twips.
        for (Foldbox* c : cajas)
            QCOMPARE(c->leftTwips(), -20);
    }
};

QTEST_MAIN(TstFoldbox)
#include "tst_foldbox.moc"
