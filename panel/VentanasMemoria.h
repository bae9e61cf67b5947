#pragma once

#include "panel/memoTmp.h"

#include <QObject>
#include <QPointer>

class Generico;
class Maquina;
class SelectorFicheros;
class ServicioDialogos;
class VentanaPrincipal;

/// Plugs the memory window and the memory fragment viewer into the main
/// window's commands: "memoria" opens `Memoria` modally, each time anew;
/// "verFraccionMemoria" opens the one `memoTmp` modeless, or brings it
/// forward when it is open.
class VentanasMemoria : public QObject
{
    Q_OBJECT

public:
    /// With `temporizadoresReales` false the viewer's timer moves only when
    /// tests tick it.
    VentanasMemoria(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
                    VentanaPrincipal& ventana, bool temporizadoresReales = true);

    /// Registers both commands on the main window; the object lives as long
    /// as the window.
    static VentanasMemoria* instala(VentanaPrincipal& ventana, Generico& generico, ServicioDialogos& dialogos,
                                    Maquina& maquina, SelectorFicheros& selector, bool temporizadoresReales = true);

    /// The memory window, modal.
    void abreMemoria();
    /// The fragment viewer, modeless.
    void abreFraccion();
    /// The viewer while it is open; null otherwise.
    memoTmp* fraccion() const { return visor; }

private:
    Generico& generico;
    ServicioDialogos& dialogos;
    Maquina& maquina;
    SelectorFicheros& selector;
    VentanaPrincipal& ventana;
    bool temporizadoresReales;
    QPointer<memoTmp> visor;
};
