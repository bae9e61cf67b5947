/*
 * Builds Keyvex's window from two nested frames holding eight columns, each with two Rimlight
 * buttons and a number label, all placed in twips. A click goes to the model's pulsaUno or
 * pulsaCero; the model's columnaCambiada then drives muestraColumna, which presses one button of
 * the pair and releases the other. The buttons show the model's current bits before that
 * connection is made.
 */
#include "peripherals/keyvex/VentanaKeyvex.h"

#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "peripherals/keyvex/ModeloKeyvex.h"
#include "controls/Rimlight/Rimlight.h"

#include <QFrame>
#include <QLabel>

VentanaKeyvex::VentanaKeyvex(ModeloKeyvex& modelo, ClientePeriferico& cliente, ServiciosControl* servicios,
                             QWidget* padre)
    : VentanaPeriferico(cliente, IconosPeriferico::keyvex(), 3375, 1050, Colocacion::DelSistema, padre)
    , modelo(modelo)
{
    Q_INIT_RESOURCE(keyvex);

    auto* exterior = new QFrame(this);
    exterior->setFrameStyle(QFrame::Panel | QFrame::Raised);
    exterior->setGeometry(RectanguloTwips::rect(60, 60, 3255, 930));
    auto* interior = new QFrame(exterior);
    interior->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    interior->setGeometry(RectanguloTwips::rect(150, 90, 2955, 600));

    QFont numeros(QStringLiteral("Arial"));
    numeros.setPointSizeF(8.25);
    QPalette grisOscuro = palette();
    grisOscuro.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    for (int i = 0; i < ModeloKeyvex::numColumnas; ++i) {
        // Column 7 at the left, column 0 at the right.
        const int izquierda = 90 + (7 - i) * 360;
        auto* uno = new Rimlight(interior, servicios);
        uno->setObjectName(QStringLiteral("Rimlight2(%1)").arg(i));
        uno->setGeometry(RectanguloTwips::rect(izquierda, 30, 255, 255));
        Rimlight2[size_t(i)] = uno;
        auto* cero = new Rimlight(interior, servicios);
        cero->setObjectName(QStringLiteral("Rimlight1(%1)").arg(i));
        cero->setGeometry(RectanguloTwips::rect(izquierda, 315, 255, 255));
        Rimlight1[size_t(i)] = cero;

        auto* numero = new QLabel(QString::number(i), exterior);
        numero->setFont(numeros);
        numero->setPalette(grisOscuro);
        numero->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label lives in exterior, whose interior frame starts 150 twips in; moving the
        // 345-wide label 45 left centres it under the 255-wide button (150 + izquierda + 127.5 for
        // both).
        numero->setGeometry(RectanguloTwips::rect(150 + izquierda - 45, 705, 345, 210));

        connect(uno, &Rimlight::Click, this, [this, i] { this->modelo.pulsaUno(i); });
        connect(cero, &Rimlight::Click, this, [this, i] { this->modelo.pulsaCero(i); });
    }

    aplicaDatos(QStringLiteral(":/keyvex/VentanaKeyvex.json"));

    // Shows every column's current bit before the model is connected, so the window starts
    // matching the model.
    for (int i = 0; i < ModeloKeyvex::numColumnas; ++i)
        muestraColumna(i, modelo.bit(i));
    connect(&modelo, &ModeloKeyvex::columnaCambiada, this, &VentanaKeyvex::muestraColumna);
}

void VentanaKeyvex::muestraColumna(int i, bool uno)
{
    Rimlight2[size_t(i)]->setPresionado(uno);
    Rimlight1[size_t(i)]->setPresionado(!uno);
}
