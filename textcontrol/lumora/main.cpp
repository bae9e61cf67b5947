// lumora: the design-time host of one text control.

#include "platform/EstiloAplicacion.h"
#include "platform/MensajesQt.h"
#include "platform/PantallaPerdida.h"
#include "platform/SenalesProceso.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/lumora/VentanaLumora.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    SenalesProceso::prepara();
    MensajesQt::prepara();
    PantallaPerdida::prepara(QStringLiteral("Lumora"), argc, argv);
    QApplication aplicacion(argc, argv);
    PantallaPerdida::abierta();
    EstiloAplicacion::prepara(aplicacion);
    QApplication::setApplicationName(QStringLiteral("lumora"));
    VentanaLumora ventana(LibreriaLumora::global());
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() > 1)
        ventana.abre(argumentos.at(1));
    ventana.show();
    return aplicacion.exec();
}
