/*
 * Forwards each machine step to three models that this QObject owns. Before the fetch, the tree
 * may open a root. After execution, the tree and possibly the grid record the instruction. After
 * the step, the panel shows the next one.
 */
#include "core/TrazaEjecucion.h"

#include "core/Maquina.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "core/SiguienteInstruccion.h"

TrazaEjecucion::TrazaEjecucion(const Maquina& maquina, QObject* padre)
    : QObject(padre),
      arbol(new ModeloTraza(maquina.estado, this)),
      rejilla(new ModeloGridTraza(maquina.estado, this)),
      panel(new SiguienteInstruccion(maquina, this))
{
}

void TrazaEjecucion::antesDeCaptar()
{
    arbol->anotaRaiz();
}

void TrazaEjecucion::instruccionEjecutada(const QString& textoInstruccion, int claseInstruccion)
{
    arbol->anotaNodo(textoInstruccion, claseInstruccion);
    // The tree always receives the call, but the grid row is skipped while trazaSeria() returns
    // true.
    if (!rejilla->trazaSeria())
        rejilla->anotaFilaTraza(textoInstruccion);
}

void TrazaEjecucion::despuesDelPaso()
{
    panel->muestraSiguienteInstruccion();
}

void TrazaEjecucion::borraTraza()
{
    arbol->borra();
    panel->borra();
}
