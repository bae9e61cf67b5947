#pragma once

#include "panel/ModeloDiferido.h"
#include "panel/logica/EdicionLecturas.h"
#include "core/imagenes/ImagenesClase.h"
#include "panel/logica/MandosMaquina.h"
#include "core/imagenes/ProxyImagenesClase.h"
#include "panel/logica/TablaProgramas.h"
#include "core/TrazaEjecucion.h"
#include "platform/VisorAyuda.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

class Botonera;
class CaminoDatos;
class ConexionPerifericos;
class Ensamblador;
class ColumnaDerecha;
class FranjaSuperior;
class Generico;
class Maquina;
class PestanaTraza;
class QLabel;
class QTabWidget;
class SelectorFicheros;
class ServicioDialogos;
class diodoLED;

/// The main window `main` ("Vescora 1.4"): the front panel of the machine
/// it is given. It holds the machine's trace (the executor's step hooks
/// while the window lives), the program table and the machine controls,
/// and shows them: the top
/// strip of buttons, the menu bar, the datapath drawing and the trace grid
/// on a tab control, and the right column of fold-out containers.
///
/// `carga` runs the load sequence (the start-up window calls it once);
/// closing the window unloads it: the memory image is closed and the
/// program ends. Closing during a run first ends the run. Its messages and
/// questions go through `dialogos`.
class VentanaPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    /// Client area at design time, in twips.
    static constexpr int anchoClienteDiseno = 11580;
    static constexpr int altoClienteDiseno = 6750;

    /// With `temporizadoresReales` false the windows' timers move only when
    /// tests tick them.
    VentanaPrincipal(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
                     bool temporizadoresReales = true, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    /// The load sequence: trace counters, the application folder and help
    /// file, the working memory image "memoria.mdb" (created blank when it
    /// is missing), the program table, the FI lamp, the default trace
    /// toggles, the free ports, the ALU's sign, the trace grid and the bus
    /// marks. Returns false, after telling the user, when the memory image
    /// cannot be opened: the program then ends.
    bool carga(const QString& rutaAplicacion);

    // Public procedures other windows call.
    /// Puts the machine back to its start (the RESET button and menu entry).
    void RESET();
    /// Rebuilds the trace grid's columns from the trace toggles.
    void restauraGrid();
    /// Shows the selected program on the address panels and in PC.
    void actualizaDatosProgramaActual();
    /// Shows or hides the bus-width marks of the datapath drawing.
    void verLongitudBuses(bool mostrar);
    /// Asks for the colour of the control lines.
    void cambiaColorBusesControl();
    /// Prints the trace grid on the default printer; tells the user when
    /// there is none or it refuses the job.
    void imprimeTraza();
    /// Runs the program from PC to the stop address (the Run button).
    void ejecutar();

    /// The menu bar's handler: runs the command registered for the tool ID.
    void botonera_herramientaPulsada(const QString& id);
    /// Registers the command of a tool ID and enables its menu entries and
    /// the window's button that gives the same command (the top strip,
    /// "Fracción MEM" for verFraccionMemoria, "Imprimir" for ID_Imprimir;
    /// the help button has the ID "Rimlight19"). Windows built later
    /// register theirs this way; an ID without a command stays disabled.
    void registraHerramienta(const QString& id, std::function<void()> accion);
    /// True when a command is registered for the tool ID.
    bool herramientaRegistrada(const QString& id) const { return herramientas.contains(id); }

    /// Opens the load window, then the transfer when a file was accepted.
    void abreCargar();
    /// Opens the save window.
    void abreSalvar();
    /// Shows the assembler editor (modeless; one instance, made on demand).
    void abreEnsamblador();
    /// Opens the disassembler; an accepted range then shows the editor.
    void abreDesensamblar();
    /// "Salir": closes the assembler editor, which offers a modified program
    /// for saving, then ends the program at once. False, with everything
    /// still open, when the editor stayed open (its save failed).
    bool salir();
    /// How "Salir" ends the program: by default the application's event
    /// loops end with status 0 (tests pass their own).
    void fijaFinPrograma(std::function<void()> fin) { finPrograma = std::move(fin); }
    /// Shows the help page, or tells the user why it cannot be shown.
    void muestraAyuda();
    /// How the help page is handed to the desktop (tests pass their own).
    void fijaAbridorAyuda(VisorAyuda::Abridor abridor) { abridorAyuda = std::move(abridor); }
    /// Shows the peripheral connections in the list "Periféricos" and lets
    /// its button "Desconectar" disconnect the selected one.
    void vinculaPerifericos(ConexionPerifericos& conexiones);

    // The models and controls the window holds.
    TablaProgramas& programas() { return tabla; }
    MandosMaquina& mandos() { return mandosMaquina; }
    TrazaEjecucion& trazaEjecucion() { return traza; }
    /// The help file the load sequence set.
    const QString& archivoAyuda() const { return ayuda; }

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void construye();
    void enlazaMaquina();
    void enlazaProgramas();
    void enlazaTraza();
    void registraComandos();
    void muestraProgramas();
    void aplicaDisposicion();
    void procesaEventos(int esperaMaximaMs);
    /// During a run the readouts, the lamps, the PC and FIN boxes and the
    /// next-instruction panel follow the machine only when the window is
    /// painted: a change only marks what it touched, `publicaVistas` shows it.
    void difiereVistas(bool diferir);
    void publicaVistas();
    void muestraSiguiente();
    void alEmpezarEjecucion();
    void alTerminarEjecucion();
    void descarga();

    Generico& generico;
    ServicioDialogos& dialogos;
    Maquina& maquina;
    SelectorFicheros& selector;
    bool temporizadoresReales;

    TrazaEjecucion traza;
    TablaProgramas tabla;
    MandosMaquina mandosMaquina;
    EdicionLecturas edicion;
    ImagenesClase imagenes;
    ProxyImagenesClase proxyTraza;
    ModeloDiferido arbolVisible;

    Botonera* menu = nullptr;
    QWidget* cliente = nullptr;
    FranjaSuperior* franja = nullptr;
    QWidget* panelLogo = nullptr;
    QTabWidget* pestanas = nullptr;
    QWidget* paginaCamino = nullptr;
    CaminoDatos* camino = nullptr;
    PestanaTraza* seguimiento = nullptr;
    ColumnaDerecha* derecha = nullptr;
    std::array<diodoLED*, 8> lamparas{};
    QLabel* etiquetaInOut = nullptr;

    QHash<QString, std::function<void()>> herramientas;
    QPointer<Ensamblador> editor;
    VisorAyuda::Abridor abridorAyuda;
    std::function<void()> finPrograma;
    QString ayuda;
    int fotogramaTransferencia = 0;
    /// During a run the window is repainted at most this often, in
    /// milliseconds...
    static constexpr int intervaloPintadoMs = 40;
    /// ...and at least this often, whatever a paint costs.
    static constexpr int intervaloPintadoMaximoMs = 100;
    QElapsedTimer relojPintado;
    /// During a run at no delay the window system's queue is looked at at
    /// least this often, in nanoseconds; between those full passes a pass
    /// only delivers the program's own posted events.
    static constexpr qint64 intervaloPasadaNs = 2'000'000;
    QElapsedTimer relojPasada;
    qint64 intervaloPintado = intervaloPintadoMs;
    bool descargada = false;
    bool vistasDiferidas = false;
    /// What changed while the views were deferred.
    struct Pendientes {
        bool banderas = false;
        bool cajas = false;
        bool siguiente = false;
    };
    Pendientes pendientes;
};
