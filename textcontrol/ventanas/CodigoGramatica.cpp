/*
 * Runs the grammar editor: a VentanaCodigo whose control carries the grammar-definition language
 * and the editing state's grammar source, and which copies the text back into libreria.edicion
 * whenever a key release finds it changed. despachaPropia sends the tool identifiers
 * "ProbarLenguaje" and "VerInforme" to probarElLenguaje and verInforme. verInforme builds the
 * syntax tree in the editor's own control, builds the window's own gramatica and pilaTokens from
 * that tree, and shows the report on them. probarElLenguaje loads the source into a fresh
 * ProbarLenguaje window, generates its compiler, shows that window modally in the editor's place
 * and then closes the editor as accepted.
 */
#include "textcontrol/ventanas/CodigoGramatica.h"

#include "textcontrol/diseno/ConstruccionGramatica.h"
#include "textcontrol/ventanas/Informe.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/ProbarLenguaje.h"
#include "textcontrol/ventanas/Procesando.h"
#include "platform/ServicioDialogos.h"
#include "textcontrol/ventanas/cargaLenguajeGramaticas.h"
#include "grammar/lenguajeDeGramaticas.h"

#include <memory>

namespace {

// The editor's text control: automatic correction on, numbers left as
// typed, errors marked, labels black, Courier New.
const QByteArray estiloEditor = R"({"AutoCorreccion": true, "AutoNumero": false, "MarcarErrores": true,
                                    "ColorEtiquetas": 0, "FontName": "Courier New"})";

} // namespace

CodigoGramatica::CodigoGramatica(LibreriaLumora& libreria, QWidget* padre)
    : VentanaCodigo(libreria, estiloEditor, padre)
{
    setObjectName(QStringLiteral("CodigoGramatica"));
    setWindowTitle(QStringLiteral("Definición de la Gramatica"));
    construyeHerramientas(QStringLiteral("ProbarLenguaje"), QStringLiteral("Probar el lenguaje ..."),
                          QStringLiteral("Gramática"), true);
    ponPanelesTeclas({{QStringLiteral("MAYÚS"), EstadoTeclas::Mayusculas},
                      {QStringLiteral("NÚM"), EstadoTeclas::Numerico},
                      {QStringLiteral("INS"), EstadoTeclas::Insercion}});

    // The language is loaded before the text is set, so that ColoreaTodo colours by the
    // grammar-definition language. The undo history is reset last, so that loading the text is not
    // a step the user can undo.
    cargaLenguajeGramaticas(Lumora1());
    Lumora1().setText(libreria.edicion.contenidoGEdicion);
    Lumora1().ColoreaTodo();
    Lumora1().InicializaUndosYRedos();

    // The text is compared with the stored source, so a key that changes nothing, such as an
    // arrow, does not mark the editing state as pending a save.
    connect(&Lumora1(), &Lumora::KeyUp, this, [this](qint16&, qint16&) {
        const QString texto = Lumora1().Text();
        if (texto != this->libreria.edicion.contenidoGEdicion) {
            this->libreria.edicion.pendienteGuardarEdicion = true;
            this->libreria.edicion.contenidoGEdicion = texto;
        }
    });
}

CodigoGramatica::~CodigoGramatica() = default;

bool CodigoGramatica::despachaPropia(const QString& identificador)
{
    // True means the identifier was one of this window's own; false means it was not handled here.
    if (identificador == QLatin1String("ProbarLenguaje")) {
        probarElLenguaje();
        return true;
    }
    if (identificador == QLatin1String("VerInforme")) {
        verInforme();
        return true;
    }
    return false;
}

void CodigoGramatica::verInforme()
{
    LibreriaLumora::punteroEspera();
    // The control shows and marks an error of the source itself.
    if (!Lumora1().ConstruyeArbolSintactico()) {
        LibreriaLumora::punteroNormal();
        return;
    }
    QStringList avisos;
    // Every warning gets its own box, even when the build then fails. An empty message means the
    // build succeeded.
    const QString mensaje = ConstruccionGramatica::construyeDesdeArbol(*Lumora1().GetArbolSintactico(),
                                                                       gramaticaPropia, lexicoPropio, avisos);
    for (const QString& aviso : avisos)
        libreria.dialogos().mensaje(aviso, IconoMensaje::Exclamacion, lenguajeDeGramaticas::tituloAviso());
    if (!mensaje.isEmpty()) {
        LibreriaLumora::punteroNormal();
        libreria.dialogos().mensaje(mensaje, IconoMensaje::Critico, ConstruccionGramatica::tituloErrorGramatica());
        return;
    }
    // Pending events run before the pointer returns to normal and the modal report opens.
    LibreriaLumora::procesaEventos();
    LibreriaLumora::punteroNormal();
    Informe::MuestraInforme(gramaticaPropia, lexicoPropio, libreria, this);
}

void CodigoGramatica::probarElLenguaje()
{
    // The source is read before any events are processed, so keys handled during the test do not
    // change what is tested.
    const QString fuente = Lumora1().Text();
    LibreriaLumora::procesaEventos();
    // The unique_ptr owns the test window, which is destroyed when this method returns, after its
    // modal run.
    auto prueba = std::make_unique<ProbarLenguaje>(libreria, parentWidget());
    // The test window reads the keyboard lights the editor was given.
    prueba->estadoTeclas().setLuces(estadoTeclas().lucesDadas());
    // A source that does not load leaves the editor open; its syntax
    // errors were shown by the test window's control.
    if (!prueba->Lumora1().CargaGramatica(fuente))
        return;
    LibreriaLumora::procesaEventos();
    LibreriaLumora::punteroEspera();
    // The test window takes the editor's place.
    hide();
    // The returned handle keeps the please-wait window up; resetting it removes the window.
    auto espera = Procesando::muestra();
    if (prueba->Lumora1().GeneraCompilador()) {
        // The editing state takes the source only once it compiles. The test window's text comes
        // from the editing state's test code.
        libreria.edicion.contenidoGEdicion = fuente;
        LibreriaLumora::procesaEventos();
        prueba->Lumora1().setText(libreria.edicion.codigoPruebaEdicion);
        prueba->Lumora1().ColoreaTodo();
        espera.reset();
        libreria.muestraModal(*prueba);
    } else {
        // The please-wait window goes first: it would stand above the box.
        espera.reset();
        libreria.dialogos().mensaje(ConstruccionGramatica::mensajeCompilacion(prueba->Lumora1().GetmensajeError()),
                                    IconoMensaje::Exclamacion, QStringLiteral("Error"));
        LibreriaLumora::punteroNormal();
    }
    // This runs on both outcomes, so the editor closes as accepted even when generation fails.
    // Only a source that does not load keeps the editor open.
    done(QDialog::Accepted);
}
