// The push button: its pointer state machine, placement of picture and
// caption, stored properties and looks.
#include "tests/controls/BancoRaton.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"

#include <algorithm>

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// A shown 80 × 40 pixel button (1200 × 600 twips) with simulated services.
struct Banco
{
    // Members are built in declaration order: the services first, then the button given their
    // address, then the mouse bench and the spies, which need both.
    ServiciosSimulados servicios;
    Rimlight boton{nullptr, &servicios};
    BancoRaton raton{servicios, boton};
    // Its count is appended as clicks= to every expected line of the state table.
    QSignalSpy clicks{&boton, &Rimlight::Click};
    // The first argument of each emission is the property name that claves() collects.
    QSignalSpy avisos{&boton, &ControlBase::propiedadCambiada};

    Banco()
    {
        boton.resize(80, 40);
        boton.show();
        // Cleared after resize and show, so each test's list holds only the changes it makes
        // itself.
        avisos.clear();
    }

    // Names in emission order with duplicates kept, so a test checks both which setters report and
    // in what sequence.
    QStringList claves() const
    {
        QStringList lista;
        for (const auto& aviso : avisos)
            lista << aviso.at(0).toString();
        return lista;
    }
};

// Maps the place words of the action table to pixel points on the 80 × 40 button. Column 0, row 0
// and column 80 count as outside, and (1, 1) is the first point inside. Any other word gives a
// point 40 pixels right of the button.
QPoint lugar(const QString& nombre)
{
    if (nombre == "dentro")
        return {40, 20};
    if (nombre == "esquina")
        return {1, 1};
    if (nombre == "izquierda")
        return {0, 20};
    if (nombre == "arriba")
        return {40, 0};
    if (nombre == "derecha")
        return {80, 20};
    return {120, 20}; // fuera
}

// The button's state in one line, for the state-machine table.
QString estado(const Rimlight& b, double izquierdaReposo, int clicks)
{
    // Offset of the picture from its rest left edge, in pixels at 15 twips each: 1 while pressed,
    // 0 at rest or dragged out.
    const double desplazado = (b.rectImagen().left() - izquierdaReposo) / 15;
    // Every back colour other than the button face reads as presionado; the table sets
    // ColorPresionado to green so the two differ.
    QString fondo = b.colorFondo() == ColorWindows::caraBoton ? "cara" : "presionado";
    return QString("marco=%1 colores=%2 desplazado=%3 fondo=%4 presionado=%5 fuera=%6 pulsado=%7 vigilancia=%8 "
                   "clicks=%9")
        .arg(int(b.marcoVisible()))
        .arg(b.marcoHundido() ? "hundido" : "elevado")
        .arg(desplazado)
        .arg(fondo)
        .arg(int(b.Presionado()))
        .arg(int(b.punteroFuera()))
        .arg(int(b.ratonPulsado()))
        .arg(int(b.vigilanciaActiva()))
        .arg(clicks);
}

// A square of one colour, so any pixel checked is either the picture or something drawn around it.
QImage imagenSolida(QColor color, int lado)
{
    QImage imagen(lado, lado, QImage::Format_ARGB32);
    imagen.fill(color);
    return imagen;
}

} // namespace

class TstRimlight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void estadoInicial()
    {
        Banco banco;
        const Rimlight& b = banco.boton;
        QVERIFY(!b.marcoVisible());
        QVERIFY(!b.vigilanciaActiva());
        QCOMPARE(b.colorFondo(), ColorWindows::caraBoton);
        // A new instance starts at 0; loading an empty bag gives luzBoton instead, as
        // lecturaDeDatosVacios checks.
        QCOMPARE(b.ColorPresionado(), 0u);
        QCOMPARE(b.Tipo(), 0);
        QCOMPARE(b.caption(), QString());
        QVERIFY(!b.etiquetaVisible());
        // 80 × 40 pixels is 1200 × 600 twips, so the centred 495-twip frame sits at (1200 − 495) /
        // 2 = 352.5 and (600 − 495) / 2 = 52.5.
        QCOMPARE(b.rectImagen(), QRectF(352.5, 52.5, 495, 495));
        QVERIFY(b.imagenEstirada());
        QCOMPARE(b.Fuente(), QString("Arial"));
    }

    void maquinaDeEstados_data()
    {
        // Each row gives the button type, actions separated by "; " as a verb and a place, and the
        // expected state line. In these rows type 0 releases after each click and type 1 latches
        // on one click and releases on the next. Type 2 keeps the sunken look after a click
        // without setting Presionado.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("acciones");
        QTest::addColumn<QString>("esperado");
        // At rest nothing is watched; hovering shows a raised frame and starts watching; latched
        // adds the sunken look, the one-pixel offset and the pressed colour.
        const QString reposo = "marco=0 colores=elevado desplazado=0 fondo=cara presionado=0 fuera=0 pulsado=0 vigilancia=0";
        const QString hover = "marco=1 colores=elevado desplazado=0 fondo=cara presionado=0 fuera=0 pulsado=0 vigilancia=1";
        const QString enganchado = "marco=1 colores=hundido desplazado=1 fondo=presionado presionado=1 fuera=0 pulsado=0 vigilancia=1";

        QTest::addRow("hover") << 0 << "mueve dentro" << hover + " clicks=0";
        // tick places the pointer without an event and then polls, so these rows test which points
        // the poll treats as inside.
        QTest::addRow("hover, one pixel in") << 0 << "mueve dentro; tick esquina" << hover + " clicks=0";
        QTest::addRow("hover, leave") << 0 << "mueve dentro; tick fuera" << reposo + " clicks=0";
        QTest::addRow("left edge is outside") << 0 << "mueve dentro; tick izquierda" << reposo + " clicks=0";
        QTest::addRow("top edge is outside") << 0 << "mueve dentro; tick arriba" << reposo + " clicks=0";
        QTest::addRow("right edge is outside") << 0 << "mueve dentro; tick derecha" << reposo + " clicks=0";
        // After leaving, a new move hovers again; a further move while already watching leaves the
        // state as it is.
        QTest::addRow("moves while watching do nothing")
            << 0 << "mueve dentro; tick fuera; mueve dentro; mueve esquina" << hover + " clicks=0";
        QTest::addRow("press")
            << 0 << "mueve dentro; pulsa dentro"
            << "marco=1 colores=hundido desplazado=1 fondo=cara presionado=0 fuera=0 pulsado=1 vigilancia=1 clicks=0";
        // The sunken look and the offset come from the press itself; the frame shows only once a
        // move has started the hover.
        QTest::addRow("press without hover keeps the frame hidden")
            << 0 << "pulsa dentro"
            << "marco=0 colores=hundido desplazado=1 fondo=cara presionado=0 fuera=0 pulsado=1 vigilancia=0 clicks=0";
        QTest::addRow("click") << 0 << "mueve dentro; pulsa dentro; suelta dentro" << hover + " clicks=1";
        QTest::addRow("drag out")
            << 0 << "mueve dentro; pulsa dentro; tick fuera"
            << "marco=1 colores=elevado desplazado=0 fondo=cara presionado=0 fuera=1 pulsado=1 vigilancia=1 clicks=0";
        // A second poll outside does not move the content again: the offset stays 0, not −1.
        QTest::addRow("drag out twice moves once")
            << 0 << "mueve dentro; pulsa dentro; tick fuera; tick fuera"
            << "marco=1 colores=elevado desplazado=0 fondo=cara presionado=0 fuera=1 pulsado=1 vigilancia=1 clicks=0";
        QTest::addRow("drag out and back")
            << 0 << "mueve dentro; pulsa dentro; tick fuera; tick dentro"
            << "marco=1 colores=hundido desplazado=1 fondo=cara presionado=0 fuera=0 pulsado=1 vigilancia=1 clicks=0";
        // A release outside gives no Click and returns to hover with watching still on; only the
        // next poll outside rests, as the following row shows.
        QTest::addRow("release away") << 0 << "mueve dentro; pulsa dentro; tick fuera; suelta fuera"
                                      << hover + " clicks=0";
        QTest::addRow("release away, next tick rests")
            << 0 << "mueve dentro; pulsa dentro; tick fuera; suelta fuera; tick fuera" << reposo + " clicks=0";
        QTest::addRow("latch") << 1 << "mueve dentro; click dentro" << enganchado + " clicks=1";
        // Latched and away, the button keeps its sunken look, offset and pressed colour; only
        // fuera changes.
        QTest::addRow("latched, pointer away")
            << 1 << "mueve dentro; click dentro; tick fuera; tick fuera"
            << "marco=1 colores=hundido desplazado=1 fondo=presionado presionado=1 fuera=1 pulsado=0 vigilancia=1 clicks=1";
        QTest::addRow("latched, away and back") << 1 << "mueve dentro; click dentro; tick fuera; tick dentro"
                                                << enganchado + " clicks=1";
        QTest::addRow("latched, press changes nothing")
            << 1 << "mueve dentro; click dentro; pulsa dentro" << enganchado + " clicks=1";
        QTest::addRow("unlatch") << 1 << "mueve dentro; click dentro; click dentro" << hover + " clicks=2";
        // The press on a latched button changed nothing, and a release outside is no click, so the
        // latch holds.
        QTest::addRow("latched, press then release away stays latched")
            << 1 << "mueve dentro; click dentro; pulsa dentro; tick fuera; suelta fuera"
            << "marco=1 colores=hundido desplazado=1 fondo=presionado presionado=1 fuera=1 pulsado=0 vigilancia=1 clicks=1";
        QTest::addRow("latching, release away latches nothing")
            << 1 << "mueve dentro; pulsa dentro; tick fuera; suelta fuera" << hover + " clicks=0";
        // A double click counts as one Click, so on type 1 it latches or unlatches once, not
        // twice.
        QTest::addRow("double click") << 0 << "mueve dentro; doble dentro" << hover + " clicks=1";
        QTest::addRow("double click latches once") << 1 << "mueve dentro; doble dentro" << enganchado + " clicks=1";
        QTest::addRow("double click on latched unlatches once")
            << 1 << "mueve dentro; click dentro; doble dentro" << hover + " clicks=2";
        QTest::addRow("type 2 keeps the pressed look")
            << 2 << "mueve dentro; click dentro"
            << "marco=1 colores=hundido desplazado=1 fondo=cara presionado=0 fuera=0 pulsado=0 vigilancia=1 clicks=1";
        // Right-button press and release are ignored: no sunken look and no Click.
        QTest::addRow("right button does nothing")
            << 1 << "mueve dentro; pulsa-derecho dentro; suelta-derecho dentro" << hover + " clicks=0";
    }
    void maquinaDeEstados()
    {
        QFETCH(int, tipo);
        QFETCH(QString, acciones);
        QFETCH(QString, esperado);
        Banco banco;
        banco.boton.setTipo(tipo);
        // Green in the &H order, so estado can tell the pressed back colour from the face.
        banco.boton.setColorPresionado(0x0000FF00);
        // Read before any action, so estado measures the offset from the true rest edge.
        const double reposo = banco.boton.rectImagen().left();
        for (const QString& accion : acciones.split("; ")) {
            // Each action is exactly a verb and a place; at(1) requires the place word, and lugar
            // turns it into a point.
            const QStringList partes = accion.split(' ');
            const QPoint p = lugar(partes.at(1));
            if (partes[0] == "mueve")
                banco.raton.mueve(p);
            else if (partes[0] == "tick") {
                banco.raton.puntero(p);
                banco.boton.tick();
            } else if (partes[0] == "pulsa")
                banco.raton.pulsa(p);
            else if (partes[0] == "suelta")
                banco.raton.suelta(p);
            else if (partes[0] == "click")
                banco.raton.click(p);
            else if (partes[0] == "doble")
                banco.raton.dobleClick(p);
            else if (partes[0] == "pulsa-derecho")
                banco.raton.pulsa(p, Qt::RightButton);
            else if (partes[0] == "suelta-derecho")
                banco.raton.suelta(p, Qt::RightButton);
            else
                QFAIL(qPrintable("unknown action " + accion));
        }
        // The state is compared as one string, so a mismatch shows every field at once.
        QCOMPARE(estado(banco.boton, reposo, banco.clicks.count()), esperado);
    }

    void clickVeElNuevoPresionado()
    {
        Banco banco;
        banco.boton.setTipo(Rimlight::valorfijo);
        QList<bool> vistos;
        // Presionado is read inside the Click handler: the latch is already toggled when Click is
        // emitted, true after the first click and false after the second.
        connect(&banco.boton, &Rimlight::Click, this, [&] { vistos << banco.boton.Presionado(); });
        banco.raton.mueve({40, 20});
        banco.raton.click({40, 20});
        banco.raton.click({40, 20});
        QCOMPARE(vistos, QList<bool>({true, false}));
    }

    void presionadoPorElAnfitrion()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setColorPresionado(0x000000FF);
        banco.avisos.clear();
        const double reposo = b.rectImagen().left();
        // A host setting Presionado gets the latched look: frame shown and sunken, ColorPresionado
        // as back colour, and the picture 15 twips (one pixel) to the right.
        b.setPresionado(true);
        QVERIFY(b.Presionado());
        QVERIFY(b.marcoVisible());
        QVERIFY(b.marcoHundido());
        QCOMPARE(b.colorFondo(), 0x000000FFu);
        QCOMPARE(b.rectImagen().left(), reposo + 15);
        // The same value again changes nothing.
        b.setPresionado(true);
        QCOMPARE(b.rectImagen().left(), reposo + 15);
        // Neither setPresionado call reports a property change.
        QVERIFY(banco.avisos.isEmpty());

        // A momentary button pressed by its host: hover and leave hide the
        // frame; back colour and offset stay.
        banco.raton.mueve({40, 20});
        banco.raton.puntero({120, 20});
        b.tick();
        QVERIFY(!b.marcoVisible());
        QCOMPARE(b.colorFondo(), 0x000000FFu);
        QCOMPARE(b.rectImagen().left(), reposo + 15);

        // Released by the host while hovered: the frame hides.
        banco.raton.mueve({40, 20});
        QVERIFY(b.marcoVisible());
        // Released by the host while the pointer is over it, the button drops the frame instead of
        // returning to the hover look, and no Click is emitted.
        b.setPresionado(false);
        QVERIFY(!b.Presionado());
        QVERIFY(!b.marcoVisible());
        QVERIFY(!b.marcoHundido());
        QCOMPARE(b.colorFondo(), ColorWindows::caraBoton);
        QCOMPARE(b.rectImagen().left(), reposo);
        QVERIFY(banco.clicks.isEmpty());
    }

    void momentaneoPresionadoSeSueltaConClick()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        const double reposo = b.rectImagen().left();
        b.setPresionado(true);
        banco.raton.mueve({40, 20});
        // On a type-0 button the host pressed, a click releases it and emits one Click, leaving
        // the face colour and the rest position.
        banco.raton.click({40, 20});
        QVERIFY(!b.Presionado());
        QCOMPARE(b.colorFondo(), ColorWindows::caraBoton);
        QCOMPARE(b.rectImagen().left(), reposo);
        QCOMPARE(banco.clicks.count(), 1);
    }

    void sueltaSobreElCaption()
    {
        // A press that began on the caption is released by the caption: the
        // content moves back one pixel rather than to its rest position.
        Banco banco;
        Rimlight& b = banco.boton;
        b.setCaption("Texto");
        // rectEtiqueta is in twips; dividing by 15 gives the pixel point at the caption centre.
        const QPointF enCaption = b.rectEtiqueta().center() / 15;
        const double reposo = b.rectImagen().left();
        banco.raton.pulsa(enCaption.toPoint());
        b.resize(90, 40); // the layout pass puts the content back at rest
        const double nuevoReposo = b.rectImagen().left();
        // The new width moves the rest position, so the result of the release can be told apart
        // from the old rest.
        QVERIFY(nuevoReposo != reposo);
        banco.raton.suelta(enCaption.toPoint());
        // Released on the caption, the content ends one pixel (15 twips) left of the new rest
        // instead of at it.
        QCOMPARE(b.rectImagen().left(), nuevoReposo - 15);

        Banco otro;
        otro.boton.setCaption("Texto");
        // (2, 2) lies away from the short caption, so the same press, resize and release leaves
        // the picture at rest.
        otro.raton.pulsa({2, 2});
        otro.boton.resize(90, 40);
        const double reposoOtro = otro.boton.rectImagen().left();
        otro.raton.suelta({2, 2});
        QCOMPARE(otro.boton.rectImagen().left(), reposoOtro);
    }

    void deshabilitado()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setEnabled(false);
        // Disabling reports only Enabled, and the Enabled property then reads false.
        QCOMPARE(banco.claves(), QStringList{"Enabled"});
        QVERIFY(!b.property("Enabled").toBool());
        banco.raton.mueve({40, 20});
        // On a disabled button moves and clicks show no frame, leave no press pending and emit no
        // Click.
        banco.raton.click({40, 20});
        QVERIFY(!b.marcoVisible());
        QVERIFY(!b.ratonPulsado());
        QCOMPARE(banco.clicks.count(), 0);
    }

    void teclasNoPulsan()
    {
        Banco banco;
        // Space and Return neither click nor sink the button; only the mouse presses it.
        QTest::keyClick(&banco.boton, Qt::Key_Space);
        QTest::keyClick(&banco.boton, Qt::Key_Return);
        QCOMPARE(banco.clicks.count(), 0);
        QVERIFY(!banco.boton.marcoHundido());
    }

    // ---- placement, in twips ----

    void captionCentrado()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setCaption("PC");
        QVERIFY(b.etiquetaVisible());
        const QRectF r = b.rectEtiqueta();
        // On 1200 × 600 twips the label rectangle is centred at (600, 300) whatever its width.
        QCOMPARE(r.left(), 600 - r.width() / 2);
        QCOMPARE(r.top(), 300 - r.height() / 2);
        // Setting the caption reports only Caption.
        QCOMPARE(banco.claves(), QStringList{"Caption"});
        b.setCaption("Instrucción");
        QCOMPARE(b.rectEtiqueta().center(), QPointF(600, 300));
        // A new face does not re-centre until the next caption or layout pass.
        const double izquierda = b.rectEtiqueta().left();
        b.setFuente("DejaVu Sans Mono");
        QCOMPARE(b.rectEtiqueta().left(), izquierda);
        // Resizing to the current 80 × 40 is followed by a real change to 81 pixels, after which
        // the label re-centres at 81 × 15 / 2 = 607.5 twips.
        b.resize(80, 40);
        b.resize(81, 40);
        QCOMPARE(b.rectEtiqueta().center().x(), 81 * 15 / 2.0);
        b.setCaption("");
        QVERIFY(!b.etiquetaVisible());
    }

    void imagenRedondeaAlPar()
    {
        Banco banco;
        // 352.5 twips rounds half to even.
        QCOMPARE(banco.boton.ImageLeft(), 352);
        // 52.5 twips also rounds to the even 52.
        QCOMPARE(banco.boton.ImageTop(), 52);
        banco.boton.resize(81, 40);
        // At 81 pixels the frame left is (1215 − 495) / 2 = 360 exactly, so no rounding is
        // involved.
        QCOMPARE(banco.boton.rectImagen().left(), 360.0);
        QCOMPARE(banco.boton.ImageLeft(), 360);
    }

    void colocacionManualYCentrado()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        // A value in range returns true and reports ImageLeft, then posicionManual.
        QVERIFY(b.setImageLeft(30));
        QCOMPARE(banco.claves(), QStringList({"ImageLeft", "posicionManual"}));
        QVERIFY(b.posicionManual());
        b.resize(100, 50);
        // Placement is manual for both coordinates: the top rests at its
        // rest position, 0, never set.
        QCOMPARE(b.ImageLeft(), 30);
        QCOMPARE(b.ImageTop(), 0);
    }

    void colocacionManualSigueAlTamanio()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setImageLeft(30);
        b.setImageTop(45);
        b.resize(100, 50);
        QCOMPARE(QPoint(b.ImageLeft(), b.ImageTop()), QPoint(30, 45));
        banco.avisos.clear();
        // centraImagen reports only the flag and centres the frame on 1500 × 750 twips, at (750,
        // 375). While centred it follows each resize, to (450, 225) for 60 × 30.
        b.centraImagen();
        QCOMPARE(banco.claves(), QStringList{"posicionManual"});
        QVERIFY(!b.posicionManual());
        QCOMPARE(b.rectImagen().center(), QPointF(750, 375));
        b.resize(60, 30);
        QCOMPARE(b.rectImagen().center(), QPointF(450, 225));
        // Setting a coordinate again places it by hand at the new value.
        b.setImageTop(15);
        b.resize(70, 30);
        // The left edge also comes back as 30: its rest value from before centraImagen was kept.
        QCOMPARE(QPoint(b.ImageLeft(), b.ImageTop()), QPoint(30, 15));
    }

    void captionManual()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setCaption("A");
        // Each label setter returns true in range and reports its coordinate, then
        // posicionLabelManual, so the flag is reported twice.
        QVERIFY(b.setLabelLeft(60));
        QVERIFY(b.setLabelTop(75));
        QCOMPARE(banco.claves(),
                 QStringList({"Caption", "LabelLeft", "posicionLabelManual", "LabelTop", "posicionLabelManual"}));
        // A manual label stays at (60, 75) through a longer caption and a resize. centraLabel then
        // reports only the flag and centres the label on 100 × 50 pixels, at (750, 375).
        b.setCaption("Mucho más largo");
        QCOMPARE(QPoint(b.LabelLeft(), b.LabelTop()), QPoint(60, 75));
        b.resize(100, 50);
        QCOMPARE(QPoint(b.LabelLeft(), b.LabelTop()), QPoint(60, 75));
        banco.avisos.clear();
        b.centraLabel();
        QCOMPARE(banco.claves(), QStringList{"posicionLabelManual"});
        QCOMPARE(b.rectEtiqueta().center(), QPointF(750, 375));
    }

    void desbordeDePosicion()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        QVERIFY(b.setImageLeft(90));
        banco.avisos.clear();
        // Out of range, setImageLeft returns false yet still moves the frame to 40000 and reports
        // both names.
        QVERIFY(!b.setImageLeft(40000));
        QCOMPARE(b.ImageLeft(), 40000);
        QCOMPARE(banco.claves(), QStringList({"ImageLeft", "posicionManual"}));
        // The rest position kept its old value: the layout pass goes back there.
        b.resize(81, 40);
        QCOMPARE(b.ImageLeft(), 90);
        // Each coordinate accepts −32768 to 32767: −40000 and 32768 fail, and −32768 succeeds.
        QVERIFY(!b.setLabelTop(-40000));
        QVERIFY(!b.setImageTop(32768));
        QVERIFY(b.setImageTop(-32768));
    }

    void posicionIncluyeElDesplazamiento()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setImageLeft(30);
        b.setPresionado(true);
        // The pressed offset is part of the position read back: 30 + 15 = 45.
        QCOMPARE(b.ImageLeft(), 45);
        // Resizing a pressed button drops the offset.
        b.resize(90, 40);
        QCOMPARE(b.ImageLeft(), 30);
    }

    void tamanioIcono_data()
    {
        QTest::addColumn<int>("tamanio");
        QTest::addColumn<double>("ladoFijado");
        QTest::addColumn<bool>("estirada");
        QTest::addColumn<double>("ladoLeido");
        // Size 1 gives a 240-twip (16-pixel) frame that stretches the picture. 0 and any other
        // value give a 720-twip frame drawn unstretched, which comes back as 480 after a write and
        // reload.
        QTest::addRow("small") << 1 << 240.0 << true << 240.0;
        QTest::addRow("large") << 0 << 720.0 << false << 480.0;
        QTest::addRow("other value") << 5 << 720.0 << false << 480.0;
    }
    void tamanioIcono()
    {
        QFETCH(int, tamanio);
        QFETCH(double, ladoFijado);
        QFETCH(bool, estirada);
        QFETCH(double, ladoLeido);
        Banco banco;
        Rimlight& b = banco.boton;
        b.setImageLeft(30);
        b.setTamanioIcono(tamanio);
        // setTamanioIcono re-centres the frame even though setImageLeft made the placement manual.
        QCOMPARE(b.rectImagen().size(), QSizeF(ladoFijado, ladoFijado));
        QCOMPARE(b.imagenEstirada(), estirada);
        // Centred whatever the placement says; the flag stays.
        QCOMPARE(b.rectImagen().center(), QPointF(600, 300));
        QVERIFY(b.posicionManual());

        // Written into a bag and loaded into a second button, to check what is stored and how it
        // reads back; TamanioIcono keeps even the value 5.
        BolsaPropiedades bolsa;
        b.escribePropiedades(bolsa);
        Banco otro;
        otro.boton.cargaPropiedades(bolsa);
        QCOMPARE(otro.boton.rectImagen().size(), QSizeF(ladoLeido, ladoLeido));
        QCOMPARE(otro.boton.imagenEstirada(), estirada);
        QCOMPARE(otro.boton.TamanioIcono(), tamanio);
    }

    // ---- stored properties ----

    void escrituraDeUnBotonNuevo()
    {
        Banco banco;
        BolsaPropiedades bolsa;
        banco.boton.escribePropiedades(bolsa);
        // Only the keys without a default.
        QCOMPARE(bolsa.json(), QJsonObject({{"ColorPresionado", 0}, {"Picture", ""}, {"Enabled", true}}));
    }

    void lecturaDeDatosVacios()
    {
        Banco banco;
        // Absent keys take load defaults that differ from a new instance: ColorPresionado luzBoton
        // instead of 0, a 480-twip unstretched frame centred, enabled and with no border.
        banco.boton.cargaPropiedades(BolsaPropiedades());
        const Rimlight& b = banco.boton;
        QCOMPARE(b.ColorPresionado(), ColorWindows::luzBoton); // not the 0 of a new instance
        QCOMPARE(b.Tipo(), 0);
        QCOMPARE(b.rectImagen().size(), QSizeF(480, 480));
        QVERIFY(!b.imagenEstirada());
        QCOMPARE(b.rectImagen().center(), QPointF(600, 300));
        QVERIFY(b.isEnabled());
        QVERIFY(!b.bordeVisible());
        QVERIFY(!b.posicionManual());
        QCOMPARE(b.caption(), QString());
    }

    void colorPresionadoNuncaFijado()
    {
        // Written every time: a pressed colour never set is saved as 0 and
        // comes back as 0.
        Banco banco;
        BolsaPropiedades bolsa;
        banco.boton.escribePropiedades(bolsa);
        Banco otro;
        otro.boton.cargaPropiedades(bolsa);
        QCOMPARE(otro.boton.ColorPresionado(), 0u);
    }

    void idaYVuelta()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.setTipo(1);
        b.setColorPresionado(0x00C0FFFF);
        b.setTamanioIcono(1);
        b.setPicture(QPixmap::fromImage(imagenSolida(Qt::red, 16)));
        b.setCaption("PC");
        b.setFuente("DejaVu Sans");
        b.setImageLeft(30);
        b.setImageTop(45);
        b.setLabelLeft(60);
        b.setLabelTop(75);
        b.setEnabled(false);
        b.setPresionado(true);

        BolsaPropiedades bolsa;
        b.escribePropiedades(bolsa);
        Banco otro;
        otro.boton.cargaPropiedades(BolsaPropiedades(bolsa.json()));
        const Rimlight& c = otro.boton;
        QCOMPARE(c.Tipo(), 1);
        QCOMPARE(c.ColorPresionado(), 0x00C0FFFFu);
        QCOMPARE(c.TamanioIcono(), 1);
        QCOMPARE(c.Picture().toImage().pixelColor(3, 3), QColor(Qt::red));
        QCOMPARE(c.caption(), QString("PC"));
        QCOMPARE(c.Fuente(), QString("DejaVu Sans"));
        QVERIFY(c.posicionManual());
        QVERIFY(c.posicionLabelManual());
        // The positions written are the current ones, pressed offset included.
        QCOMPARE(QPoint(c.ImageLeft(), c.ImageTop()), QPoint(45, 60));
        QCOMPARE(QPoint(c.LabelLeft(), c.LabelTop()), QPoint(75, 90));
        QVERIFY(!c.isEnabled());
        // Never stored: a latched button comes back released.
        QVERIFY(!c.Presionado());
    }

    void ordenDeLectura()
    {
        Banco banco;
        // Lower-case keys are matched too. The reported names show the load order: type, picture,
        // pressed colour and icon size, then both picture coordinates, font and caption. The
        // picture coordinates follow again, then the label coordinates and Enabled, with each
        // coordinate setter adding its flag name.
        banco.boton.cargaPropiedades(BolsaPropiedades(QJsonObject{
            {"posicionmanual", true}, {"posicionlabelmanual", true}, {"imageleft", 30}, {"labeltop", 15}}));
        QCOMPARE(banco.claves(),
                 QStringList({"Tipo", "Picture", "ColorPresionado", "TamanioIcono", "ImageLeft", "posicionManual",
                              "ImageTop", "posicionManual", "Fuente", "Caption", "ImageLeft", "posicionManual",
                              "ImageTop", "posicionManual", "LabelLeft", "posicionLabelManual", "LabelTop",
                              "posicionLabelManual", "Enabled"}));
        // Keys missing from the bag load as 0: the picture top and the label left.
        QCOMPARE(QPoint(banco.boton.ImageLeft(), banco.boton.ImageTop()), QPoint(30, 0));
        QCOMPARE(QPoint(banco.boton.LabelLeft(), banco.boton.LabelTop()), QPoint(0, 15));
    }

    void imagenLeftSinColocacionManual()
    {
        // Read and applied, then centred by the layout pass, and not written back.
        Banco banco;
        banco.boton.cargaPropiedades(BolsaPropiedades(QJsonObject{{"ImageLeft", 30}, {"LabelLeft", 45}}));
        QVERIFY(!banco.boton.posicionManual());
        QCOMPARE(banco.boton.rectImagen().center(), QPointF(600, 300));
        BolsaPropiedades bolsa;
        banco.boton.escribePropiedades(bolsa);
        QVERIFY(!bolsa.contiene("ImageLeft"));
        QVERIFY(!bolsa.contiene("LabelLeft"));
    }

    void valorMaloSeSalta()
    {
        Banco banco;
        banco.boton.cargaPropiedades(BolsaPropiedades(
            QJsonObject{{"Tipo", "abc"}, {"Picture", 5}, {"Caption", "OK"}, {"ColorPresionado", QJsonArray()}}));
        // A key of the wrong JSON type is skipped and leaves the instance value, 0, instead of the
        // default an absent key gets. The other keys are still read, so Caption becomes OK.
        QCOMPARE(banco.boton.Tipo(), 0);
        QCOMPARE(banco.boton.ColorPresionado(), 0u);
        QCOMPARE(banco.boton.caption(), QString("OK"));
    }

    void reposoDesbordadoAlLeer()
    {
        // A stored position beyond 16 bits moves the element, keeps the old
        // rest position, and the layout pass puts it back there.
        Banco banco;
        banco.boton.cargaPropiedades(
            BolsaPropiedades(QJsonObject{{"posicionManual", true}, {"ImageLeft", 40000}, {"ImageTop", 30}}));
        // 40000 is out of range, so after layout the left edge is the unchanged rest value 0,
        // while the in-range top of 30 stays.
        QCOMPARE(banco.boton.ImageLeft(), 0);
        QCOMPARE(banco.boton.ImageTop(), 30);
    }

    void bordeSegunModo()
    {
        Banco banco;
        // Design mode loads with a border shown and user mode loads with none; each load is made
        // after its mode is set.
        banco.boton.setModoUsuario(false);
        banco.boton.cargaPropiedades(BolsaPropiedades());
        QVERIFY(banco.boton.bordeVisible());
        banco.boton.setModoUsuario(true);
        banco.boton.cargaPropiedades(BolsaPropiedades());
        QVERIFY(!banco.boton.bordeVisible());
    }

    // ---- looks ----

    void imagenPulsada()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.resize(60, 40);
        b.setTamanioIcono(1);
        b.setPicture(QPixmap::fromImage(imagenSolida(Qt::red, 16)));
        b.setColorPresionado(0x0000FF00); // green
        // Colours are read through the button, so the checks follow whatever palette the simulated
        // services give.
        const QColor cara = b.colorWindows(ColorWindows::caraBoton);
        const QColor luz = b.colorWindows(ColorWindows::luzBoton);
        const QColor sombra = b.colorWindows(ColorWindows::sombraBoton);
        // Picture frame at rest: 16 pixels centred in 60 × 40.
        const QPoint esquina(22, 12);

        QImage reposo = b.grab().toImage();
        QCOMPARE(reposo.pixel(0, 0), cara.rgb());
        QCOMPARE(reposo.pixel(esquina), QColor(Qt::red).rgb());
        QCOMPARE(reposo.pixel(esquina - QPoint(1, 1)), cara.rgb());

        banco.raton.mueve({30, 20});
        QImage hover = b.grab().toImage();
        // Hover draws a raised frame, with left and top edges in the light colour and right and
        // bottom edges in shadow.
        QCOMPARE(hover.pixel(0, 0), luz.rgb());
        QCOMPARE(hover.pixel(0, 20), luz.rgb());
        QCOMPARE(hover.pixel(59, 39), sombra.rgb());
        QCOMPARE(hover.pixel(59, 0), sombra.rgb()); // the top line stops one pixel short
        QCOMPARE(hover.pixel(0, 39), sombra.rgb());

        b.setPresionado(true);
        QImage pulsada = b.grab().toImage();
        // Pressed swaps the edges, shadow on top and left and light on bottom and right, and fills
        // the back with ColorPresionado.
        QCOMPARE(pulsada.pixel(0, 0), sombra.rgb());
        QCOMPARE(pulsada.pixel(30, 0), sombra.rgb());
        QCOMPARE(pulsada.pixel(59, 39), luz.rgb());
        QCOMPARE(pulsada.pixel(59, 0), luz.rgb());
        QCOMPARE(pulsada.pixel(5, 5), QColor(Qt::green).rgb());
        // The picture moved one pixel right and down.
        QCOMPARE(pulsada.pixel(esquina), QColor(Qt::green).rgb());
        // Moved one pixel, the red square covers (23, 13) to (38, 28): esquina + 16 is its last
        // pixel and esquina + 17 is back colour.
        QCOMPARE(pulsada.pixel(esquina + QPoint(1, 1)), QColor(Qt::red).rgb());
        QCOMPARE(pulsada.pixel(esquina + QPoint(16, 16)), QColor(Qt::red).rgb());
        QCOMPARE(pulsada.pixel(esquina + QPoint(17, 17)), QColor(Qt::green).rgb());
    }

    // A disabled button greys its picture as well as its caption; enabled
    // again, the colours come back.
    void imagenDeshabilitadaEnGris()
    {
        Banco banco;
        Rimlight& b = banco.boton;
        b.resize(60, 40);
        b.setTamanioIcono(1);
        b.setPicture(QPixmap::fromImage(imagenSolida(Qt::red, 16)));
        const QPoint centro(30, 20);
        b.setEnabled(false);
        const QColor gris = b.grab().toImage().pixelColor(centro);
        // The channels may differ by less than 24, which pure red fails; the colour name is
        // printed if the check fails.
        QVERIFY2(std::max({gris.red(), gris.green(), gris.blue()}) - std::min({gris.red(), gris.green(), gris.blue()}) < 24,
                 qPrintable(gris.name()));
        QVERIFY(gris != b.colorWindows(ColorWindows::caraBoton)); // still drawn, not left out
        b.setEnabled(true);
        QCOMPARE(b.grab().toImage().pixel(centro), QColor(Qt::red).rgb());
    }

    void imagenSinEstirar()
    {
        // A large frame draws the picture at its own size from its top-left corner.
        Banco banco;
        Rimlight& b = banco.boton;
        b.resize(60, 60);
        b.setTamanioIcono(0);
        b.setPicture(QPixmap::fromImage(imagenSolida(Qt::red, 16)));
        QImage imagen = b.grab().toImage();
        const QColor cara = b.colorWindows(ColorWindows::caraBoton);
        QCOMPARE(imagen.pixel(6, 6), QColor(Qt::red).rgb());   // frame at 6,6 (48 px centred)
        // At its own 16-pixel size the picture covers columns 6 to 21, so 22 and 5 show the face
        // colour.
        QCOMPARE(imagen.pixel(21, 21), QColor(Qt::red).rgb());
        QCOMPARE(imagen.pixel(22, 22), cara.rgb());
        QCOMPARE(imagen.pixel(5, 5), cara.rgb());
    }
};

// Creates the application object the widgets need and runs each private slot, with each _data slot
// supplying the rows for its namesake.
QTEST_MAIN(TstRimlight)
#include "tst_rimlight.moc"
