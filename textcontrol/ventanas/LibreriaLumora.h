#pragma once

#include "textcontrol/diseno/EstadoBusqueda.h"
#include "textcontrol/diseno/EstadoEdicionGramatica.h"
#include "textcontrol/diseno/EstadoInforme.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;
class ServicioDialogos;
class SuperficieTexto;
class buscar;

/// What the text control library keeps once for all its controls and
/// windows: the editing state of the grammar on the design-time windows,
/// the find dialog's search, the report window's state and the folder last
/// chosen. It also holds the services the library's windows show things
/// through (message boxes, modal windows, the printer), so that a test can
/// read and answer them. Controls use the process-wide copy unless their
/// host gives them another.
class LibreriaLumora
{
public:
    LibreriaLumora();
    ~LibreriaLumora();
    LibreriaLumora(const LibreriaLumora&) = delete;
    LibreriaLumora& operator=(const LibreriaLumora&) = delete;

    /// The copy shared by the whole process.
    static LibreriaLumora& global();
    /// The library's application title, the title of its plain message boxes.
    static QString titulo() { return QStringLiteral("Lumora"); }

    /// The grammar being edited at design time.
    EstadoEdicionGramatica edicion;
    /// The find dialog's search and history.
    EstadoBusqueda busqueda;
    /// The report on show and the chosen folder.
    EstadoInforme informe;

    /// The text box the find dialog searches.
    QPointer<SuperficieTexto> controlBusqueda;
    /// The find dialog is open.
    bool buscarAbierto = false;
    /// The open find dialog, if any.
    QPointer<buscar> dialogoBuscar;

    /// The message boxes of the library's windows.
    ServicioDialogos& dialogos() const { return *dialogosUsados; }
    /// Replaces the message boxes (a test's simulated ones); null restores
    /// the on-screen boxes.
    void setDialogos(ServicioDialogos* dialogos);

    /// Shows a window modally and returns its result. A test replaces the
    /// way (to act on the window and close it) with setMuestraModal.
    int muestraModal(QDialog& ventana) const;
    void setMuestraModal(std::function<int(QDialog&)> muestra) { muestraModal_ = std::move(muestra); }

    /// Prepares the printer that Imprimir prints on; the default keeps the
    /// system's default printer. A host or a test may send the output to a
    /// PDF file instead. Returns false when there is no printer to use.
    std::function<bool(QPrinter&)> preparaImpresora;

    /// The hourglass pointer, for longer steps.
    static void punteroEspera();
    /// Back to the default pointer, however many steps set the hourglass.
    static void punteroNormal();
    /// Lets pending window messages run.
    static void procesaEventos();

private:
    std::unique_ptr<ServicioDialogos> dialogosPropios;
    ServicioDialogos* dialogosUsados;
    std::function<int(QDialog&)> muestraModal_;
};
