#pragma once

#include "assembler/ContenidoEnsamblador.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/ResultadoTraduccion.h"
#include "assembler/ventanas/IdentidadFichero.h"
#include "platform/VisorAyuda.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class Lumora;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableView;
class QToolBar;
class RejillaDatos;
class ServicioDialogos;
class TraspasoDesensamblado;

/// The assembler editor `Ensamblador`: the program text in a Lumora
/// control coloured by the assembly language, the data grid, the address
/// fields on a toolbar, the comment and status panels, the file commands
/// (open, save, save as), the translation into an executable program file
/// or an Intel HEX file through the window `Ensamblando`, the printed
/// listing, the help and the about box. Loading the window (construction)
/// makes a new program and takes a disassembly waiting in the hand-over.
///
/// The window carries the toolbar component's menu band (a band of three
/// drop-down menus holding the tools) and its own menu bar, both shown.
/// Every failure of a command comes back to the user in a plain box titled
/// "Vescora"; values that cannot be converted, saved or translated are
/// refused before anything changes.
class Ensamblador : public QMainWindow
{
    Q_OBJECT

public:
    /// Asks for a file: to save into when `guardar`, else to open. Gives the
    /// chosen file's full path, or no value when the user cancels.
    using ElegirFichero =
        std::function<std::optional<QString>(QWidget* padre, bool guardar, const QString& carpeta, const QString& nombre)>;
    /// Gives the printer the listing goes to (null: no printer).
    using CreaImpresora = std::function<std::unique_ptr<QPrinter>()>;

    /// `rutaAplicacion` holds the help page; `traspaso` may hold a
    /// disassembly to take. A new program lives in the process's current
    /// folder; the file dialogs start there, and a file they choose makes its
    /// folder the program's and the current folder.
    Ensamblador(QString rutaAplicacion, TraspasoDesensamblado& traspaso, ServicioDialogos& dialogos,
                QWidget* padre = nullptr);
    ~Ensamblador() override;

    /// The filter of the open and save dialogs (assembly files in either
    /// case first, every file second).
    static QString filtroFicheros();

    void fijaElegirFichero(ElegirFichero elegir) { elegirFichero = std::move(elegir); }
    void fijaImpresora(CreaImpresora crea) { creaImpresora = std::move(crea); }
    void fijaAbridorAyuda(VisorAyuda::Abridor abridor) { abridorAyuda = std::move(abridor); }

    // --- Procedures -------------------------------------------------------

    /// A new empty program (after offering to save a modified one). False
    /// when that save failed: nothing has changed then.
    bool inicializar();
    /// Asks whether to save a modified program and saves it. False when the
    /// save failed (reported): the caller must not drop the program.
    bool guardarCambios();
    /// Refreshes the caret line and the line count.
    void actualizaBarraInferior();
    /// The toolbar component's click: dispatches on the tool's name.
    void ejecutaHerramienta(const QString& herramienta);
    /// The window menu's click: dispatches on the item's name.
    void ejecutaMenu(const QString& item);
    /// Replaces the program by the file `nombre` of `carpeta`. False when
    /// the program stayed (a modified one not saved, a file refused).
    bool abre(const QString& carpeta, const QString& nombre);
    /// Saves the program in its folder under `nombre`; with `adoptar` the
    /// name becomes the program's and the text counts as saved. A file of
    /// that name other than the one the window opened or last saved is
    /// replaced only when the user says so; else the save dialog asks for
    /// another name. Reports a failure; false then, and false when nothing
    /// was saved.
    bool guarda(const QString& nombre, bool adoptar);
    /// Rebuilds the data grid in the view's base; a refusal is reported and
    /// the base goes back to the one the grid holds. False then.
    bool cambiaGrid();
    /// Edits the grid's current cell through an input box.
    void cambiaMemo();
    /// Prints the listing; false (reported) when it could not.
    bool imprimirPrograma();
    /// Sets the view's number base (all four marks), then rebuilds the grid.
    void ponNumeracion(Numeracion numeracion);

    // --- What tests and the other windows reach ---------------------------

    Lumora* texto() const { return editor; }
    QTableView* grid() const { return tabla; }
    RejillaDatos& rejilla() const { return *modelo; }
    DocumentoEnsamblador& documento() { return doc; }
    QLineEdit* CPInicial() const { return campoInicio; }
    QLineEdit* initDatos() const { return campoDatos; }
    QLineEdit* numDatos() const { return campoNumero; }
    QLabel* ver_Linea() const { return panelLinea; }
    QLabel* ver_TotalLineas() const { return panelTotal; }
    QLabel* Indicacion() const { return panelIndicacion; }
    QLabel* Comentario() const { return panelComentario; }
    QWidget* Barra_Estado() const { return barraEstado; }
    /// A tool of the toolbar component by name (null when unknown).
    QAction* herramienta(const QString& nombre) const { return herramientas.value(nombre); }
    /// An item of the window's own menu by name (null when unknown).
    QAction* itemMenu(const QString& nombre) const { return itemsMenu.value(nombre); }
    QToolBar* banda(const QString& nombre) const;
    bool formatoIntel() const { return intel; }
    Numeracion numeracion() const { return doc.contenido.numeracion; }
    /// True while the comment panel shows a long comment.
    bool comentarioLargo() const { return largo; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaControles();
    void creaHerramientas();
    void creaBandas();
    void creaMenuVentana();
    QAction* tool(const QString& nombre, const QString& caption, const QString& tooltip);
    QAction* item(QMenu* menu, const QString& nombre, const QString& caption, const QKeySequence& atajo = {});
    void colocaControles();
    /// Sizes the hint panel to its text and the comment panel after it.
    void colocaPaneles();

    /// Status panels as after a change of the selection.
    void actualizaEstado();
    /// The fields show the document's values.
    void muestraCampos();
    void muestraNumeracion();
    void ponComentario(const QString& comentario, int umbralLargo);
    /// The document takes the control's text and modified mark.
    void tomaTexto();
    /// Shows a command's failure ("Vescora", no icon).
    void fallo(const QString& mensaje);

    void abrirFichero();
    /// The save dialog, then the save; false when cancelled or failed.
    bool guardarComo();
    /// The program's file, as it now stands, is the window's own.
    void tomaFichero();
    void traduce(bool formatoIntel);
    /// Shows in the hint panel how a translation ended.
    void indicaTraduccion(const ResultadoTraduccion& resultado);
    void borrarTodo();
    void comentarioHerramienta();
    void comentarioMenu();
    void acercaDe(bool desdeHerramienta);
    void ayuda();

    QString rutaAplicacion;
    TraspasoDesensamblado& traspaso;
    ServicioDialogos& dialogos;
    DocumentoEnsamblador doc;
    /// The file the window last opened or saved (none for a new program).
    IdentidadFichero ficheroPropio;
    RejillaDatos* modelo;
    bool intel = false;
    bool largo = false;

    Lumora* editor = nullptr;
    QTableView* tabla = nullptr;
    QWidget* centro = nullptr;
    QWidget* barraEstado = nullptr;
    QLabel* panelLinea = nullptr;
    QLabel* panelTotal = nullptr;
    QLabel* panelIndicacion = nullptr;
    QLabel* panelComentario = nullptr;
    QLineEdit* campoInicio = nullptr;
    QLineEdit* campoDatos = nullptr;
    QLineEdit* campoNumero = nullptr;
    QActionGroup* grupoNumeracion = nullptr;
    QHash<QString, QAction*> herramientas;
    QHash<QString, QAction*> itemsMenu;

    ElegirFichero elegirFichero;
    CreaImpresora creaImpresora;
    VisorAyuda::Abridor abridorAyuda;
};
