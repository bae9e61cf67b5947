// The text control's layout in twips: the parts' places for each border and
// strip setting, the resize pass and its lower limit.
#include "textcontrol/logica/GeometriaLumora.h"

#include <QTest>

// Registers RectTwips so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(RectTwips)

char* toString(const RectTwips& r)
{
    // With these toString overloads, a failed QCOMPARE prints a rectangle as (left, top, width x
    // height) and a line by its two end points.
    return QTest::toString(QStringLiteral("(%1, %2, %3 x %4)").arg(r.izquierda).arg(r.arriba).arg(r.ancho).arg(r.alto));
}

char* toString(const LineaTwips& l)
{
    return QTest::toString(QStringLiteral("(%1, %2)-(%3, %4)").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2));
}

namespace {

// Fills only the fields these tests vary; the rest of ParametrosGeometria keeps its defaults.
ParametrosGeometria parametros(qint32 ancho, qint32 alto, qint32 margen, bool borde3D, bool franja)
{
    ParametrosGeometria p;
    p.ancho = ancho;
    p.alto = alto;
    p.margen = margen;
    p.borde3D = borde3D;
    p.franjaVisible = franja;
    return p;
}

} // namespace

class TstGeometriaLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colocaControles_data()
    {
        QTest::addColumn<qint32>("margen");
        QTest::addColumn<bool>("borde3D");
        QTest::addColumn<bool>("franja");
        QTest::addColumn<qint32>("separador");
        QTest::addColumn<RectTwips>("bordeNegro");
        QTest::addColumn<RectTwips>("debugBox");
        QTest::addColumn<bool>("botonVisible");
        QTest::addColumn<RectTwips>("boton");
        QTest::addColumn<RectTwips>("texto");
        // A 3000 × 1500 twips control, 15 twips per pixel both ways.
        QTest::addRow("defaults") << 150 << true << true << 330 << RectTwips{15, 15, 2970, 1470}
                                  << RectTwips{30, 30, 300, 1440} << true << RectTwips{345, 1230, 150, 240}
                                  << RectTwips{495, 30, 2475, 1440};
        // Defaults traced: with the border, the black frame is one pixel (15) in on each side. The
        // strip begins at 30, is 300 wide, and the separator lies at 330. The button sits at
        // 330+15=345 and 1500-30-240=1230, with width equal to the margin. The text starts at
        // 345+150=495 and ends at 2970, giving a width of 2475.
        QTest::addRow("margin of two pixels shows the button")
            << 30 << true << true << 330 << RectTwips{15, 15, 2970, 1470} << RectTwips{30, 30, 300, 1440} << true
            << RectTwips{345, 1230, 30, 240} << RectTwips{375, 30, 2595, 1440};
        // A 20 margin hides the button, but the text still starts at 345+20=365, so a hidden
        // button keeps its margin.
        QTest::addRow("narrow margin hides the button")
            << 20 << true << true << 330 << RectTwips{15, 15, 2970, 1470} << RectTwips{30, 30, 300, 1440} << false
            << RectTwips{} << RectTwips{365, 30, 2605, 1440};
        // A negative margin is used as it is: the text starts at 345-100=245.
        QTest::addRow("negative margin is taken as it is")
            << -100 << true << true << 330 << RectTwips{15, 15, 2970, 1470} << RectTwips{30, 30, 300, 1440} << false
            << RectTwips{} << RectTwips{245, 30, 2725, 1440};
        // Without the border, the frame covers the whole control and every inner part moves one
        // pixel out: strip at 15, separator at 315, button top at 1500-15-240=1245, and text
        // ending at 2985.
        QTest::addRow("strip without border")
            << 150 << false << true << 315 << RectTwips{0, 0, 3000, 1500} << RectTwips{15, 15, 300, 1470} << true
            << RectTwips{330, 1245, 150, 240} << RectTwips{480, 15, 2505, 1470};
        // Without the strip, the separator stays at 330 while the button moves to x 30, and the
        // text starts at 30+150=180.
        QTest::addRow("border without strip")
            << 150 << true << false << 330 << RectTwips{15, 15, 2970, 1470} << RectTwips{30, 30, 300, 1440} << true
            << RectTwips{30, 1230, 150, 240} << RectTwips{180, 30, 2790, 1440};
        QTest::addRow("neither strip nor border")
            << 150 << false << false << 315 << RectTwips{0, 0, 3000, 1500} << RectTwips{15, 15, 300, 1470} << true
            << RectTwips{15, 1245, 150, 240} << RectTwips{165, 15, 2820, 1470};
    }
    void colocaControles()
    {
        QFETCH(qint32, margen);
        QFETCH(bool, borde3D);
        QFETCH(bool, franja);
        QFETCH(qint32, separador);
        QFETCH(RectTwips, bordeNegro);
        QFETCH(RectTwips, debugBox);
        QFETCH(bool, botonVisible);
        QFETCH(RectTwips, boton);
        QFETCH(RectTwips, texto);
        DisposicionLumora d;
        GeometriaLumora::colocaControles(parametros(3000, 1500, margen, borde3D, franja), d);
        // The separator is a vertical line spanning the full 1500 height at the row's x.
        QCOMPARE(d.separador, (LineaTwips{separador, 0, separador, 1500}));
        QCOMPARE(d.bordeNegro, bordeNegro);
        QCOMPARE(d.franja, debugBox);
        QCOMPARE(d.controlSpaceVisible, botonVisible);
        QCOMPARE(d.controlSpace, boton);
        QCOMPARE(d.texto, texto);
    }

    void botonOcultoConservaSuLugar()
    {
        DisposicionLumora d;
        GeometriaLumora::colocaControles(parametros(3000, 1500, 150, true, true), d);
        const RectTwips antes = d.controlSpace;
        // The second layout, double the size with a 20 margin, hides the button and leaves its
        // place from the first call unchanged.
        GeometriaLumora::colocaControles(parametros(6000, 3000, 20, true, true), d);
        QVERIFY(!d.controlSpaceVisible);
        QCOMPARE(d.controlSpace, antes);
    }

    void redimensiona()
    {
        DisposicionLumora d;
        // The dark top and left lines start at 0 and stop one pixel short (2985, 1485). The light
        // bottom and right lines lie one pixel in, at 1470 and 2970, and the light base covers the
        // whole control.
        QVERIFY(GeometriaLumora::redimensiona(parametros(3000, 1500, 150, true, true), d));
        QCOMPARE(d.bordeOscuro1, (LineaTwips{0, 0, 2985, 0}));
        QCOMPARE(d.bordeOscuro2, (LineaTwips{0, 0, 0, 1485}));
        QCOMPARE(d.bordeClaro1, (LineaTwips{15, 1470, 2985, 1470}));
        QCOMPARE(d.bordeClaro2, (LineaTwips{2970, 15, 2970, 1485}));
        QCOMPARE(d.bordeClaroBase, (RectTwips{0, 0, 3000, 1500}));
        QCOMPARE(d.bordeNegro, (RectTwips{15, 15, 2970, 1470}));
        // The resize pass also places the text, where colocaControles puts it with the defaults.
        QCOMPARE(d.texto, (RectTwips{495, 30, 2475, 1440}));
    }

    void marcoNegroSinBorde()
    {
        // After a resize the black frame is one pixel in even without the
        // border; the next full layout puts it back on the outer edge.
        DisposicionLumora d;
        const ParametrosGeometria p = parametros(3000, 1500, 150, false, true);
        GeometriaLumora::redimensiona(p, d);
        QCOMPARE(d.bordeNegro, (RectTwips{15, 15, 2970, 1470}));
        GeometriaLumora::colocaControles(p, d);
        QCOMPARE(d.bordeNegro, (RectTwips{0, 0, 3000, 1500}));
    }

    void demasiadoPequenio_data()
    {
        QTest::addColumn<qint32>("ancho");
        QTest::addColumn<qint32>("alto");
        QTest::addColumn<bool>("coloca");
        // 40 wide or 49 high is refused and 50 × 50 is laid out.
        QTest::addRow("40 x 400") << 40 << 400 << false;
        QTest::addRow("400 x 49") << 400 << 49 << false;
        QTest::addRow("50 x 50") << 50 << 50 << true;
    }
    void demasiadoPequenio()
    {
        QFETCH(qint32, ancho);
        QFETCH(qint32, alto);
        QFETCH(bool, coloca);
        DisposicionLumora d;
        // A normal layout first, so that there is something to compare against.
        GeometriaLumora::redimensiona(parametros(3000, 1500, 150, true, true), d);
        const DisposicionLumora antes = d;
        QCOMPARE(GeometriaLumora::redimensiona(parametros(ancho, alto, 150, true, true), d), coloca);
        // A refused size leaves every field as it was; an accepted one changes the layout.
        QCOMPARE(d == antes, !coloca);
    }
};

// No application object is made: these tests are layout arithmetic only.
QTEST_APPLESS_MAIN(TstGeometriaLumora)
#include "tst_geometria_lumora.moc"
