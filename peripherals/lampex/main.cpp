// Lampex: an output port of the machine shown on eight lamps.
#include "peripherals/ventanas/ArranquePeriferico.h"
#include "platform/EstiloAplicacion.h"
#include "platform/MensajesQt.h"
#include "platform/PantallaPerdida.h"
#include "platform/SenalesProceso.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "peripherals/lampex/VentanaLampex.h"

#include <QApplication>

int main(int argc, char** argv)
{
    SenalesProceso::prepara();
    MensajesQt::prepara();
    // The lost-screen handling is prepared with the arguments before `QApplication` exists and
    // told it is open once the application has been made.
    PantallaPerdida::prepara(QStringLiteral("Lampex"), argc, argv);
    QApplication app(argc, argv);
    PantallaPerdida::abierta();
    EstiloAplicacion::prepara(app);
    // The model is the port handed to the link client and also the model of the window. It lives
    // until `main` returns, which keeps both references valid.
    ModeloLampex modelo;
    return ArranquePeriferico::ejecuta({QStringLiteral("Lampex")}, modelo, [&](ClientePeriferico& cliente) {
        return std::make_unique<VentanaLampex>(modelo, cliente);
    });
}
