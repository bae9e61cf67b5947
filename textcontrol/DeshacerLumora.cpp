/*
 * Applies the undo store's prepared edits to the text box and then places the caret. Undo and Redo
 * ask HistorialUndo for an EdicionUndo against the current text. When one comes back, they switch
 * recording off, apply it inside an update, and confirm the step to the store. An AlSalir turns
 * recording back on whatever happens.
 */
#include "textcontrol/DeshacerLumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/logica/EdicionUndo.h"
#include "textcontrol/logica/EstadoEdicion.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"

DeshacerLumora::DeshacerLumora(Lumora& control) : control(control) {}

void DeshacerLumora::aplica(const EdicionUndo& e)
{
    SuperficieTexto& caja = control.texto();
    // The stretch to remove is replaced by nothing. A pure removal ends here, with the caret at
    // inicio.
    if (e.quitar > 0) {
        caja.setSelStart(e.inicio);
        caja.setSelLength(e.quitar);
        caja.setSelText(QString());
        if (e.poner.isEmpty())
            return;
    }
    // The text put back arrives black and is coloured later.
    caja.setSelStart(e.inicio);
    caja.setSelLength(0);
    // The colour is set with nothing selected, so the text inserted next takes it.
    caja.setSelColor(0);
    if (!e.poner.isEmpty())
        caja.setSelText(e.poner);
    caja.setSelStart(e.inicio);
    // Marking a paste makes the next line change colour from the previous line start up to the
    // caret.
    if (e.pegado)
        control.estadoEdicion().pegadoPendiente = true;
    // Either the put-back text is selected, or the caret goes just after it.
    if (e.selecciona)
        caja.setSelLength(qint32(e.poner.size()));
    else
        caja.setSelStart(e.inicio + qint32(e.poner.size()));
}

void DeshacerLumora::alTerminar()
{
    // A caret now on another line than the last line change has its
    // stretch coloured at the next line change.
    SuperficieTexto& caja = control.texto();
    EstadoEdicion& estado = control.estadoEdicion();
    // Both sides count lines from 0.
    if (caja.GetLineFromChar(caja.SelStart()) != estado.lineaAnterior)
        estado.pegadoPendiente = true;
}

void DeshacerLumora::Undo()
{
    HistorialUndo& historial = control.historial();
    // Declared before the inner AlSalir, so recording comes back on after finActualizacion has
    // run.
    AlSalir graba([&] { historial.grabaUndo = true; });
    if (const auto edicion = historial.preparaUndo(control.texto().Text())) {
        control.inicioActualizacion();
        AlSalir fin([&] { control.finActualizacion(); });
        historial.grabaUndo = false;
        aplica(*edicion);
        // Confirmed only after the edit has been applied, so an exception in aplica leaves the
        // store step unconfirmed.
        historial.confirmaUndo();
    }
    alTerminar();
}

void DeshacerLumora::Redo()
{
    HistorialUndo& historial = control.historial();
    AlSalir graba([&] { historial.grabaUndo = true; });
    if (const auto edicion = historial.preparaRedo(control.texto().Text())) {
        control.inicioActualizacion();
        AlSalir fin([&] { control.finActualizacion(); });
        historial.grabaUndo = false;
        aplica(*edicion);
        historial.confirmaRedo();
    }
    alTerminar();
}
