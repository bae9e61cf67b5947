/*
 * Turns the text box's signals into the control's bookkeeping and host events. A text change
 * paints the caret line plain once per line, recolours a marked error line, records a snapshot and
 * raises change. A selection change that lands on a new line colours what was pasted and the line
 * left behind, then raises CambioDeLinea. Key and mouse handlers pass their arguments by reference
 * to the host's events, after Ctrl combinations are zeroed and Enter is indented. All of them
 * share estado with the colouring and undo code. Each connected handler except alPerderFoco does
 * nothing while estado.ocupado is set.
 */
#include "textcontrol/EdicionLumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/logica/GeneralLumora.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"

namespace {

// Key codes and shift states as the handlers compare them. shift is tested for equality, so
// soloShift and soloCtrl match only that modifier held alone.
constexpr qint16 teclaEnter = 13;
constexpr qint16 teclaInsert = 45;
constexpr qint16 soloShift = 1;
constexpr qint16 soloCtrl = 2;

} // namespace

EdicionLumora::EdicionLumora(Lumora& control, SuperficieTexto& texto, HistorialUndo& historial)
    : QObject(&control), control(control), texto(texto), historial(historial)
{
    connect(&texto, &SuperficieTexto::cambio, this, &EdicionLumora::alCambiarTexto);
    connect(&texto, &SuperficieTexto::cambioSeleccion, this, &EdicionLumora::alCambiarSeleccion);
    connect(&texto, &SuperficieTexto::teclaAbajo, this, &EdicionLumora::alBajarTecla);
    connect(&texto, &SuperficieTexto::teclaPulsada, this, &EdicionLumora::alPulsarTecla);
    connect(&texto, &SuperficieTexto::teclaArriba, this, &EdicionLumora::alSubirTecla);
    connect(&texto, &SuperficieTexto::focoPerdido, this, &EdicionLumora::alPerderFoco);
    connect(&texto, &SuperficieTexto::clic, this, &EdicionLumora::alClicar);
    connect(&texto, &SuperficieTexto::ratonAbajo, this, &EdicionLumora::alBajarRaton);
    connect(&texto, &SuperficieTexto::ratonMovido, this, &EdicionLumora::alMoverRaton);
    connect(&texto, &SuperficieTexto::ratonArriba, this, &EdicionLumora::alSubirRaton);
}

qint32 EdicionLumora::LineaActual() const
{
    // GetLineFromChar counts from 0, and the +1 makes it 1-based. For example, a caret on the
    // second line gives 2.
    return texto.GetLineFromChar(texto.SelStart()) + 1;
}

qint32 EdicionLumora::ColumnaActual() const
{
    const qint32 inicio = texto.SelStart();
    // The offset from the line's first character, plus 1. For example, SelStart 15 on a line
    // starting at 10 gives column 6.
    return inicio - texto.indiceLinea(texto.GetLineFromChar(inicio)) + 1;
}

QString EdicionLumora::ContenidoLinea(qint32 numLinea) const
{
    return GeneralLumora::dameLineaTexto(numLinea, texto.Text());
}

void EdicionLumora::alCambiarTexto()
{
    if (estado.ocupado)
        return;
    // The count is taken on every change not made by the control itself. TotalLineas reports it.
    estado.numLineas = texto.numeroLineas();
    // Lines were removed: the caret line is painted plain again.
    if (estado.numLineasAnterior > estado.numLineas)
        estado.lineaModificada = false;
    // The first change on a line paints it plain; later ones do nothing more.
    if (!estado.lineaModificada) {
        // descoloreaLinea also drops the error mark if it named this line.
        control.descoloreaLinea(LineaActual());
        estado.lineaModificada = true;
    }
    // The marked error line is recoloured on each change. lineaModificada is saved and put back
    // because coloreaLinea clears it.
    if (estado.lineaError != -1) {
        const bool antes = estado.lineaModificada;
        AlSalir repone([this, antes] { estado.lineaModificada = antes; });
        control.coloreaLinea(estado.lineaError);
    }
    estado.numLineasAnterior = estado.numLineas;
    // With recording off, as during undo and redo, no snapshot is taken and no change event is
    // raised.
    if (!historial.grabaUndo)
        return;
    historial.registra(texto.SelStart(), texto.longitud(), texto.Text());
    Q_EMIT control.change();
}

void EdicionLumora::alCambiarSeleccion()
{
    if (estado.ocupado)
        return;
    const qint32 inicio = texto.SelStart();
    const qint32 linea = texto.GetLineFromChar(inicio);
    if (linea != estado.lineaAnterior) {
        // The paste is coloured from the position recorded at the last line change up to the
        // caret.
        if (estado.pegadoPendiente) {
            // What was pasted since the last line change gets its colours.
            control.desplazaMargenTexto();
            AlSalir vuelve([this] { control.restauraMargenTexto(); });
            control.coloreaRango(estado.inicioLineaAnterior, inicio, -1);
        }
        if (estado.lineaModificada) {
            control.desplazaMargenTexto();
            AlSalir vuelve([this] { control.restauraMargenTexto(); });
            // lineaAnterior counts from 0, while coloreaLinea expects a line counted from 1.
            control.coloreaLinea(estado.lineaAnterior + 1);
        }
        estado.lineaModificada = false;
        estado.lineaAnterior = linea;
        // Kept as the start of the next pasted stretch.
        estado.inicioLineaAnterior = inicio;
        qint32 nueva = linea + 1;
        Q_EMIT control.CambioDeLinea(nueva);
    }
    // Cleared on every selection change, whether or not the line changed.
    estado.pegadoPendiente = false;
    if (historial.grabaUndo)
        Q_EMIT control.SelChange();
}

void EdicionLumora::alBajarTecla(qint16& keyCode, qint16& shift)
{
    if (estado.ocupado)
        return;
    // Ctrl with any key: the host's KeyDown receives a key code of 0.
    if (shift == soloCtrl) {
        keyCode = 0;
    } else if (keyCode == teclaInsert && shift == soloShift) {
        // Shift+Insert pastes: the pasted text arrives black and is coloured
        // at the next line change.
        estado.pegadoPendiente = true;
        // The colour is set at the caret before the paste, so the pasted text comes in plain.
        texto.setSelColor(0);
    }
    Q_EMIT control.KeyDown(keyCode, shift);
}

void EdicionLumora::alPulsarTecla(qint16& keyAscii)
{
    if (!estado.ocupado)
        Q_EMIT control.KeyPress(keyAscii);
}

void EdicionLumora::alSubirTecla(qint16& keyCode, qint16& shift)
{
    if (estado.ocupado)
        return;
    if (keyCode == teclaEnter && control.AutoTAB()) {
        // A new empty line takes the leading spaces of the line above it.
        const qint32 linea = LineaActual();
        // Only when Enter left the new line empty. textoLinea takes linea - 1 for the caret's line
        // and linea - 2 for the one above. For example, a line above of "   x" inserts three
        // spaces.
        if (linea >= 2 && texto.textoLinea(linea - 1).isEmpty()) {
            const QString anterior = texto.textoLinea(linea - 2);
            qsizetype espacios = 0;
            while (espacios < anterior.size() && anterior.at(espacios) == QLatin1Char(' '))
                ++espacios;
            texto.setSelText(QString(espacios, QLatin1Char(' ')));
        }
    }
    Q_EMIT control.KeyUp(keyCode, shift);
}

void EdicionLumora::alEnfocarTabulador()
{
    // One tab stop's worth of spaces, sized by EspaciosXTAB, is typed at the caret. The focus then
    // goes back, so typing goes on in the text box.
    texto.setSelText(GeneralLumora::espaciosTabulador(1, control.EspaciosXTAB()));
    texto.setFocus(Qt::OtherFocusReason);
}

void EdicionLumora::alPerderFoco()
{
    // Runs even while the control is busy.
    if (estado.lineaModificada) {
        // The line still being edited is coloured when the focus leaves. This runs even while the
        // control is busy.
        control.coloreaLinea(LineaActual());
        estado.lineaModificada = false;
    }
}

void EdicionLumora::alClicar()
{
    if (!estado.ocupado)
        Q_EMIT control.Click();
}

void EdicionLumora::alBajarRaton(qint16& boton, qint16& shift, float& x, float& y)
{
    if (!estado.ocupado)
        Q_EMIT control.MouseDown(boton, shift, x, y);
}

void EdicionLumora::alMoverRaton(qint16& boton, qint16& shift, float& x, float& y)
{
    if (!estado.ocupado)
        Q_EMIT control.MouseMove(boton, shift, x, y);
}

void EdicionLumora::alSubirRaton(qint16& boton, qint16& shift, float& x, float& y)
{
    if (!estado.ocupado)
        Q_EMIT control.MouseUp(boton, shift, x, y);
}
