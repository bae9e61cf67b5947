/*
 * Builds and tears down the library's shared state and routes modal windows and the wait pointer
 * through hooks that can be replaced; the message-box service falls back to the library's own
 * on-screen boxes whenever none is set.
 */
#include "textcontrol/ventanas/LibreriaLumora.h"

#include "platform/DialogosQt.h"
#include "textcontrol/ventanas/buscar.h"

#include <QApplication>
#include <QDialog>

LibreriaLumora::LibreriaLumora()
    : dialogosPropios(std::make_unique<DialogosQt>())
    , dialogosUsados(dialogosPropios.get())
{
}

LibreriaLumora::~LibreriaLumora()
{
    // A find dialog still open works on this state: it goes with it, while
    // there is an application to take it down.
    if (dialogoBuscar && QApplication::instance())
        delete dialogoBuscar.data();
}

LibreriaLumora& LibreriaLumora::global()
{
    // Built on first call and destroyed at process exit, which may come after the application
    // object is gone, so the destructor checks for one.
    static LibreriaLumora libreria;
    return libreria;
}

void LibreriaLumora::setDialogos(ServicioDialogos* dialogos)
{
    dialogosUsados = dialogos ? dialogos : dialogosPropios.get();
}

int LibreriaLumora::muestraModal(QDialog& ventana) const
{
    if (muestraModal_)
        return muestraModal_(ventana);
    return ventana.exec();
}

void LibreriaLumora::punteroEspera()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void LibreriaLumora::punteroNormal()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void LibreriaLumora::procesaEventos()
{
    QApplication::processEvents();
}
