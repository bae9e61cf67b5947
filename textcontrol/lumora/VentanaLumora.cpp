/*
 * Hosts one Lumora control in a main window and saves and loads its properties as a JSON file
 * under the key Lumora1. New and Open replace the control through creaControl. creaControl takes a
 * snapshot of the control's properties (sinCambios), and each later property write is compared
 * with that snapshot to set the change flag and the title's star. A successful save takes a new
 * snapshot. confirmaCambios guards New, Open and closing. Plain texts are opened and saved through
 * the control itself, apart from the property file, and failures are shown through the library's
 * dialog service.
 */
#include "textcontrol/lumora/VentanaLumora.h"

#include "textcontrol/diseno/ArchivoPropiedades.h"
#include "textcontrol/diseno/ConstruccionGramatica.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "textcontrol/ventanas/CodigoGramatica.h"
#include "textcontrol/ventanas/DialogoPropiedades.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/ventanas/PPControl.h"
#include "textcontrol/Lumora.h"
#include "platform/ServicioDialogos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// This one name is both the control's object name and the key its properties are stored under in
// the file.
const QString nombreControl = QStringLiteral("Lumora1");
const QString filtroPropiedades = QStringLiteral("Propiedades de Lumora (*.json)");

} // namespace

// construccion is made once and outlives every control replacement; verInforme hands it to the
// report.
VentanaLumora::VentanaLumora(LibreriaLumora& libreria, QWidget* padre)
    : QMainWindow(padre)
    , libreria(libreria)
    , construccion(std::make_unique<ConstruccionGramatica>())
{
    setObjectName(QStringLiteral("VentanaLumora"));
    creaControl(BolsaPropiedades());
    creaMenus();
    // Calling statusBar() creates the bar now, so it shows from the start and not only at the
    // first message.
    statusBar();
    actualizaTitulo();
    resize(760, 540);
}

VentanaLumora::~VentanaLumora() = default;

void VentanaLumora::creaControl(const BolsaPropiedades& bolsa)
{
    // On the first call control is null and the delete does nothing.
    delete control;
    control = new Lumora(this);
    control->setObjectName(nombreControl);
    control->setLibreria(libreria);
    control->setModoUsuario(false);
    connect(control, &ControlBase::propiedadCambiada, this, [this](const QString& clave) {
        // The text is not among the stored properties. A property written
        // with the value it had (the property pages write theirs back when
        // they close) changes nothing.
        if (clave.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
            return;
        // The whole property set is compared with the snapshot rather than tracking single keys.
        // Writing a property back to its saved value therefore clears the star again. The title is
        // rewritten only when the flag flips.
        const bool ahora = propiedadesActuales() != sinCambios;
        if (ahora != cambios) {
            cambios = ahora;
            actualizaTitulo();
        }
    });
    setCentralWidget(control);
    // A control with no stored data reads its stored defaults.
    control->cargaPropiedades(bolsa);
    marcaSinCambios();
}

QJsonObject VentanaLumora::propiedadesActuales() const
{
    BolsaPropiedades bolsa;
    // The control is serialised through the same bag a save uses, so the comparison sees exactly
    // what would be written.
    control->escribePropiedades(bolsa);
    return bolsa.json();
}

void VentanaLumora::marcaSinCambios()
{
    sinCambios = propiedadesActuales();
    cambios = false;
}

void VentanaLumora::creaMenus()
{
    QMenu* archivoMenu = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivoMenu->addAction(QStringLiteral("&Nuevo"), this, [this] {
        // A Cancel, or a save that fails or is cancelled, leaves the current control and file as
        // they are.
        if (confirmaCambios())
            nuevo();
    });
    archivoMenu->addAction(QStringLiteral("&Abrir propiedades..."), this, [this] {
        if (!confirmaCambios())
            return;
        const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir propiedades"), QString(),
                                                          filtroPropiedades);
        if (!ruta.isEmpty())
            abre(ruta);
    });
    archivoMenu->addAction(QStringLiteral("&Guardar propiedades"), this, [this] { guarda(); });
    archivoMenu->addAction(QStringLiteral("Guardar propiedades &como..."), this, [this] {
        // The dialog starts at the current property file, or with no name when there is none.
        const QString ruta = pideArchivoGuardar(rutaArchivo);
        if (!ruta.isEmpty())
            guardaEn(ruta);
    });
    archivoMenu->addSeparator();
    // The text file is apart from the property file: opening or saving it touches neither
    // rutaArchivo nor the change flag.
    archivoMenu->addAction(QStringLiteral("Abrir &texto..."), this, [this] {
        const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir texto"));
        if (!ruta.isEmpty())
            abreTexto(ruta);
    });
    archivoMenu->addAction(QStringLiteral("Guardar te&xto como..."), this, [this] {
        const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar texto"));
        if (!ruta.isEmpty())
            guardaTextoEn(ruta);
    });
    archivoMenu->addAction(QStringLiteral("&Imprimir"), this, [this] { control->Imprimir(); });
    archivoMenu->addSeparator();
    // Closing goes through closeEvent, so Salir also asks about unsaved property changes.
    archivoMenu->addAction(QStringLiteral("&Salir"), this, &QWidget::close);

    QMenu* edicion = menuBar()->addMenu(QStringLiteral("&Edición"));
    edicion->addAction(QStringLiteral("&Buscar..."), this, [this] { control->ShowBuscarDialog(); });
    edicion->addAction(QStringLiteral("&Reemplazar..."), this, [this] { control->ShowReemplazarDialog(); });

    QMenu* diseno = menuBar()->addMenu(QStringLiteral("&Diseño"));
    diseno->addAction(QStringLiteral("&Propiedades..."), this, &VentanaLumora::propiedades);
    diseno->addAction(QStringLiteral("&Editar gramática..."), this, &VentanaLumora::editaGramatica);
    diseno->addAction(QStringLiteral("&Aplicar gramática"), this, &VentanaLumora::aplicaGramatica);
    diseno->addAction(QStringLiteral("&Ver informe"), this, &VentanaLumora::verInforme);

    QMenu* ayudaMenu = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ayudaMenu->addAction(QStringLiteral("Cómo escribir una &gramática"), this, &VentanaLumora::ayuda);
    ayudaMenu->addSeparator();
    ayudaMenu->addAction(QStringLiteral("&Acerca de Lumora..."), this, [this] { control->Acerca(); });
}

void VentanaLumora::actualizaTitulo()
{
    const QString nombre = rutaArchivo.isEmpty() ? QStringLiteral("Sin título") : QFileInfo(rutaArchivo).fileName();
    setWindowTitle(QStringLiteral("Lumora - ") + nombre + (cambios ? QStringLiteral(" *") : QString()));
}

void VentanaLumora::nuevo()
{
    // The new control has no file, so the next Guardar asks for a name.
    creaControl(BolsaPropiedades());
    rutaArchivo.clear();
    cambios = false;
    actualizaTitulo();
}

bool VentanaLumora::abre(const QString& ruta)
{
    QJsonObject propiedadesControl;
    QString error;
    // On a failed read the current control, path and flag stay unchanged.
    if (!ArchivoPropiedades::leeControl(ruta, nombreControl, propiedadesControl, error)) {
        libreria.dialogos().mensaje(error, IconoMensaje::Exclamacion, LibreriaLumora::titulo());
        return false;
    }
    creaControl(BolsaPropiedades(propiedadesControl));
    rutaArchivo = ruta;
    cambios = false;
    actualizaTitulo();
    // A stored grammar source is loaded, built and coloured at once. A failure there shows only in
    // the status bar and does not make the open fail.
    if (!control->ContenidoG().isEmpty())
        aplicaGramatica();
    return true;
}

bool VentanaLumora::guardaEn(const QString& ruta)
{
    BolsaPropiedades bolsa;
    control->escribePropiedades(bolsa);
    QJsonObject datos;
    // The file holds one object keyed by the control's name, the shape leeControl reads back.
    datos.insert(nombreControl, bolsa.json());
    QString error;
    if (!ArchivoPropiedades::escribe(ruta, datos, error)) {
        libreria.dialogos().mensaje(error, IconoMensaje::Critico, LibreriaLumora::titulo());
        return false;
    }
    // The path and the baseline change only after the write succeeds, so a failed Save as keeps
    // the old file.
    rutaArchivo = ruta;
    marcaSinCambios();
    actualizaTitulo();
    return true;
}

bool VentanaLumora::abreTexto(const QString& ruta)
{
    if (control->CargarFichero(ruta))
        return true;
    // The control's reason names the file and says why it failed.
    const QString error = control->errorFichero();
    // When the control gives no reason, a generic message naming the path is shown instead.
    libreria.dialogos().mensaje(error.isEmpty() ? QStringLiteral("No se puede leer el archivo %1.").arg(ruta) : error,
                                IconoMensaje::Exclamacion, LibreriaLumora::titulo());
    return false;
}

bool VentanaLumora::guardaTextoEn(const QString& ruta)
{
    // SalvarFichero takes the name by reference; a copy keeps ruta unchanged for the message.
    QString nombre = ruta;
    if (control->SalvarFichero(nombre))
        return true;
    const QString error = control->errorFichero();
    libreria.dialogos().mensaje(error.isEmpty() ? QStringLiteral("No se puede escribir el archivo %1.").arg(ruta)
                                                : error,
                                IconoMensaje::Exclamacion, LibreriaLumora::titulo());
    return false;
}

bool VentanaLumora::guarda()
{
    if (!rutaArchivo.isEmpty())
        return guardaEn(rutaArchivo);
    const QString ruta = pideArchivoGuardar(QString());
    // Without a path, a cancelled dialog returns false, which confirmaCambios passes on as a
    // cancel.
    return !ruta.isEmpty() && guardaEn(ruta);
}

QString VentanaLumora::pideArchivoGuardar(const QString& inicial)
{
    QFileDialog dialogo(this, QStringLiteral("Guardar propiedades"), inicial, filtroPropiedades);
    dialogo.setObjectName(QStringLiteral("guardarPropiedades"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension is saved as a property file, and
    // the dialog asks before replacing a file of that full name.
    dialogo.setDefaultSuffix(QStringLiteral("json"));
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when no file was selected, which callers read as a cancel.
    return dialogo.selectedFiles().value(0);
}

void VentanaLumora::propiedades()
{
    // Changes made in the dialog reach this window through the control's propiedadCambiada like
    // any other property write.
    DialogoPropiedades dialogo({control}, libreria, this);
    libreria.muestraModal(dialogo);
}

void VentanaLumora::editaGramatica()
{
    // editCode is called before the editor opens and setEditCode(true) after it closes. The braces
    // destroy the editor before that second call.
    control->editCode();
    {
        CodigoGramatica editor(libreria, this);
        libreria.muestraModal(editor);
    }
    control->setEditCode(true);
}

bool VentanaLumora::aplicaGramatica()
{
    // The && skips building when the grammar source fails to load. Colouring runs either way so
    // the text matches whatever language is now in effect.
    const bool cargada = control->CargaGramatica(control->ContenidoG()) && control->GeneraCompilador();
    control->ColoreaTodo();
    if (cargada) {
        // For example, "Gramática aplicada: 12 reglas y 30 tokens." gives the grammar's rule count
        // and the lexer's token count.
        statusBar()->showMessage(QStringLiteral("Gramática aplicada: %1 reglas y %2 tokens.")
                                     .arg(control->lenguaje().gramaticaLenguaje.numReglas())
                                     .arg(control->lenguaje().lexico.getNumTokensLenguaje()));
    } else {
        // The status bar shows one line.
        const QString error = control->GetmensajeError().simplified();
        statusBar()->showMessage(error.isEmpty() ? QStringLiteral("No se ha aplicado la gramática.")
                                                 : QStringLiteral("No se ha aplicado la gramática: ") + error);
    }
    return cargada;
}

void VentanaLumora::verInforme()
{
    PPControl::muestraInforme(*construccion, control->ContenidoG(), libreria, this);
}

QString VentanaLumora::paginaAyuda() const
{
    // The help page is looked up beside the executable, not in the working directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vescora.html"));
}

void VentanaLumora::ayuda()
{
    const QString error = VisorAyuda(paginaAyuda(), abridorAyuda).muestra(seccionGramaticas());
    // A non-empty result from the viewer is shown as a warning.
    if (!error.isEmpty())
        libreria.dialogos().mensaje(error, IconoMensaje::Exclamacion, LibreriaLumora::titulo());
}

bool VentanaLumora::confirmaCambios()
{
    if (!cambios)
        return true;
    // Si saves, and a cancelled or failed save returns false and stops the action. No goes on
    // without saving. Any other answer returns false.
    switch (libreria.dialogos().mensaje(QStringLiteral("¿Desea guardar los cambios de las propiedades?"),
                                        IconoMensaje::Pregunta, LibreriaLumora::titulo(),
                                        BotonesMensaje::SiNoCancelar)) {
    case RespuestaMensaje::Si:
        return guarda();
    case RespuestaMensaje::No:
        return true;
    default:
        return false;
    }
}

void VentanaLumora::closeEvent(QCloseEvent* evento)
{
    // Ignoring the event keeps the window open with its changes.
    if (confirmaCambios())
        evento->accept();
    else
        evento->ignore();
}
