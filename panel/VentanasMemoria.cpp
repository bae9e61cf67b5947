/*
 * Creates a helper parented to the main window and registers its two commands there. The command
 * lambdas capture the raw pointer, which stays valid because the window owns the helper. The
 * memory window is a local dialog run with exec on each command. The fragment viewer is allocated
 * on the heap, deletes itself on close, and is tracked through a QPointer that becomes null when
 * it does.
 */
#include "panel/VentanasMemoria.h"

#include "panel/Memoria.h"
#include "panel/VentanaPrincipal.h"
#include "panel/memoTmp.h"

VentanasMemoria::VentanasMemoria(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina,
                                 SelectorFicheros& selector, VentanaPrincipal& ventana, bool temporizadoresReales)
    : QObject(&ventana), generico(generico), dialogos(dialogos), maquina(maquina), selector(selector), ventana(ventana),
      temporizadoresReales(temporizadoresReales)
{
}

VentanasMemoria* VentanasMemoria::instala(VentanaPrincipal& ventana, Generico& generico, ServicioDialogos& dialogos,
                                          Maquina& maquina, SelectorFicheros& selector, bool temporizadoresReales)
{
    auto* ventanas = new VentanasMemoria(generico, dialogos, maquina, selector, ventana, temporizadoresReales);
    ventana.registraHerramienta(QStringLiteral("memoria"), [ventanas] { ventanas->abreMemoria(); });
    ventana.registraHerramienta(QStringLiteral("verFraccionMemoria"), [ventanas] { ventanas->abreFraccion(); });
    return ventanas;
}

void VentanasMemoria::abreMemoria()
{
    Memoria memoria(generico, dialogos, maquina, selector, &ventana);
    memoria.exec();
}

void VentanasMemoria::abreFraccion()
{
    if (visor) {
        visor->show();
        visor->raise();
        visor->activateWindow();
        return;
    }
    auto* nuevo = new memoTmp(dialogos, maquina, temporizadoresReales, &ventana);
    nuevo->setAttribute(Qt::WA_DeleteOnClose);
    // A viewer whose carga fails is deleted at once and never stored, so the next command tries
    // again from scratch.
    if (!nuevo->carga()) {
        delete nuevo;
        return;
    }
    visor = nuevo;
    nuevo->show();
}
