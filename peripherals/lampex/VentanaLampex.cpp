/*
 * Builds the Lampex window over a `ModeloLampex`: a raised panel of eight lamps with their bit
 * numbers, and a RESET button. The lamps copy the model at construction and then follow
 * `lamparaCambiada`, while RESET only calls the model's `reset`, whose signals switch the lamps
 * off.
 */
#include "peripherals/lampex/VentanaLampex.h"

#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/LED/diodoLED.h"

#include <QFrame>
#include <QLabel>

VentanaLampex::VentanaLampex(ModeloLampex& modelo, ClientePeriferico& cliente, ServiciosControl* servicios,
                             QWidget* padre)
    : VentanaPeriferico(cliente, IconosPeriferico::lampex(), 3225, 1050, Colocacion::DelSistema, padre)
    , modelo(modelo)
{
    Q_INIT_RESOURCE(lampex);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(RectanguloTwips::rect(60, 60, 3105, 570));

    QFont numeros(QStringLiteral("Arial"));
    numeros.setPointSizeF(8.25);
    for (int i = 0; i < ModeloLampex::numLamparas; ++i) {
        // Bit 7 at the left, bit 0 at the right.
        const int izquierda = 180 + (7 - i) * 360;
        auto* lamp = new diodoLED(panel, servicios);
        lamp->setObjectName(QStringLiteral("diodo1(%1)").arg(i));
        lamp->setGeometry(RectanguloTwips::rect(izquierda, 75, 240, 240));
        diodo1[size_t(i)] = lamp;
        auto* numero = new QLabel(QString::number(i), panel);
        numero->setFont(numeros);
        numero->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label is 360 twips wide and starts 60 twips left of the 240-twip lamp, so both are
        // centred at `izquierda` + 120.
        numero->setGeometry(RectanguloTwips::rect(izquierda - 60, 330, 360, 210));
    }

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(1035, 675, 1155, 345));

    // The window data is applied once every control exists with its object name, and the RESET
    // picture is set after it.
    aplicaDatos(QStringLiteral(":/lampex/VentanaLampex.json"));
    Rimlight1->setPicture(IconosPeriferico::reset());

    // The lamps start from the model's present state, because earlier writes emitted no signal
    // this window could have seen.
    for (int i = 0; i < ModeloLampex::numLamparas; ++i)
        diodo1[size_t(i)]->setEncendido(modelo.encendido(i));
    connect(&modelo, &ModeloLampex::lamparaCambiada, this,
            [this](int i, bool encendido) { diodo1[size_t(i)]->setEncendido(encendido); });
    // The button acts on the model, not the lamps, so the lamps and the model cannot disagree.
    connect(Rimlight1, &Rimlight::Click, this, [this] { this->modelo.reset(); });
}
