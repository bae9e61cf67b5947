// Kinemar: a three-joint industrial robot arm driven through a port of the
// machine.
#include "ArranquePeriferico.h"
#include "EstiloAplicacion.h"
#include "DialogosQt.h"
#include "MovimientoKinemar.h"
#include "ProtocoloKinemar.h"
#include "RobotKinemar.h"
#include "VentanaKinemar.h"
#include "VentanaPresentacion.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // The video panel plays through FFmpeg, which needs no further packages.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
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
