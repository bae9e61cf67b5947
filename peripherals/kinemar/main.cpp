// Kinemar: a three-joint industrial robot arm driven through a port of the
// machine.
#include "peripherals/ventanas/ArranquePeriferico.h"
#include "platform/EstiloAplicacion.h"
#include "platform/MensajesQt.h"
#include "platform/PantallaPerdida.h"
#include "platform/SenalesProceso.h"
#include "platform/DialogosQt.h"
#include "peripherals/kinemar/logica/MovimientoKinemar.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "peripherals/kinemar/VentanaKinemar.h"
#include "peripherals/kinemar/VentanaPresentacion.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    SenalesProceso::prepara();
    MensajesQt::prepara();
    PantallaPerdida::prepara(QStringLiteral("Kinemar"), argc, argv);
    // The video panel plays through FFmpeg, which needs no further packages.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    PantallaPerdida::abierta();
    EstiloAplicacion::prepara(app);

    // The start-up window shows while the program looks for Vescora.
    VentanaPresentacion presentacion;
    presentacion.show();
    QApplication::processEvents();

    RobotKinemar robot;
    robot.fijaLimites(RobotKinemar::limiteMinimoInicial, RobotKinemar::limiteMaximoInicial);
    ProtocoloKinemar protocolo(robot);
    MovimientoKinemar movimiento(robot);
    DialogosQt dialogos;
    return ArranquePeriferico::ejecuta(ProtocoloKinemar::opcionesCliente(), protocolo, [&](ClientePeriferico& cliente) {
        auto ventana = std::make_unique<VentanaKinemar>(robot, protocolo, movimiento, cliente, dialogos,
                                                        QCoreApplication::applicationDirPath());
        dialogos.fijaPadre(ventana.get());
        ventana->fijaRecalculo();
        // The start-up window closes once the main window shows.
        QTimer::singleShot(0, &presentacion, &QWidget::close);
        return ventana;
    });
}
