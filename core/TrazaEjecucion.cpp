#include "TrazaEjecucion.h"

#include "ModeloGridTraza.h"
#include "ModeloTraza.h"
#include "SiguienteInstruccion.h"

TrazaEjecucion::TrazaEjecucion(Generico& generico, const EstadoMaquina& estado, QObject* padre)
    : QObject(padre),
      arbol(new ModeloTraza(generico, estado, this)),
      rejilla(new ModeloGridTraza(generico, estado, this)),
      panel(new SiguienteInstruccion(generico, estado, this))
{
}

void TrazaEjecucion::antesDeCaptar()
{
    arbol->anotaRaiz();
}

void TrazaEjecucion::instruccionEjecutada(const QString& textoInstruccion, int claseInstruccion)
{
    arbol->anotaNodo(textoInstruccion, claseInstruccion);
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
