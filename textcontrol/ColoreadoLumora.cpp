/*
 * Colours the control's characters by token with the lexer's colours, and paints lines back to the
 * plain colour. ColoreaTodo and coloreaLinea work out a character range and call the control's
 * coloreaRango. That call can first paint a marked error line plain through the control's
 * descoloreaLinea, which paints through pintaTramo. Each rewrite sets estado.ocupado and restores
 * its earlier value on exit, so a nested rewrite leaves the outer busy state as it was. The
 * selection is put back afterwards.
 */
#include "textcontrol/ColoreadoLumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/logica/ColoreadoTokens.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/EstadoEdicion.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"

ColoreadoLumora::ColoreadoLumora(Lumora& control) : control(control) {}

void ColoreadoLumora::ColoreaTodo()
{
    // Line -1 means the range is not a single line, so no error mark is dropped before colouring.
    control.coloreaRango(0, control.texto().longitud(), -1);
    // With the flag cleared, the next text change paints the caret line plain again before editing
    // goes on.
    control.estadoEdicion().lineaModificada = false;
}

void ColoreadoLumora::coloreaLinea(qint32 linea)
{
    EstadoEdicion& estado = control.estadoEdicion();
    // No span comes back when the line does not exist in the document.
    const auto tramo = ColoreadoTokens::tramoColoreado(control.texto().documentoCRLF(), linea);
    if (tramo) {
        control.coloreaRango(tramo->inicio, tramo->fin, linea);
    } else if (control.Colorear() && linea == estado.lineaError && linea != 0) {
        // The marked line is gone (lines were removed): nothing to colour,
        // but its mark goes, as colouring it would have taken it.
        control.descoloreaLinea(linea);
    }
    estado.lineaModificada = false;
}

void ColoreadoLumora::descoloreaLinea(qint32 linea)
{
    EstadoEdicion& estado = control.estadoEdicion();
    // The mark goes even when the line lies past the end and nothing is painted.
    if (estado.lineaError == linea)
        estado.lineaError = -1;
    // TotalLineas is the count taken at the last change, so a line beyond it paints nothing.
    if (linea > control.TotalLineas())
        return;
    SuperficieTexto& caja = control.texto();
    const auto tramo = ColoreadoTokens::tramoLinea(caja.documentoCRLF(), linea);
    if (!tramo)
        return;
    // colorDe(0) is the plain colour. The caret goes back to the selection start, which drops any
    // selection.
    pintaTramo(control, tramo->inicio, tramo->fin - tramo->inicio, control.colorDe(0), caja.SelStart());
}

void ColoreadoLumora::pintaTramo(Lumora& control, qint32 inicio, qint32 longitud, const QColor& color,
                                 qint32 inicioSeleccion)
{
    SuperficieTexto& caja = control.texto();
    EstadoEdicion& estado = control.estadoEdicion();
    // The earlier value is kept so that a call inside another rewrite does not clear the outer
    // busy state on exit.
    const bool ocupadoAntes = estado.ocupado;
    estado.ocupado = true;
    control.inicioActualizacion();
    AlSalir fin([&] {
        control.finActualizacion();
        estado.ocupado = ocupadoAntes;
    });
    caja.documentoCRLF().pintaRango(inicio, longitud, color);
    // The caret stays where it was, with nothing selected.
    if (caja.SelLength() != 0 || caja.SelStart() != inicioSeleccion)
        caja.setSelStart(inicioSeleccion);
}

void ColoreadoLumora::coloreaRango(qint32 inicio, qint32 fin, qint32 linea)
{
    if (!control.Colorear())
        return;
    SuperficieTexto& caja = control.texto();
    EstadoEdicion& estado = control.estadoEdicion();
    // Drawing is frozen before the error line is painted plain, so the whole recolouring shows at
    // once. descongela is declared before repone, so it runs last, after the margin has come back.
    caja.congelaDibujo();
    AlSalir descongela([&] { caja.descongelaDibujo(); });
    if (linea != -1 && linea == estado.lineaError && linea != 0)
        control.descoloreaLinea(linea);

    const bool ocupadoAntes = estado.ocupado;
    estado.ocupado = true;
    // The text box is moved out of view while colouring. The move is counted, so nested calls move
    // it only once.
    control.desplazaMargenTexto();
    AlSalir repone([&] {
        control.restauraMargenTexto();
        estado.ocupado = ocupadoAntes;
    });
    // An inverted range still drops the error line and undoes the margin shift through repone.
    if (inicio > fin)
        return;

    const qint32 inicioSeleccion = caja.SelStart();
    const qint32 largoSeleccion = caja.SelLength();
    const LenguajeLumora& lenguaje = control.lenguaje();
    // Auto-correction is passed on only when lenguajeSensible is off.
    ColoreadoTokens::colorea(caja.documentoCRLF(), control.lenguaje().lexico, inicio, fin,
                             lenguaje.autoCorreccion && !lenguaje.lenguajeSensible,
                             [this](qint32 color) { return control.colorDe(color); });
    // The selection is set back only when colouring moved it, which avoids needless setter calls.
    if (caja.SelStart() != inicioSeleccion || caja.SelLength() != largoSeleccion) {
        caja.setSelStart(inicioSeleccion);
        caja.setSelLength(largoSeleccion);
    }
}
