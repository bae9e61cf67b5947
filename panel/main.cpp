// Vescora: the front panel of the teaching machine.
#include "panel/Arranque.h"
#include "panel/IconosPanel.h"
#include "platform/EstiloAplicacion.h"
#include "platform/MensajesQt.h"
#include "platform/PantallaPerdida.h"
#include "platform/SenalesProceso.h"
#include "panel/DialogosVentanaActiva.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/PerifericosPrincipal.h"
#include "panel/SelectorFicheros.h"
#include "panel/VentanaPrincipal.h"
#include "panel/VentanasMemoria.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

int main(int argc, char* argv[])
{
    // Signal handling, Qt message handling and the lost-display handling are set up before
    // QApplication exists. The lost-display handling receives argc and argv ahead of it.
    SenalesProceso::prepara();
    MensajesQt::prepara();
    PantallaPerdida::prepara(QStringLiteral("Vescora"), argc, argv);
    QApplication app(argc, argv);
    // Called right after QApplication has been constructed.
    PantallaPerdida::abierta();
    EstiloAplicacion::prepara(app);
    QApplication::setApplicationName(QStringLiteral("Vescora"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(IconosPanel::aplicacion())));
    // Closing the last window does not quit; main returns what arranque.ejecuta returns.
    QApplication::setQuitOnLastWindowClosed(false);

    DialogosVentanaActiva dialogos;
    Generico generico;
    Maquina maquina;
    SelectorFicherosQt selector;
    // The primary screen's depth, on one plane. With no screen the depth is 0, which gives 2^0 = 1
    // colour, and PruebaColores::comprueba rates that Inferior.
    auto profundidad = [] {
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        return PruebaColores::Profundidad{pantalla ? pantalla->depth() : 0, 1};
    };

    Arranque arranque(generico, dialogos, maquina, selector, profundidad, QCoreApplication::applicationDirPath());
    // Connected before the start-up begins: the hand-over may already run
    // while the start-up window is being shown.
    QObject::connect(&arranque, &Arranque::terminado, &app, [&](bool bien) {
        // The main window is wired only on success: the dialogs take it as their main window, then
        // the peripherals and memory windows are installed on it.
        if (bien) {
            dialogos.fijaPrincipal(arranque.principal());
            PerifericosPrincipal::instala(*arranque.principal(), dialogos, maquina);
            VentanasMemoria::instala(*arranque.principal(), generico, dialogos, maquina, selector);
        }
    });
    return arranque.ejecuta();
}
