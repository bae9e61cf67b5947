/*
 * Runs the modeless find dialog, which searches a text surface registered in the shared library
 * state. muestra records the target surface, then reuses the dialog already recorded there or
 * creates one. The constructor registers the dialog, fills its boxes from the library's search
 * history and last text, and keeps the target's selection visible; the destructor puts that
 * setting back and clears the open flag. Each Buscar siguiente hands the options, the text and its
 * selection start to the library's search state, then either selects the match or shows a message
 * while the dialog is briefly not on top.
 */
#include "textcontrol/ventanas/buscar.h"

#include "textcontrol/ventanas/LibreriaLumora.h"
#include "platform/ServicioDialogos.h"
#include "textcontrol/SuperficieTexto.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

buscar::buscar(LibreriaLumora& libreria, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
    , libreria(libreria)
{
    setObjectName(QStringLiteral("buscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    // Closing deletes the dialog, which runs the destructor that restores the surface's selection
    // setting.
    setAttribute(Qt::WA_DeleteOnClose);
    // An open find dialog does not keep a program running whose windows closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);

    textoBuscado = new QComboBox(this);
    textoBuscado->setObjectName(QStringLiteral("Combo1"));
    textoBuscado->setEditable(true);
    textoBuscado->setInsertPolicy(QComboBox::NoInsert);
    textoBuscado->setMinimumWidth(220);
    direccion = new QComboBox(this);
    direccion->setObjectName(QStringLiteral("Combo2"));
    direccion->setEditable(true);
    direccion->addItems(EstadoBusqueda::direcciones());
    palabras = new QCheckBox(QStringLiteral("Sólo palabras completas"), this);
    palabras->setObjectName(QStringLiteral("Check1"));
    mayusculas = new QCheckBox(QStringLiteral("Coincidir mayúsculas y minúsculas"), this);
    mayusculas->setObjectName(QStringLiteral("Check2"));
    botonBuscar = new QPushButton(QStringLiteral("Buscar &siguiente"), this);
    botonBuscar->setObjectName(QStringLiteral("Command1"));
    botonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botonCancelar->setObjectName(QStringLiteral("Command2"));
    botonCancelar->setAutoDefault(false);
    botonReemplazar = new QPushButton(QStringLiteral("&Reemplazar ..."), this);
    botonReemplazar->setObjectName(QStringLiteral("Command3"));
    botonReemplazar->setAutoDefault(false);
    auto* marco = new QGroupBox(QStringLiteral("Búsqueda"), this);
    auto* opciones = new QVBoxLayout(marco);
    for (const char* opcion : {"Texto seleccionado", "Todo del texto", "Texto no selecciona."})
        opciones->addWidget(new QRadioButton(QString::fromUtf8(opcion), marco));

    auto* etiquetaBuscar = new QLabel(QStringLiteral("Buscar :"), this);
    etiquetaBuscar->setBuddy(textoBuscado);
    auto* etiquetaDireccion = new QLabel(QStringLiteral("&Dirección :"), this);
    etiquetaDireccion->setBuddy(direccion);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(etiquetaBuscar, 0, 0);
    rejilla->addWidget(textoBuscado, 0, 1);
    rejilla->addWidget(etiquetaDireccion, 1, 0);
    rejilla->addWidget(direccion, 1, 1);
    rejilla->addWidget(palabras, 2, 0, 1, 2);
    rejilla->addWidget(mayusculas, 3, 0, 1, 2);
    rejilla->addWidget(marco, 4, 0, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(botonBuscar);
    botones->addWidget(botonCancelar);
    botones->addWidget(botonReemplazar);
    botones->addStretch();
    auto* fila = new QHBoxLayout(this);
    fila->addLayout(rejilla);
    fila->addLayout(botones);
    // A fixed dialog border.
    fila->setSizeConstraint(QLayout::SetFixedSize);

    // Load: "Todo", the history, the last search text; the searched text
    // keeps its selection visible while the dialog has the focus.
    direccion->setCurrentText(EstadoBusqueda::direcciones().first());
    textoBuscado->addItems(libreria.busqueda.historialBusqueda);
    textoBuscado->setCurrentText(libreria.busqueda.textoBusqueda);
    // Called once by hand, because the text is set before the connection below exists and so never
    // reaches the slot. An empty last search leaves Buscar siguiente disabled.
    alCambiarTexto(textoBuscado->currentText());
    if (SuperficieTexto* t = libreria.controlBusqueda) {
        // The surface's own setting is saved first so that the destructor can restore it.
        ocultaSeleccionGuardada = t->HideSelection();
        t->setHideSelection(false);
    }
    libreria.buscarAbierto = true;
    libreria.dialogoBuscar = this;

    connect(textoBuscado, &QComboBox::currentTextChanged, this, &buscar::alCambiarTexto);
    connect(botonBuscar, &QPushButton::clicked, this, &buscar::buscaSiguiente);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::close);
}

buscar::~buscar()
{
    if (SuperficieTexto* t = libreria.controlBusqueda)
        t->setHideSelection(ocultaSeleccionGuardada);
    libreria.buscarAbierto = false;
}

buscar* buscar::muestra(LibreriaLumora& libreria, SuperficieTexto& texto)
{
    // The target is set before the reuse check, so a dialog that is already open searches the
    // newly given surface from its next click.
    libreria.controlBusqueda = &texto;
    buscar* dialogo = libreria.dialogoBuscar;
    if (!dialogo) {
        dialogo = new buscar(libreria);
        dialogo->show();
    }
    // A reused dialog comes forward and gets activation, and the activation event moves the focus
    // to its search box.
    dialogo->raise();
    dialogo->activateWindow();
    return dialogo;
}

void buscar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    textoBuscado->setFocus();
}

bool buscar::event(QEvent* evento)
{
    // Activation: the focus goes to the search box.
    if (evento->type() == QEvent::WindowActivate)
        textoBuscado->setFocus();
    return QDialog::event(evento);
}

void buscar::alCambiarTexto(const QString& texto)
{
    botonBuscar->setEnabled(!texto.isEmpty());
    // Making the button the default while it is enabled lets Enter run the search; an empty box
    // turns both off.
    botonBuscar->setDefault(!texto.isEmpty());
}

void buscar::ponEncima(bool encima)
{
    // Returns early when the flag already matches. Otherwise setWindowFlag hides a visible window
    // in Qt, so the window is shown again.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == encima)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, encima);
    if (visible)
        show();
}

void buscar::avisa(const QString& mensaje, const QString& titulo)
{
    // The dialog leaves the top while the message box is up, so the box is not covered by it, then
    // goes back on top.
    ponEncima(false);
    libreria.dialogos().mensaje(mensaje, IconoMensaje::Informacion, titulo);
    ponEncima(true);
}

void buscar::buscaSiguiente()
{
    SuperficieTexto* t = libreria.controlBusqueda;
    if (!t)
        return;
    // The search starts from the surface's current selection start; the library's search state
    // decides the match and any message.
    const EstadoBusqueda::Busqueda b =
        libreria.busqueda.buscaSiguiente(textoBuscado->currentText(), palabras->isChecked(), mayusculas->isChecked(),
                                         direccion->currentText(), t->Text(), t->SelStart());
    switch (b.resultado) {
    case EstadoBusqueda::Resultado::Seleccion:
        t->setSelStart(b.inicio);
        t->setSelLength(b.longitud);
        break;
    // Incompleta shows its message as a warning and then still reaches the focus step below.
    case EstadoBusqueda::Resultado::Incompleta:
        ponEncima(false);
        libreria.dialogos().mensaje(b.mensaje, IconoMensaje::Exclamacion, b.titulo);
        ponEncima(true);
        break;
    case EstadoBusqueda::Resultado::PatronInvalido:
        // The dialog stays open for the text to be put right.
        ponEncima(false);
        libreria.dialogos().mensaje(b.mensaje, IconoMensaje::Exclamacion, b.titulo);
        ponEncima(true);
        // Returning here skips moving the focus to the text, even when textoNuevo is set.
        return;
    default:
        // Any other outcome shows its message as information through avisa.
        avisa(b.mensaje, b.titulo);
        break;
    }
    // When textoNuevo is set, the user is taken to the text: its window is activated and the
    // surface gets the focus.
    if (b.textoNuevo) {
        t->window()->activateWindow();
        t->setFocus(Qt::OtherFocusReason);
    }
}
