// Keyvex: an input port of the machine set with eight pairs of buttons.
#include "peripherals/ventanas/ArranquePeriferico.h"
#include "platform/EstiloAplicacion.h"
#include "platform/MensajesQt.h"
#include "platform/PantallaPerdida.h"
#include "platform/SenalesProceso.h"
#include "peripherals/keyvex/ModeloKeyvex.h"
#include "peripherals/keyvex/VentanaKeyvex.h"

#include <QApplication>

int main(int argc, char** argv)
{
    SenalesProceso::prepara();
    MensajesQt::prepara();
    PantallaPerdida::prepara(QStringLiteral("Keyvex"), argc, argv);
    QApplication app(argc, argv);
    PantallaPerdida::abierta();
    EstiloAplicacion::prepara(app);
    ModeloKeyvex modelo;
    return ArranquePeriferico::ejecuta({QStringLiteral("Keyvex")}, modelo, [&](ClientePeriferico& cliente) {
        // Every column starts with its "0" pressed: the byte reads 0.
        for (int i = 0; i < ModeloKeyvex::numColumnas; ++i)
            modelo.pulsaCero(i);
        return std::make_unique<VentanaKeyvex>(modelo, cliente);
    });
}
