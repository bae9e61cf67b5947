#include "LibreriaLumora.h"

#include "DialogosQt.h"

#include <QApplication>
#include <QDialog>

LibreriaLumora::LibreriaLumora()
    : dialogosPropios(std::make_unique<DialogosQt>())
    , dialogosUsados(dialogosPropios.get())
{
}

// The find dialog deletes itself when it closes.
LibreriaLumora::~LibreriaLumora() = default;

LibreriaLumora& LibreriaLumora::global()
{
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
