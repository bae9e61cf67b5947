#pragma once

#include "core/GanchosPaso.h"

#include <QObject>

class Maquina;
class ModeloGridTraza;
class ModeloTraza;
class SiguienteInstruccion;

/// The step hooks of the front panel: the trace tree, the trace grid and the
/// next-instruction panel, written as each machine step goes by. The panel
/// hands this object to the executor and binds its views to the three
/// models it owns.
class TrazaEjecucion : public QObject, public GanchosPaso
{
    Q_OBJECT

public:
    /// Traces `maquina`: its readouts, and its memory for the next instruction.
    explicit TrazaEjecucion(const Maquina& maquina, QObject* padre = nullptr);

    /// The trace tree (with the deshabilitado and estados switches).
    ModeloTraza& traza() const { return *arbol; }
    /// The trace grid (with the trazaSeria switch).
    ModeloGridTraza& grid() const { return *rejilla; }
    /// The next-instruction panel.
    SiguienteInstruccion& siguiente() const { return *panel; }

    /// Opens the run's trace root when the tree is on and none is open.
    void antesDeCaptar() override;
    /// Adds the tree node (unless deshabilitado) and the grid row (unless
    /// trazaSeria).
    void instruccionEjecutada(const QString& textoInstruccion, int claseInstruccion) override;
    /// Shows the instruction now at PC.
    void despuesDelPaso() override;

    /// The trace viewer's CLEAR: empties the tree, sets both counters to 0,
    /// closes the open root and blanks the next-instruction panel. The grid
    /// keeps its rows.
    void borraTraza();

private:
    ModeloTraza* arbol;
    ModeloGridTraza* rejilla;
    SiguienteInstruccion* panel;
};
