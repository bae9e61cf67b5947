// The scrolling host of fold-out containers: drag-scrolling, making and
// closing room, the track and thumb, in twips.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Foldrail/ControlApilado.h"
#include "controls/Foldrail/Foldrail.h"
#include "controls/Foldstack/Foldstack.h"
#include "controls/Foldstack/GeometriaPlegable.h"
#include "controls/ControlBase/Twips.h"

#include <QApplication>
#include <QJsonObject>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

// A stacked control standing in for a fold-out container.
class Caja : public QWidget, public GeometriaPlegable, public ControlApilado
{
public:
    Caja(QWidget* padre, qint16 orden, int top, int alto)
        : QWidget(padre)
        , GeometriaPlegable(this)
        , posicion(orden)
    {
        setGeometriaTwips(0, top, 3050, alto);
    }
    qint16 orden() const override { return posicion; }

private:
    qint16 posicion;
};

// The main window's rail: 5105 high, four boxes whose bottom is at 6255.
struct Riel
{
    Riel()
    {
        riel.setGeometriaTwips(0, 0, 3050, 5105);
        cajas = {new Caja(&riel, 1, 0, 375), new Caja(&riel, 2, 375, 3255), new Caja(&riel, 3, 3630, 2250),
                 new Caja(&riel, 4, 5880, 375)};
        riel.cargaPropiedades(BolsaPropiedades(QJsonObject{{"amplitudScroll", 6255}}));
    }
    QList<int> tops() const
    {
        QList<int> t;
        for (Caja* c : cajas)
            t << c->topTwips();
        return t;
    }
    // A drag with the left button from y0 to y1 (twips).
    void arrastra(int y0, int y1)
    {
        riel.mover(0, 100, qint16(y0));
        riel.mover(1, 100, qint16(y1));
    }

    Foldrail riel;
    QList<Caja*> cajas;
};

} // namespace

class TstFoldrail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrastre_data()
    {
        QTest::addColumn<QList<int>>("movimientos"); // pairs: from, to
        QTest::addColumn<int>("scroll");
        QTest::addRow("up stops at the bottom") << QList<int>{3000, 1000} << -1150;
        QTest::addRow("up and down again") << QList<int>{3000, 1000, 1000, 4000} << 0;
        QTest::addRow("a little up") << QList<int>{3000, 2400} << -600;
        QTest::addRow("down at the top") << QList<int>{1000, 1500} << 0;
        QTest::addRow("up in two steps") << QList<int>{3000, 2500, 2500, 2000} << -1000;
    }
    void arrastre()
    {
        QFETCH(QList<int>, movimientos);
        QFETCH(int, scroll);
        Riel r;
        for (int k = 0; k + 1 < movimientos.size(); k += 2)
            r.arrastra(movimientos[k], movimientos[k + 1]);
        QCOMPARE(r.riel.scroll(), scroll);
        QCOMPARE(r.tops(), (QList<int>{0 + scroll, 375 + scroll, 3630 + scroll, 5880 + scroll}));
        // The thumb: top -H * scroll / A, height H * H / A.
        QCOMPARE(r.riel.arribaBarra(), -5105.0 * scroll / 6255);
        QCOMPARE(r.riel.altoBarra(), 5105.0 * 5105 / 6255);
    }

    void sinBotonSoloRecuerda()
    {
        Riel r;
        r.riel.mover(0, 0, 2000);
        r.riel.mover(2, 0, 500);
        QCOMPARE(r.riel.scroll(), 0);
        QCOMPARE(r.riel.ultimaPosicion(), 500);
        QCOMPARE(r.tops(), (QList<int>{0, 375, 3630, 5880}));
    }

    // A drag starts where the button went down, wherever the pointer was
    // last seen moving: over a box, the track, or the rail itself.
    void arrastreDesdeLaPulsacion()
    {
        Riel r;
        r.riel.resize(r.riel.size()); // pixels follow the twips
        QWidget* sobre = r.cajas[1];
        r.riel.mover(0, 0, 4500); // last seen low on the rail
        const QPoint pulsacion(50, Twips::aPixeles(1500) - sobre->y());
        QTest::mousePress(sobre, Qt::LeftButton, {}, pulsacion);
        QTest::mouseMove(sobre, pulsacion - QPoint(0, 40));
        QCOMPARE(r.riel.scroll(), -600);
        QTest::mouseRelease(sobre, Qt::LeftButton, {}, pulsacion - QPoint(0, 40));
        QCOMPARE(r.tops(), (QList<int>{-600, 375 - 600, 3630 - 600, 5880 - 600}));
    }

    void rueda_data()
    {
        QTest::addColumn<QList<int>>("pasos"); // angle deltas, 120 a notch
        QTest::addColumn<bool>("corto");
        QTest::addColumn<int>("scroll");
        QTest::addRow("one notch down") << QList<int>{-120} << false << -Foldrail::pasoRueda;
        QTest::addRow("down stops at the bottom") << QList<int>{-120, -120, -120, -120} << false << -1150;
        QTest::addRow("down and up again") << QList<int>{-120, -120, 120} << false << -Foldrail::pasoRueda;
        QTest::addRow("up at the top") << QList<int>{120} << false << 0;
        QTest::addRow("a fine wheel step") << QList<int>{-24} << false << -75;
        QTest::addRow("contents that fit stay") << QList<int>{-120} << true << 0;
    }
    void rueda()
    {
        QFETCH(QList<int>, pasos);
        QFETCH(bool, corto);
        QFETCH(int, scroll);
        Riel r;
        if (corto)
            r.riel.setAmplitudScroll(4000);
        for (int paso : pasos) {
            // Turned over a box: the box leaves the wheel to the rail.
            QWidget* bajo = r.cajas[1];
            QWheelEvent rueda(QPointF(10, 10), bajo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, paso),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // As from the window system, so that it travels up to the rail
            // (sendEvent would mark it synthesized, and those stay put).
            QSpontaneKeyEvent::setSpontaneous(&rueda);
            qApp->notify(bajo, &rueda);
        }
        QCOMPARE(r.riel.scroll(), scroll);
        QCOMPARE(r.cajas[3]->topTwips(), 5880 + scroll);
        if (!corto)
            QCOMPARE(r.riel.arribaBarra(), -5105.0 * scroll / 6255);
    }

    void contenidoCorto()
    {
        // Contents that fit never move, and the drag is not remembered.
        Foldrail riel;
        riel.setGeometriaTwips(0, 0, 3050, 5105);
        auto* c = new Caja(&riel, 1, 0, 2000);
        riel.setAmplitudScroll(2000);
        riel.mover(0, 0, 3000);
        riel.mover(1, 0, 1000);
        QCOMPARE(riel.scroll(), 0);
        QCOMPARE(c->topTwips(), 0);
        QCOMPARE(riel.ultimaPosicion(), 3000);
    }

    void dejaEspacio()
    {
        // The first box unfolds to 3615 and folds in again.
        Riel r;
        QSignalSpy avisos(&r.riel, &Foldrail::propiedadCambiada);
        QVERIFY(r.riel.dejaEspacio(3240, 1));
        QCOMPARE(r.tops(), (QList<int>{0, 3615, 6870, 9120}));
        QCOMPARE(r.riel.amplitudScroll(), 9495);
        QCOMPARE(r.riel.altoBarra(), 5105.0 * 5105 / 9495);
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(), QStringLiteral("amplitudScroll"));
        QVERIFY(r.riel.dejaEspacio(-3240, 1));
        QCOMPARE(r.tops(), (QList<int>{0, 375, 3630, 5880}));
        QCOMPARE(r.riel.amplitudScroll(), 6255);
        QCOMPARE(r.riel.scroll(), 0);
    }

    void plegarAlFondo_data()
    {
        QTest::addColumn<int>("espacio");
        QTest::addColumn<int>("scroll");
        QTest::addRow("raised to the new bottom") << -3240 << -1150;
        QTest::addRow("contents fit again") << -4500 << 0;
    }
    void plegarAlFondo()
    {
        QFETCH(int, espacio);
        QFETCH(int, scroll);
        Riel r;
        r.riel.dejaEspacio(3240, 1);
        r.arrastra(6000, 0);
        QCOMPARE(r.riel.scroll(), 5105 - 9495);
        r.riel.dejaEspacio(qint16(espacio), 1);
        QCOMPARE(r.riel.scroll(), scroll);
        QCOMPARE(r.cajas[0]->topTwips(), scroll);
        QCOMPARE(r.cajas[1]->topTwips(), 3615 + espacio + scroll);
        QCOMPARE(r.riel.arribaBarra(), -5105.0 * scroll / (9495 + espacio));
    }

    void controlSinOrden()
    {
        // A contained control that is not a stacked one stays where it is.
        Riel r;
        auto* ajeno = new QWidget(&r.riel);
        ajeno->move(0, 40);
        QVERIFY(r.riel.dejaEspacio(1000, 0));
        QCOMPARE(ajeno->y(), 40);
        QCOMPARE(r.tops(), (QList<int>{1000, 1375, 4630, 6880}));
    }

    void desbordamiento()
    {
        Riel r;
        r.riel.setAmplitudScroll(std::numeric_limits<qint32>::max() - 10);
        QVERIFY(!r.riel.dejaEspacio(100, 0));
        QCOMPARE(r.tops(), (QList<int>{0, 375, 3630, 5880}));
        QCOMPARE(r.riel.amplitudScroll(), std::numeric_limits<qint32>::max() - 10);
    }

    void mostrarBarra()
    {
        Riel r;
        QCOMPARE(r.cajas[2]->leftTwips(), -20);
        QCOMPARE(r.riel.rectPista(), QRectF(2990, 0, 60, 5105));
        r.riel.setMostrarBarra(false);
        for (Caja* c : r.cajas)
            QCOMPARE(c->leftTwips(), 0);
        r.riel.setMostrarBarra(true);
        QCOMPARE(r.cajas[3]->leftTwips(), -20);
    }

    void redimension()
    {
        Riel r;
        r.riel.setWidthTwips(4000);
        for (Caja* c : r.cajas)
            QCOMPARE(c->widthTwips(), 4000);
        QCOMPARE(r.riel.rectPista(), QRectF(3940, 0, 60, 5105));
    }

    void dentroDeFoldstack()
    {
        // The main window's stack: the rail takes its twips exactly from the
        // titled container, and then scrolls to 5105 - 6255.
        Foldstack pila;
        auto* riel = new Foldrail(&pila);
        pila.setGeometriaTwips(0, 0, 3525, 5595);
        QCOMPARE(riel->rectTwips(), QRect(260, 260, 3050, 5105));
        new Caja(riel, 1, 0, 6255);
        riel->setAmplitudScroll(6255);
        riel->mover(0, 0, 4000);
        riel->mover(1, 0, 0);
        QCOMPARE(riel->scroll(), -1150);
    }

    void propiedades()
    {
        Foldrail riel;
        riel.cargaPropiedades(BolsaPropiedades(QJsonObject{{"MOSTRARBARRA", false}}));
        QCOMPARE(riel.amplitudScroll(), 0);
        QVERIFY(!riel.mostrarBarra());
        BolsaPropiedades bolsa;
        riel.escribePropiedades(bolsa);
        QCOMPARE(bolsa.json(), (QJsonObject{{"amplitudScroll", 0}, {"mostrarBarra", false}}));
    }
};

QTEST_MAIN(TstFoldrail)
#include "tst_foldrail.moc"
