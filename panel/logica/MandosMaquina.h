#pragma once

#include "platform/Aviso.h"
#include "platform/Pregunta.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class EstadoMaquina;
class Maquina;
class ModeloTraza;
class TablaProgramas;

/// The front panel's machine controls without their buttons: RESET, Step,
/// Run and Stop, the delay between the instructions of a run and the
/// stop-address and delay dialogs (each a question the window asks and an
/// answer it hands back, with the refusal's message returned).
///
/// A run is a loop on the caller's thread: one instruction, the pending
/// events, the delay (which keeps processing events), then the stop test:
/// the first four characters of I_PC against FIN, ignoring case. The test
/// follows the instruction, so the instruction at the stop address is not
/// executed. Stop, RESET and every other command arrive through the event
/// processing, between two instructions.
///
/// A step that fails (the memory image refused it) ends a run; `fallo`
/// carries the message for the window to show.
class MandosMaquina : public QObject
{
    Q_OBJECT

public:
    /// Executes one machine instruction; false when it could not complete,
    /// which ends a run. The machine's executor unless replaced.
    using Paso = std::function<bool()>;
    /// Processes the pending events; may wait up to the given milliseconds
    /// for one to arrive (0: do not wait).
    using ProcesaEventos = std::function<void(int esperaMaximaMs)>;
    /// A monotonic clock in milliseconds.
    using Reloj = std::function<qint64()>;

    /// The banner rows written on the character screen.
    static const QString bannerFila1; ///< "    Vescora    "
    static const QString bannerFila2; ///< "  Version 1.4  "

    /// RESET closes the open root of `traza` (none: no trace to close).
    MandosMaquina(Maquina& maquina, TablaProgramas& tabla, ModeloTraza* traza = nullptr, QObject* padre = nullptr);

    /// The delay in milliseconds between two instructions of a run.
    qint32 retardoInstrucciones = 0;

    void fijaPaso(Paso paso) { this->paso = std::move(paso); }
    void fijaProcesaEventos(ProcesaEventos procesa) { procesaEventos = std::move(procesa); }
    void fijaReloj(Reloj reloj) { this->reloj = std::move(reloj); }

    /// Puts every readout back to its start value with PC at the selected
    /// program's first instruction, closes the trace root, clears the screen
    /// memory and writes the banner on the screen.
    void RESET();
    /// Executes one instruction (the Step button). Returns whether the
    /// instruction completed (none runs during a run); a failure was told
    /// through `fallo`.
    bool pasoAPaso();
    /// Runs until the stop address or Stop; returns when the run has ended.
    void ejecutar();
    /// Asks the run to stop after the instruction in progress (the Stop button).
    void pideDetener() { detener = true; }
    /// Ends a run for good because the program is closing.
    void abandona();
    /// The delay between two instructions of a run; keeps processing events.
    void retardar();
    /// The stop-address dialog of FIN, with FIN as the default.
    Pregunta preguntaFin() const;
    /// Takes its answer (none: Cancel): a 16-bit hex address becomes FIN;
    /// anything else but an empty answer is refused with the message.
    std::optional<Aviso> respondeFin(const std::optional<QString>& respuesta);
    /// The delay dialog: the delay in milliseconds between the instructions
    /// of a run, with the current delay as the default.
    Pregunta preguntaRetardo() const;
    /// Takes its answer (none: Cancel): a number (sign, decimals and
    /// exponent allowed) rounded to a whole 32-bit value is taken; anything
    /// else but an empty answer is refused with the message and the delay
    /// stays.
    std::optional<Aviso> respondeRetardo(const std::optional<QString>& respuesta);
    /// The banner on the character screen.
    void escribeBanner();

    /// True while a run is in progress.
    bool enEjecucion() const { return ejecutando; }
    /// The stop request of the run in progress.
    bool detenerPedido() const { return detener; }
    /// True once abandona was called.
    bool abandonado() const { return fin; }
    /// The stop test: I_PC's first four characters equal FIN, ignoring case.
    bool enDireccionFinal() const;

Q_SIGNALS:
    /// A run begins: the panel switches to its running state.
    void ejecucionIniciada();
    /// A run has ended: the panel switches back to idle.
    void ejecucionTerminada();
    /// RESET has finished.
    void reiniciado();
    /// A step or the screen memory failed; the message is for the user.
    void fallo(const QString& mensaje);

private:
    /// Runs one instruction; a failure is announced and returns false.
    bool ejecutaUna();

    Maquina& maquina;
    EstadoMaquina& estado;
    TablaProgramas& tabla;
    ModeloTraza* traza;
    Paso paso;
    ProcesaEventos procesaEventos;
    Reloj reloj;
    bool detener = false;
    bool ejecutando = false;
    bool fin = false;
};
