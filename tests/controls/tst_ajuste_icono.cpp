// The push button's property page: pixel nudges, centring and the boxes.
#include "controls/Rimlight/AjusteIcono.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A page on two 80 × 40 pixel buttons with a caption.
struct Banco
{
    // ServiciosSimulados is declared first, so it is built before the two buttons that hold its
    // address and destroyed after them.
    ServiciosSimulados servicios;
    Rimlight uno{nullptr, &servicios};
    Rimlight dos{nullptr, &servicios};
    // The page starts with an empty argument and only gets its buttons through setSeleccion in the
    // constructor.
    AjusteIcono pagina{{}};

    Banco()
    {
        for (Rimlight* b : {&uno, &dos}) {
            b->resize(80, 40);
            b->show();
            b->setCaption("PC");
        }
        // uno comes first in the selection, and the empuja test expects only the first selected
        // button to move.
        pagina.setSeleccion({&uno, &dos});
        pagina.show();
    }

    // Each helper finds a child of the page by object name, so the names passed in must match the
    // names the page gives its widgets.
    void pulsa(const char* nombre) { pagina.findChild<QPushButton*>(nombre)->click(); }
    void elige(const char* nombre) { pagina.findChild<QRadioButton*>(nombre)->click(); }
    QString caja(const char* nombre) const { return pagina.findChild<QLabel*>(nombre)->text(); }
};

} // namespace

class TstAjusteIcono : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void muestraPixeles()
    {
        Banco banco;
        QCOMPARE(banco.pagina.windowTitle(), QString("Posición del icono"));
        // ImageLeft 352 twips is 23.47 pixels; ImageTop 52 is 3.47.
        QCOMPARE(banco.pagina.situacionX(), 23);
        QCOMPARE(banco.pagina.situacionY(), 3);
        QCOMPARE(banco.caja("cX"), QString("23"));
        QCOMPARE(banco.caja("cY"), QString("3"));
        // Choosing option2 switches the cX and cY boxes to the caption's position; choosing icono
        // again brings back the picture's 23.
        banco.elige("option2");
        QCOMPARE(banco.caja("cX"), QString::number(banco.pagina.situacionLabelX()));
        QCOMPARE(banco.caja("cY"), QString::number(banco.pagina.situacionLabelY()));
        banco.elige("icono");
        QCOMPARE(banco.caja("cX"), QString("23"));
    }

    void empuja_data()
    {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("flecha");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // Command1, 6, 5 and 4 are left, right, up and down. Each press moves the element by 15
        // twips, which is one pixel at the 15 twips per pixel seen in the twips test.
        QTest::addRow("picture left") << "icono" << "Command1" << -15 << 0;
        QTest::addRow("picture right") << "icono" << "Command6" << 15 << 0;
        QTest::addRow("picture up") << "icono" << "Command5" << 0 << -15;
        QTest::addRow("picture down") << "icono" << "Command4" << 0 << 15;
        QTest::addRow("caption left") << "option2" << "Command1" << -15 << 0;
        QTest::addRow("caption right") << "option2" << "Command6" << 15 << 0;
        QTest::addRow("caption up") << "option2" << "Command5" << 0 << -15;
        QTest::addRow("caption down") << "option2" << "Command4" << 0 << 15;
    }
    void empuja()
    {
        QFETCH(QString, elemento);
        QFETCH(QString, flecha);
        QFETCH(int, dx);
        QFETCH(int, dy);
        Banco banco;
        // The radio button named icono selects the picture; the other rows use option2, which
        // selects the caption.
        const bool imagen = elemento == "icono";
        banco.elige(qPrintable(elemento));
        const QPoint antes = imagen ? QPoint(banco.uno.ImageLeft(), banco.uno.ImageTop())
                                    : QPoint(banco.uno.LabelLeft(), banco.uno.LabelTop());
        const QPoint antesDos(banco.dos.ImageLeft(), banco.dos.ImageTop());
        // The spy is created after the radio choice, so it records only the notices from the
        // press; last() takes the final one.
        QSignalSpy avisos(&banco.uno, &ControlBase::propiedadCambiada);
        banco.pulsa(qPrintable(flecha));
        const QPoint despues = imagen ? QPoint(banco.uno.ImageLeft(), banco.uno.ImageTop())
                                      : QPoint(banco.uno.LabelLeft(), banco.uno.LabelTop());
        QCOMPARE(despues - antes, QPoint(dx, dy));
        // The nudge places the element by hand and tells the host.
        QVERIFY(imagen ? banco.uno.posicionManual() : banco.uno.posicionLabelManual());
        QCOMPARE(avisos.last().at(0).toString(), QString(imagen ? "posicionManual" : "posicionLabelManual"));
        const QPoint pixeles = imagen ? QPoint(banco.pagina.situacionX(), banco.pagina.situacionY())
                                      : QPoint(banco.pagina.situacionLabelX(), banco.pagina.situacionLabelY());
        // Only the box for the axis that moved is checked, and it must show the page's pixel value
        // after the nudge.
        QCOMPARE(banco.caja(dx ? "cX" : "cY"), QString::number(dx ? pixeles.x() : pixeles.y()));
        // Only the first selected button moves.
        QCOMPARE(QPoint(banco.dos.ImageLeft(), banco.dos.ImageTop()), antesDos);
        QVERIFY(!banco.dos.posicionManual());
    }

    void centrado()
    {
        Banco banco;
        // Command6 nudges right, which makes the picture manual; Command2 then centres it and
        // makes it automatic again.
        banco.pulsa("Command6");
        QVERIFY(banco.uno.posicionManual());
        banco.pulsa("Command2");
        QVERIFY(!banco.uno.posicionManual());
        // Centres are in twips at 15 per pixel: the middle of the 80 × 40 button, (40, 20) pixels,
        // is (600, 300), and after widening to 100 it is (750, 300).
        QCOMPARE(banco.uno.rectImagen().center(), QPointF(600, 300));
        QCOMPARE(banco.caja("cX"), QString("23"));
        // Automatic again: it follows later resizes.
        banco.uno.resize(100, 40);
        QCOMPARE(banco.uno.rectImagen().center(), QPointF(750, 300));

        banco.elige("option2");
        banco.pulsa("Command4");
        QVERIFY(banco.uno.posicionLabelManual());
        banco.pulsa("Command2");
        QVERIFY(!banco.uno.posicionLabelManual());
        // The centred caption also follows the widening, so its centre is (750, 300) too.
        QCOMPARE(banco.uno.rectEtiqueta().center(), QPointF(750, 300));
        QCOMPARE(banco.caja("cY"), QString::number(banco.pagina.situacionLabelY()));
    }

    void repintadoMuestraLaPosicion()
    {
        Banco banco;
        banco.elige("option2");
        // At 15 twips per pixel, -40 is -2.67 and 150 is 10. The expected -3 shows the value is
        // rounded, not cut toward zero, which would give -2.
        banco.uno.setLabelLeft(-40); // -2.67 pixels
        banco.uno.setLabelTop(150);
        // The boxes are expected to show the values set through the setters only once the page
        // paints, and grab forces that paint.
        banco.pagina.grab(); // paints the page
        QCOMPARE(banco.caja("cX"), QString("-3"));
        QCOMPARE(banco.caja("cY"), QString("10"));
    }

    void sinSeleccion()
    {
        // A page with no selection: the nudge and centre buttons must leave the position at 0 and
        // the box empty.
        AjusteIcono pagina({});
        pagina.show();
        pagina.findChild<QPushButton*>("Command6")->click();
        pagina.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(pagina.situacionX(), 0);
        QCOMPARE(pagina.findChild<QLabel*>("cX")->text(), QString());
    }
};

QTEST_MAIN(TstAjusteIcono)
#include "tst_ajuste_icono.moc"
