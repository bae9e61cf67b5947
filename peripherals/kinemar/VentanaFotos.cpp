/*
 * Builds a fixed-size, modal-style dialog showing the arm photograph. The photo fills the top 3870
 * of the 4575 twips, with a sunken rule, the robot's name and a button below it. The button's
 * Click calls accept. The window flags omit the close-button hint that the dimensions window has,
 * so the title bar offers no close button.
 */
#include "peripherals/kinemar/VentanaFotos.h"

#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "controls/Rimlight/Rimlight.h"

#include <QFrame>
#include <QLabel>

VentanaFotos::VentanaFotos(ServiciosControl* servicios, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Registers the kinemar resources that the JSON read below needs.
    Q_INIT_RESOURCE(kinemar);
    setObjectName(QStringLiteral("fotos"));
    setWindowTitle(QStringLiteral("Fotos del IRB 4400 industrial de ABB"));
    setFixedSize(RectanguloTwips::rect(0, 0, 4620, 4575).size());

    auto* foto = new QLabel(this);
    const QRect lugar = RectanguloTwips::rect(0, 0, 4620, 3870);
    foto->setGeometry(lugar);
    // The photograph is rendered at the label's exact size, so it is not scaled again.
    foto->setPixmap(DibujosKinemar::fotografia(lugar.size()));

    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    linea->setGeometry(RectanguloTwips::rect(0, 3885, 4620, 30));

    auto* nombre = new QLabel(QStringLiteral("IRB 4400 de ABB"), this);
    nombre->setFont(EstiloKinemar::verdana(12, true));
    nombre->setGeometry(RectanguloTwips::rect(120, 4005, 3000, 420));

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(3300, 4005, 1200, 420));
    // The picture is set after the data is applied, so the button ends with the accept icon.
    if (const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/kinemar/VentanaFotos.json")))
        DatosVentana::aplica(this, *datos);
    Rimlight1->setPicture(IconosPeriferico::aceptar());
    connect(Rimlight1, &Rimlight::Click, this, &QDialog::accept);
}
