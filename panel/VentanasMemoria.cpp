#include "panel/VentanasMemoria.h"

#include "panel/Memoria.h"
#include "panel/VentanaPrincipal.h"
#include "panel/memoTmp.h"

VentanasMemoria::VentanasMemoria(Generico& generico, Maquina& maquina, SelectorFicheros& selector,
                                 VentanaPrincipal& ventana, bool temporizadoresReales)
    : QObject(&ventana), generico(generico), maquina(maquina), selector(selector), ventana(ventana),
      temporizadoresReales(temporizadoresReales)
{
}

VentanasMemoria* VentanasMemoria::instala(VentanaPrincipal& ventana, Generico& generico, Maquina& maquina,
                                          SelectorFicheros& selector, bool temporizadoresReales)
{
    auto* ventanas = new VentanasMemoria(generico, maquina, selector, ventana, temporizadoresReales);
    ventana.registraHerramienta(QStringLiteral("memoria"), [ventanas] { ventanas->abreMemoria(); });
    ventana.registraHerramienta(QStringLiteral("verFraccionMemoria"), [ventanas] { ventanas->abreFraccion(); });
    return ventanas;
}

void VentanasMemoria::abreMemoria()
{
    Memoria memoria(generico, maquina, selector, &ventana);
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
    auto* nuevo = new memoTmp(generico, maquina, temporizadoresReales, &ventana);
    nuevo->setAttribute(Qt::WA_DeleteOnClose);
    if (!nuevo->carga()) {
        delete nuevo;
        return;
    }
    visor = nuevo;
    nuevo->show();
}
