// The main window's right column as a user meets it: where it stands, the
// character screen inside it, and reaching every unfolded box by dragging
// and with the wheel.
#include "platform/EstiloAplicacion.h"
#include "panel/ColumnaDerecha.h"
#include "tests/panel/Entorno.h"
#include "controls/Foldbox/Foldbox.h"
#include "controls/Foldrail/Foldrail.h"
#include "controls/Foldstack/Foldstack.h"
#include "controls/Gridpane/Gridpane.h"
#include "controls/Textpane/Display.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

/// Whether `w` lies whole inside the rail's visible area.
bool dentroDelRiel(QWidget* w, Foldrail* riel)
{
    const QRect r(w->mapTo(riel, QPoint(0, 0)), w->size());
    return riel->rect().contains(r);
}

/// Unfolds a box as a click on its title does, animation included.
void despliega(Foldbox* caja)
{
    QTest::mouseClick(caja->botonTitulo(), Qt::LeftButton);
    while (caja->animando())
        caja->tick();
}

} // namespace

class TstColumnaDerecha : public QObject
{
    Q_OBJECT

    std::unique_ptr<EntornoPrincipal> e;
    ColumnaDerecha* c = nullptr;

private Q_SLOTS:
    void init()
    {
        e = std::make_unique<EntornoPrincipal>();
        QVERIFY(e->carga());
        e->ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(e->ventana.get()));
        c = e->columna();
    }
    void cleanup() { e.reset(); }

    void initTestCase()
    {
        // The fonts and language every program sets up at start.
        QVERIFY(EstiloAplicacion::prepara(*qApp));
    }

    // Every box unfolded: what each holds lies inside its frame, and no
    // caption is cut.
    void nadaSeCorta()
    {
        despliega(c->foldboxes[0]);
        despliega(c->foldboxes[3]);
        for (Foldbox* caja : c->foldboxes) {
            QWidget* marco = caja->marcoInterior();
            for (QWidget* w : marco->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->isHidden())
                    continue;
                QVERIFY2(marco->contentsRect().contains(w->geometry()),
                         qPrintable(w->objectName() + u' ' + caja->Caption()));
            }
        }
        for (QLabel* l : c->foldstack1->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->isVisibleTo(c->foldstack1))
                continue;
            const int sitio = l->contentsRect().width() - std::max(0, l->indent()) - 2 * l->margin();
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= sitio, qPrintable(l->text()));
        }
        // The peripheral list shows both its columns whole.
        QVERIFY(c->perConnects->header()->length() <= c->perConnects->viewport()->width());
        for (QCheckBox* b : c->foldstack1->findChildren<QCheckBox*>())
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
        for (Rimlight* r : c->foldstack1->findChildren<Rimlight*>()) {
            if (r->caption().isEmpty() || r->isHidden())
                continue;
            const QRectF etiqueta = r->rectEtiqueta();
            QVERIFY2(etiqueta.left() >= 0 && etiqueta.right() <= r->width() * Twips::porPixel, qPrintable(r->caption()));
        }
    }

    // At the design size: the container at (8100, 855), 3525 × 5595 twips,
    // and the rail fitted inside it.
    void lugar()
    {
        QCOMPARE(e->ventana->centralWidget()->size(),
                 QSize(VentanaPrincipal::anchoClienteDiseno, VentanaPrincipal::altoClienteDiseno) / Twips::porPixel);
        QCOMPARE(c->foldstack1->rectTwips(), QRect(8100, 855, 3525, 5595));
        QCOMPARE(c->foldstack1->geometry(), QRect(540, 57, 235, 373));
        QCOMPARE(c->foldrail1->rectTwips(), QRect(260, 260, 3050, 5105));
        QCOMPARE(c->foldrail1->amplitudScroll(), 6255);
    }

    // Two rows of fifteen cells, one pixel apart, inside their panel.
    void pantallaDeCaracteres()
    {
        Gridpane* g = c->gridpane1;
        QCOMPARE(g->size(), QSize(168, 35));
        QCOMPARE(g->childAt(Twips::aPixeles(30) + 1, Twips::aPixeles(30) + 1), g->celda(1, 1));
        QCOMPARE(g->celda(2, 15)->pos(), QPoint(2340, 270) / Twips::porPixel);
        const QWidget* panel = g->parentWidget();
        QVERIFY(QRect(QPoint(0, 0), panel->size()).adjusted(1, 1, -1, -1).contains(g->geometry()));
    }

    // "Visor de la traza" and "Periféricos" unfolded: the peripheral list and
    // "Desconectar" come into view in two drags, the second started where
    // the first left off (the pointer goes back over other controls, which
    // keep its moves).
    void seLlegaAlFondoArrastrando()
    {
        despliega(c->foldboxes[0]);
        despliega(c->foldboxes[3]);
        QCOMPARE(c->foldrail1->amplitudScroll(), 6255 + 3240 + 2160);
        QVERIFY(!dentroDelRiel(c->rimlight4, c->foldrail1));

        // Grips that take no mouse input of their own, low in the rail.
        for (QWidget* agarre : {static_cast<QWidget*>(c->gridpane1), static_cast<QWidget*>(c->direcciones[3])}) {
            QVERIFY(dentroDelRiel(agarre, c->foldrail1));
            const QPoint centro = agarre->rect().center();
            QTest::mousePress(agarre, Qt::LeftButton, {}, centro);
            for (int paso = 1; paso <= 10; ++paso)
                QTest::mouseMove(agarre, centro - QPoint(0, paso * 25));
            QTest::mouseRelease(agarre, Qt::LeftButton, {}, centro - QPoint(0, 250));
        }
        QCOMPARE(c->foldrail1->scroll(), c->foldrail1->heightTwips() - c->foldrail1->amplitudScroll());
        QVERIFY(dentroDelRiel(c->perConnects, c->foldrail1));
        QVERIFY(dentroDelRiel(c->rimlight4, c->foldrail1));
    }

    // The wheel over any part of the column that does not scroll by itself.
    void seLlegaAlFondoConLaRueda()
    {
        despliega(c->foldboxes[0]);
        despliega(c->foldboxes[3]);
        for (int i = 0; i < 30; ++i) {
            QWidget* bajo = c->foldboxes[1]->marcoInterior();
            QWheelEvent rueda(QPointF(5, 5), bajo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&rueda); // as the window system sends it
            qApp->notify(bajo, &rueda);
        }
        QCOMPARE(c->foldrail1->scroll(), c->foldrail1->heightTwips() - c->foldrail1->amplitudScroll());
        QVERIFY(dentroDelRiel(c->rimlight4, c->foldrail1));
    }
};

QTEST_MAIN(TstColumnaDerecha)
#include "tst_columna_derecha.moc"
