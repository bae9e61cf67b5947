/*
 * Takes a peripheral program from its start to its end. It gets the session's private folder,
 * links to the main program through `ClientePeriferico` (titles registry, dialogs, edition chooser
 * and port), and returns early with 0 or 1 when that fails or is cancelled. Otherwise it names the
 * application after the client, builds the window through the caller's function and runs the event
 * loop. The loop ends when the window hides or the link reports `enlaceCerrado`.
 */
#include "peripherals/ventanas/ArranquePeriferico.h"

#include "platform/CarpetaPrivada.h"
#include "platform/DialogosQt.h"
#include "peripherals/ventanas/ElejirVescora.h"
#include "platform/RegistroTitulos.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

int ArranquePeriferico::ejecuta(const ClientePeriferico::Opciones& opciones, PuertoPeriferico& puerto,
                                const CreaVentana& creaVentana)
{
    DialogosQt dialogos;
    const QString tituloError = QStringLiteral("Error en la carga del periferico");
    QString error;
    const QString carpeta = CarpetaPrivada::deSesion(error);
    // An empty folder means it could not be obtained. `error` then holds the reason shown to the
    // user.
    if (carpeta.isEmpty()) {
        dialogos.muestraFinal({error, IconoMensaje::Critico, tituloError});
        return 1;
    }
    RegistroTitulos registro(carpeta);
    ElejirVescora elector;
    ClientePeriferico cliente(opciones, registro, dialogos, elector, puerto);
    ClientePeriferico::Resultado resultado;
    // A `std::runtime_error` from the link is shown as the final message, and the program ends
    // with 1.
    try {
        resultado = cliente.enlazaPeriferico();
    } catch (const std::runtime_error& e) {
        dialogos.muestraFinal({QString::fromLocal8Bit(e.what()), IconoMensaje::Critico, tituloError});
        return 1;
    }
    // Only `Enlazado` goes on. `Cancelado` ends with 0, and `SinPrograma` or `SinEnlace` end with
    // 1 without a further message here.
    switch (resultado) {
    case ClientePeriferico::Resultado::Enlazado:
        break;
    case ClientePeriferico::Resultado::Cancelado:
        return 0;
    case ClientePeriferico::Resultado::SinPrograma:
    case ClientePeriferico::Resultado::SinEnlace:
        return 1;
    }
    QApplication::setApplicationName(cliente.tituloAplicacion());
    std::unique_ptr<QWidget> ventana = creaVentana(cliente);
    // From here on, the dialogs open over the program's window.
    dialogos.fijaPadre(ventana.get());
    ventana->show();
    // A tool window does not end the application when it closes: the program
    // ends with its window.
    QObject::connect(ventana->windowHandle(), &QWindow::visibleChanged, [](bool visible) {
        if (!visible)
            QApplication::quit();
    });
    // The main program closed: the client has given up the name and told
    // the user; the program ends with it.
    QObject::connect(&cliente, &ClientePeriferico::enlaceCerrado, [] { QApplication::exit(0); });
    // The exit code is the event loop's: `quit` gives 0, and `enlaceCerrado` exits with 0.
    return QApplication::exec();
}
