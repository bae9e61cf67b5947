/*
 * Shows the robot's four link lengths over a drawing of the arm and writes them back when the
 * dialog closes. The constructor fills four line edits from the robot's current lengths, placing
 * them by index in the same a1, a3, a2, d1 order as the position and name tables. The reset button
 * only rewrites the box texts. The robot changes only in done(), which parses every box against
 * the current lengths. paintEvent draws the arm picture and one measure line per length, with a
 * leader from that line to its box.
 */
#include "peripherals/kinemar/VentanaDimensiones.h"

#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"
#include "controls/Rimlight/Rimlight.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

/// Where each box stands, in twips, in the order a1, a3, a2, d1.
const QRect lugaresCajas[4] = {
    RectanguloTwips::rect(4680, 3660, 1080, 285), // a1
    RectanguloTwips::rect(4680, 1020, 1080, 285), // a3
    RectanguloTwips::rect(4680, 2100, 1080, 285), // a2
    RectanguloTwips::rect(4680, 3180, 1080, 285), // d1
};
// Paired by index with lugaresCajas, so index 2 (a2) is named Text4 and index 3 (d1) is Text5.
const char* const nombresCajas[4] = {"Text1", "Text2", "Text4", "Text5"};

} // namespace

// The robot is held by reference, so it must outlive the dialog.
VentanaDimensiones::VentanaDimensiones(RobotKinemar& robot, ServiciosControl* servicios, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , robot(robot)
{
    // Registers the kinemar resource bundle, which the :/kinemar/ JSON read below needs.
    Q_INIT_RESOURCE(kinemar);
    setObjectName(QStringLiteral("dimensiones"));
    setWindowTitle(QStringLiteral("Dimensiones del Robot"));
    setFixedSize(RectanguloTwips::rect(0, 0, 6390, 5115).size());
    EstiloKinemar::fondoNegro(this);

    auto* aviso = EstiloKinemar::texto(this,
                                       QStringLiteral("Puede cambiar las dimensiones físicas del robot clickeando\n"
                                                      "en las mismas e introduciendo nuevos valores.\n"),
                                       Qt::white);
    aviso->setGeometry(RectanguloTwips::rect(120, 90, 6150, 600));
    aviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    zonaBrazo = RectanguloTwips::rect(120, 600, 3900, 3900);
    // The pixmap is rendered once at the zone's size; paintEvent draws it unscaled at the zone's
    // top-left.
    brazo = DibujosKinemar::brazoLateral(zonaBrazo.size());

    // textos[i] belongs to cajas[i], so the AjustesKinemar box order must match lugaresCajas and
    // nombresCajas.
    const AjustesKinemar::CajasDimensiones textos = AjustesKinemar::textosDimensiones(robot.longitudes());
    for (int i = 0; i < 4; ++i) {
        cajas[size_t(i)] = EstiloKinemar::cajaBlanca(this, QString::fromLatin1(nombresCajas[i]));
        cajas[size_t(i)]->setGeometry(lugaresCajas[i]);
        cajas[size_t(i)]->setText(textos[size_t(i)]);
    }

    auto* marca = EstiloKinemar::texto(this, QStringLiteral("IRB 4400 de ABB "), Qt::white, EstiloKinemar::verdana(12));
    marca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    marca->setGeometry(RectanguloTwips::rect(3000, 4620, 3270, 375));

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(120, 4590, 2760, 420));
    // The icon is set after the data is applied, so the button ends with the reset picture.
    if (const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/kinemar/VentanaDimensiones.json")))
        DatosVentana::aplica(this, *datos);
    Rimlight1->setPicture(IconosPeriferico::reset());
    // Only the texts change here; the robot keeps its lengths until done() reads the boxes.
    connect(Rimlight1, &Rimlight::Click, this, [this] {
        for (int i = 0; i < 4; ++i)
            cajas[size_t(i)]->setText(AjustesKinemar::dimensionesIniciales[size_t(i)]);
    });
}

void VentanaDimensiones::done(int resultado)
{
    AjustesKinemar::CajasDimensiones textos;
    // Copies every box text, including empty or non-numeric ones; leeDimensiones receives the
    // current lengths so such boxes can fall back to them.
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = cajas[i]->text();
    robot.fijaLongitudes(AjustesKinemar::leeDimensiones(textos, robot.longitudes()));
    QDialog::done(resultado);
}

void VentanaDimensiones::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.drawPixmap(zonaBrazo.topLeft(), brazo);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(EstiloKinemar::amarilloPalido, 1));

    // The picture's joints, where the scene puts them with the initial lengths.
    const CinematicaKinemar::Longitudes l;
    PuntoVistaKinemar punto;
    punto.inicializaGL(l);
    // Lowers every point by d1 / 2.5; with d1 = 100, h = 40 and the base sits at y = -40.
    const float h = l.d1 / 2.5f;
    // Projects a point in the z = 0 plane into the zone's pixel space and shifts it by the zone's
    // top-left into dialog coordinates.
    const auto en = [&](float x, float y) {
        return zonaBrazo.topLeft() + punto.proyecta({x, y, 0}, zonaBrazo.size());
    };
    const QPointF pie = en(l.a1, -h), hombro = en(l.a1, l.d1 - h), eje = en(0, l.d1 - h);
    const QPointF codo = en(l.a1, l.d1 + l.a2 - h), punta = en(l.a1 + l.a3, l.d1 + l.a2 - h);

    // One measure line per length and one leader from its middle to its box.
    const auto medida = [&](QPointF desde, QPointF hasta, QPointF desplazamiento, const QLineEdit* caja) {
        const QLineF linea(desde + desplazamiento, hasta + desplazamiento);
        g.drawLine(linea);
        // The leader runs from the middle of the shifted line to 4 pixels left of the box, at the
        // box's vertical centre.
        g.drawLine(linea.center(), QPointF(caja->geometry().left() - 4, caja->geometry().center().y()));
    };
    // The offsets push each measure line off the drawn link: 14 px below for a1, 14 px above for
    // a3, 22 px left for a2, 40 px right for d1.
    medida(eje, hombro, {0, 14}, cajas[0]);     // a1
    medida(codo, punta, {0, -14}, cajas[1]);    // a3
    medida(hombro, codo, {-22, 0}, cajas[2]);   // a2
    medida(pie, hombro, {40, 0}, cajas[3]);     // d1
}
