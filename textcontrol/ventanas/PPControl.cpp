/*
 * Lays out the grammar property page and runs its three grammar tasks through the library's shared
 * state. Selecting a control makes it export its grammar text into the editing state; the editor,
 * the report and the module writer all read that text, and Terminate hands it back. Building goes
 * through the page's own ConstruccionGramatica, so the report and the module use the lexer and
 * grammar of the latest build. Each long step sets the hourglass and the please-wait window, and
 * message boxes go through the library's replaceable service.
 */
#include "textcontrol/ventanas/PPControl.h"

#include "textcontrol/ventanas/CodigoGramatica.h"
#include "textcontrol/ventanas/Informe.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/Procesando.h"
#include "platform/ServicioDialogos.h"
#include "textcontrol/ventanas/directorio.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "grammar/moduloGramatica.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PPControl::PPControl(LibreriaLumora& libreria, QWidget* padre)
    : PaginaPropiedades(padre)
    , libreria(libreria)
{
    setObjectName(QStringLiteral("PPControl"));
    auto* titulo = new QLabel(QStringLiteral("Información de análisis sintáctico del Lumora"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    nombreLenguaje = new QComboBox(this);
    nombreLenguaje->setObjectName(QStringLiteral("lenguaje"));
    nombreLenguaje->setEditable(true);
    nombreLenguaje->setInsertPolicy(QComboBox::NoInsert);
    nombreLenguaje->addItems({QStringLiteral("Basic"), QStringLiteral("C/C++"), QStringLiteral("Java"),
                              QStringLiteral("Lisp"), QStringLiteral("PCNC"), QStringLiteral("Prolog"),
                              QStringLiteral("SQL")});
    // No entry is chosen at start; the editable box takes any typed name, and NoInsert keeps typed
    // names out of the list.
    nombreLenguaje->setCurrentIndex(-1);
    auto* etiqueta = new QLabel(QStringLiteral("Nombre del Lenguaje"), this);
    etiqueta->setBuddy(nombreLenguaje);

    auto* marco = new QGroupBox(QStringLiteral("Información relativa a la Gramática"), this);
    const auto boton = [marco](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), marco);
        b->setObjectName(QLatin1String(nombre));
        return b;
    };
    botonEditar = boton("Command4", "&Editar Gramática ...");
    botonInforme = boton("Command5", "Ver Informe");
    botonModulo = boton("Command6", "Generar Módulo VB");
    auto* capaMarco = new QVBoxLayout(marco);
    capaMarco->addWidget(botonEditar);
    capaMarco->addWidget(botonInforme);
    capaMarco->addWidget(botonModulo);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addWidget(etiqueta);
    capa->addWidget(nombreLenguaje);
    capa->addWidget(marco);
    capa->addStretch();

    // Any change of the name, typed or picked, marks the page as having pending changes.
    connect(nombreLenguaje, &QComboBox::currentTextChanged, this, [this] { setChanged(true); });
    connect(botonEditar, &QPushButton::clicked, this, &PPControl::editaGramatica);
    connect(botonInforme, &QPushButton::clicked, this, &PPControl::verInforme);
    connect(botonModulo, &QPushButton::clicked, this, &PPControl::generaModulo);
}

void PPControl::SelectionChanged()
{
    Lumora* c = primero();
    if (!c)
        return;
    // Reading editCode fills the library's editing state.
    c->editCode();
    // Blocks currentTextChanged while the control's own name is loaded, so showing a selection
    // does not mark the page changed.
    const QSignalBlocker sinAviso(nombreLenguaje);
    nombreLenguaje->setCurrentText(c->NomLenguaje());
}

bool PPControl::ApplyChanges()
{
    // With no selection nothing is written, and the page still reports success.
    if (Lumora* c = primero())
        c->setNomLenguaje(nombreLenguaje->currentText());
    return true;
}

void PPControl::Terminate()
{
    // The only way an edited grammar reaches the control.
    if (Lumora* c = primero())
        c->setEditCode(true);
}

void PPControl::editaGramatica()
{
    setChanged(true);
    LibreriaLumora::punteroEspera();
    auto espera = Procesando::muestra();
    CodigoGramatica editor(libreria, window());
    // Closes the please-wait window before the modal editor opens; processEvents lets it leave the
    // screen first.
    espera.reset();
    LibreriaLumora::procesaEventos();
    libreria.muestraModal(editor);
    // punteroNormal pops every override, so the hourglass set above is gone once the editor
    // closes.
    LibreriaLumora::punteroNormal();
}

bool PPControl::construye(ConstruccionGramatica& construccion, const QString& fuente, LibreriaLumora& libreria)
{
    auto espera = Procesando::muestra();
    const ConstruccionGramatica::Resultado r = construccion.construye(fuente);
    espera.reset();
    // The pointer returns to normal before any message box, so the user does not answer them under
    // the hourglass.
    LibreriaLumora::punteroNormal();
    LibreriaLumora::procesaEventos();
    // Each warning gets its own box, and all of them come before any failure box.
    for (const QString& aviso : r.avisos)
        libreria.dialogos().mensaje(aviso, IconoMensaje::Exclamacion, lenguajeDeGramaticas::tituloAviso());
    if (!r.correcta)
        libreria.dialogos().mensaje(r.mensaje, r.icono, r.titulo);
    return r.correcta;
}

void PPControl::muestraInforme(ConstruccionGramatica& construccion, const QString& fuente,
                               LibreriaLumora& libreria, QWidget* padre)
{
    LibreriaLumora::punteroEspera();
    // A failed build has already shown its message, so no report window opens.
    if (construye(construccion, fuente, libreria))
        Informe::MuestraInforme(construccion.gramaticaConstruida(), construccion.lexico(), libreria, padre);
}

void PPControl::verInforme()
{
    muestraInforme(construccionPagina, libreria.edicion.contenidoGEdicion, libreria, window());
}

void PPControl::generaModulo()
{
    // The name becomes a file name: only an identifier passes.
    if (!moduloGramatica::nombreValido(nombreLenguaje->currentText())) {
        libreria.dialogos().mensaje(moduloGramatica::mensajeNombreIncorrecto(), IconoMensaje::Ninguno,
                                    LibreriaLumora::titulo());
        return;
    }
    {
        directorio eleccion(libreria.informe, libreria.dialogos(), window());
        libreria.muestraModal(eleccion);
    }
    // directorio leaves the chosen folder in the report state; an empty one stops here, before any
    // build.
    if (libreria.informe.dirDestinoElegido.isEmpty())
        return;
    LibreriaLumora::punteroEspera();
    if (!construye(construccionPagina, libreria.edicion.contenidoGEdicion, libreria))
        return;
    // construye restores the normal pointer, so the hourglass is set again for writing the module.
    LibreriaLumora::punteroEspera();
    const QString error = moduloGramatica::GuardaModuloGramatica(
        construccionPagina.gramaticaConstruida(), nombreLenguaje->currentText(), construccionPagina.lexico(),
        libreria.informe.dirDestinoElegido);
    LibreriaLumora::punteroNormal();
    // GuardaModuloGramatica returns an empty string on success and the error text otherwise.
    if (!error.isEmpty())
        libreria.dialogos().mensaje(error, IconoMensaje::Critico, LibreriaLumora::titulo());
}
