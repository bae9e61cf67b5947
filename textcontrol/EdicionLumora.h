#pragma once

#include "textcontrol/logica/EstadoEdicion.h"

#include <QObject>
#include <QString>

class HistorialUndo;
class Lumora;
class SuperficieTexto;

/// The editing pipeline of the text control: everything between an event
/// of the text box and what the host receives. It keeps the line
/// bookkeeping, has the line being edited painted plain and the line left
/// behind coloured again, records the undo snapshot of each change, indents
/// after Enter, turns Tab into spaces, swallows Ctrl with a key, and raises
/// the control's events. While the control is busy rewriting its own text
/// (`ocupado`) the text box's events are ignored.
class EdicionLumora : public QObject
{
    Q_OBJECT

public:
    /// The pipeline of control over its text box and undo store; connects
    /// itself to the text box's events.
    EdicionLumora(Lumora& control, SuperficieTexto& texto, HistorialUndo& historial);

    /// The editing state, read and set by the colouring, undo and error marking.
    EstadoEdicion estado;

    /// 1-based line of the selection start.
    qint32 LineaActual() const;
    /// 1-based column of the selection start within its line.
    qint32 ColumnaActual() const;
    /// The line count taken at the last change; 0 before any change.
    qint32 TotalLineas() const { return estado.numLineas; }
    /// Text of the 1-based line numLinea; throws std::invalid_argument
    /// below 1 or more than one line past the last line end.
    QString ContenidoLinea(qint32 numLinea) const;

    /// The Tab stand-in took the focus: inserts the tab's spaces at the
    /// caret and gives the focus back to the text box.
    void alEnfocarTabulador();

private:
    void alCambiarTexto();
    void alCambiarSeleccion();
    void alBajarTecla(qint16& keyCode, qint16& shift);
    void alPulsarTecla(qint16& keyAscii);
    void alSubirTecla(qint16& keyCode, qint16& shift);
    void alPerderFoco();
    void alClicar();
    void alBajarRaton(qint16& boton, qint16& shift, float& x, float& y);
    void alMoverRaton(qint16& boton, qint16& shift, float& x, float& y);
    void alSubirRaton(qint16& boton, qint16& shift, float& x, float& y);

    Lumora& control;
    SuperficieTexto& texto;
    HistorialUndo& historial;
};
