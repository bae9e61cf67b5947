/*
 * Edits the three joints' limits in six text boxes. The constructor lays out three range pictures,
 * labels and boxes, and fills the boxes from the robot's current limits. The reset button writes
 * the initial texts back into the boxes only. done() is the one point where the boxes reach the
 * robot: it parses them with leeAlcance and either shows the warning and stays open, or sets both
 * limits and closes.
 */
#include "peripherals/kinemar/VentanaAlcance.h"

#include "peripherals/kinemar/logica/AjustesKinemar.h"
#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "controls/Rimlight/Rimlight.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "platform/ServicioDialogos.h"

#include <QLabel>
#include <QLineEdit>

VentanaAlcance::VentanaAlcance(RobotKinemar& robot, ServicioDialogos& dialogos, ServiciosControl* servicios,
                               QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , robot(robot)
    , dialogos(dialogos)
{
    // Registers the `kinemar` resources, so the `:/kinemar/` file read below can be found.
    Q_INIT_RESOURCE(kinemar);
    setObjectName(QStringLiteral("alcance"));
    setWindowTitle(QStringLiteral("Alcance del robot"));
    setFixedSize(RectanguloTwips::rect(0, 0, 5730, 4860).size());
    EstiloKinemar::fondoNegro(this);

    // The pictures sit side by side at left edges 120, 1980 and 3840, each 1740 wide with 120
    // between them.
    for (int i = 0; i < 3; ++i) {
        auto* imagen = new QLabel(this);
        const QRect lugar = RectanguloTwips::rect(120 + i * 1860, 120, 1740, 1500);
        imagen->setGeometry(lugar);
        imagen->setPixmap(DibujosKinemar::rango(i, lugar.size()));
    }
    auto* marca = EstiloKinemar::texto(this, QStringLiteral("IRB 4400 de ABB"), Qt::white, EstiloKinemar::verdana(12));
    marca->setGeometry(RectanguloTwips::rect(120, 1740, 3000, 375));

    auto* cabecera = EstiloKinemar::texto(this, QStringLiteral("    -        +"), Qt::white);
    cabecera->setGeometry(RectanguloTwips::rect(1800, 2280, 2400, 285));
    const AjustesKinemar::CajasAlcance textos = AjustesKinemar::textosAlcance(robot.limiteMinimo(), robot.limiteMaximo());
    // Rows start at 2640, 3060 and 3480. Box i is 2q+lado, so q2's maximum is i = 3, named
    // "Text4".
    for (int q = 0; q < 3; ++q) {
        const int arriba = 2640 + q * 420;
        auto* fila = EstiloKinemar::texto(this, QStringLiteral("Rango de q%1").arg(q + 1), Qt::white);
        fila->setGeometry(RectanguloTwips::rect(120, arriba, 1560, 285));
        for (int lado = 0; lado < 2; ++lado) {
            const int i = 2 * q + lado;
            QLineEdit* caja = EstiloKinemar::cajaBlanca(this, QStringLiteral("Text%1").arg(i + 1));
            caja->setGeometry(RectanguloTwips::rect(1800 + lado * 1080, arriba, 960, 285));
            // `textos` comes in the same order as `cajas`: minimum then maximum for each joint.
            caja->setText(textos[size_t(i)]);
            cajas[size_t(i)] = caja;
        }
    }

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(120, 4110, 2760, 420));
    if (const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/kinemar/VentanaAlcance.json")))
        DatosVentana::aplica(this, *datos);
    Rimlight1->setPicture(IconosPeriferico::reset());
    connect(Rimlight1, &Rimlight::Click, this, [this] {
        // Only the boxes change here; the robot's limits stay as they were until done().
        for (size_t i = 0; i < cajas.size(); ++i)
            cajas[i]->setText(AjustesKinemar::alcanceInicial[i]);
    });
}

void VentanaAlcance::done(int resultado)
{
    // Accept, reject and the close button all reach done(), so every way of closing applies the
    // boxes.
    AjustesKinemar::CajasAlcance textos;
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = cajas[i]->text();
    const auto leido = AjustesKinemar::leeAlcance(textos);
    if (const auto* aviso = std::get_if<AvisoKinemar>(&leido)) {
        dialogos.mensaje(aviso->texto, aviso->icono, aviso->titulo);
        // Returning without QDialog::done keeps the window open and leaves both limits unchanged.
        return;
    }
    // Without a warning, `leido` holds an Alcance, so std::get does not throw.
    const auto& alcance = std::get<AjustesKinemar::Alcance>(leido);
    robot.fijaLimites(alcance.minimo, alcance.maximo);
    QDialog::done(resultado);
}
