// The text control's design-time members (editing state, grammar source
// loading), its text files, printing, about box and find members.

#include "textcontrol/Lumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/diseno/BuscaTexto.h"
#include "textcontrol/diseno/FicheroTextoLumora.h"
#include "textcontrol/ventanas/Informe.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/ventanas/Reemplazar.h"
#include "platform/ServicioDialogos.h"
#include "textcontrol/SuperficieTexto.h"
#include "textcontrol/ventanas/acercaDe.h"
#include "textcontrol/ventanas/buscar.h"
#include "grammar/lenguajeDeGramaticas.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

LibreriaLumora& Lumora::libreria() const
{
    // With no library set through setLibreria, the shared global library is used, so every member
    // below works on a control that was never given its own library.
    return libreria_ ? *libreria_ : LibreriaLumora::global();
}

void Lumora::setLibreria(LibreriaLumora& libreria)
{
    // Only the address is kept, so the library passed must stay alive for as long as the control
    // uses it.
    libreria_ = &libreria;
    // The control's own messages go where its library's windows show theirs.
    fijaDialogos(&libreria.dialogos());
}

// --- Editing state -----------------------------------------------------------

ListaFunciones Lumora::funcionesG()
{
    // The list is created on first request, so it is never null after this call.
    if (!funcionesG_)
        funcionesG_ = std::make_shared<QList<FuncionLumora>>();
    return funcionesG_;
}

QVariant Lumora::editCode()
{
    // Copies the grammar content, the test code, the function list and the unsaved flag into the
    // library's editing state. The QVariant returned is empty because the values travel through
    // the library, so setEditCode must read the same library.
    EstadoEdicionGramatica& e = libreria().edicion;
    e.contenidoGEdicion = ContenidoG();
    e.codigoPruebaEdicion = CodigoPrueba();
    // The function list goes across by pointer, so the editing state and the control share one
    // list until setEditCode replaces it.
    e.funcionesEdicion = funcionesG();
    e.pendienteGuardarEdicion = pendienteGuardarG();
    return {};
}

// The QVariant argument is ignored. Every value comes from the library's editing state that
// editCode filled.
void Lumora::setEditCode(const QVariant&)
{
    EstadoEdicionGramatica& e = libreria().edicion;
    setContenidoG(e.contenidoGEdicion);
    // Each field is cleared once it has been applied, so the editing state holds nothing between
    // one editCode and setEditCode pair and the next.
    e.contenidoGEdicion.clear();
    notificaCambio(QStringLiteral("ContenidoG"));
    setCodigoPrueba(e.codigoPruebaEdicion);
    e.codigoPruebaEdicion.clear();
    // When no list was captured, a fresh empty list is used, so funcionesG_ is never left null.
    funcionesG_ = e.funcionesEdicion ? e.funcionesEdicion : std::make_shared<QList<FuncionLumora>>();
    e.funcionesEdicion.reset();
    notificaCambio(QStringLiteral("numFunciones"));
    // Property names are numbered from 1. With three functions this notifies NomFuncion_1 to
    // NomFuncion_3, and the same for CodFuncion and TipoFuncion.
    for (qsizetype i = 1; i <= funcionesG_->size(); ++i) {
        notificaCambio(QStringLiteral("NomFuncion_%1").arg(i));
        notificaCambio(QStringLiteral("CodFuncion_%1").arg(i));
        notificaCambio(QStringLiteral("TipoFuncion_%1").arg(i));
    }
    notificaCambio(QStringLiteral("ContenidoG"));
    notificaCambio(QStringLiteral("CodigoPrueba"));
    setPendienteGuardarG(e.pendienteGuardarEdicion);
    notificaCambio(QStringLiteral("pendienteGuardarG"));
}

// --- Grammar source ---------------------------------------------------------

void Lumora::cargaMetaGramatica()
{
    // Loads the grammar-source language into the control's own lexer and grammar, so that the
    // source can be parsed before it is translated.
    lenguajeDeGramaticas::instala(lenguajeLumora.lexico, lenguajeLumora.gramaticaLenguaje,
                                  lenguajeDeGramaticas::Cargador, LenguajeSensible());
}

bool Lumora::CargaGramatica(const QString& codGramatica)
{
    cargaMetaGramatica();
    // The source is parsed from the hidden text, not from the text the user sees.
    lenguajeLumora.textoInvisible = codGramatica;
    LibreriaLumora::punteroEspera();
    // The hidden source is cleared and the normal pointer restored on every exit, including the
    // early false return and an exception.
    AlSalir fin([this] {
        lenguajeLumora.textoInvisible.clear();
        LibreriaLumora::punteroNormal();
    });
    if (!ConstruyeArbolSintacticoTextoInvisible())
        return false;
    lenguajeLumora.textoInvisible.clear();
    gramatica& g = lenguajeLumora.gramaticaLenguaje;
    // The grammar and lexer are reset after the parse tree has been built with them, so that the
    // translation can write the language the source describes into them.
    g.inicializaGramatica();
    lenguajeLumora.lexico.Inicializa();
    // The translator's own boxes: one per definition the lexer refuses.
    lenguajeDeGramaticas::traduceArbolGramatica(*GetArbolSintactico(), g, lenguajeLumora.lexico,
                                                [this](const QString& aviso) {
                                                    // Each warning is shown as its own box, and the
                                                    // translation carries on.
                                                    dialogos().mensaje(
                                                        aviso, IconoMensaje::Exclamacion,
                                                        lenguajeDeGramaticas::tituloAviso());
                                                });
    // The check's result is kept as the error message. An empty message means the loaded grammar
    // is accepted.
    lenguajeLumora.mensajeError = g.chequeaGramatica();
    return lenguajeLumora.mensajeError.isEmpty();
}

void Lumora::MuestraInforme()
{
    // Reports on the grammar and lexer as they stand now, parented to the control's window.
    Informe::MuestraInforme(lenguajeLumora.gramaticaLenguaje, lenguajeLumora.lexico, libreria(), window());
}

// --- Text files and printing ----------------------------------------------

bool Lumora::SalvarFichero(QString& nomFichero)
{
    // Cleared first, so errorFichero_ only ever describes the latest save or load.
    errorFichero_.clear();
    // nomFichero is passed on as a non-const reference.
    return FicheroTextoLumora::guarda(nomFichero, Text(), errorFichero_);
}

bool Lumora::CargarFichero(const QString& nomFichero)
{
    // Read first: a file that cannot be read leaves the text as it was.
    QString contenido;
    errorFichero_.clear();
    if (!FicheroTextoLumora::lee(nomFichero, contenido, errorFichero_))
        return false;
    // The old text is cleared only after the read has succeeded.
    BorraTodo();
    desplazaMargenTexto();
    // The margin shift is undone by this guard even if setting the text or colouring it throws.
    AlSalir vuelve([this] { restauraMargenTexto(); });
    Texto->setText(contenido);
    // The new text is recoloured as a whole, because setText brings no colouring.
    ColoreaTodo();
    return true;
}

void Lumora::Imprimir()
{
    QPrinter impresora;
    bool preparada = false;
    QString error;
    // A printer hook on the library takes precedence over the default printer. If the hook returns
    // false, nothing is printed.
    if (libreria().preparaImpresora) {
        preparada = libreria().preparaImpresora(impresora);
        if (!preparada)
            error = QStringLiteral("No hay ninguna impresora disponible.");
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        error = QStringLiteral("No hay ninguna impresora instalada.");
    } else {
        // Without a hook, the system default printer is used.
        impresora.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
        preparada = true;
    }
    QPainter pintor;
    // begin is only tried on a prepared printer. An unprepared one leaves the painter inactive, so
    // the printing block below is skipped.
    if (preparada && !pintor.begin(&impresora))
        error = QStringLiteral("No se puede imprimir en la impresora %1.").arg(impresora.printerName());
    if (pintor.isActive()) {
        // The whole text and a line end, in the printer's font, page by page.
        QTextDocument documento;
        // Laying out against the printer gives the document the printer's resolution and font
        // metrics.
        documento.documentLayout()->setPaintDevice(&impresora);
        // CRLF pairs become single newlines, so each line end breaks the line only once.
        documento.setPlainText(Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n');
        const QRectF pagina = impresora.pageRect(QPrinter::DevicePixel);
        // With the page size set in device pixels, pageCount is the number of sheets to print.
        documento.setPageSize(pagina.size());
        for (int i = 0; i < documento.pageCount(); ++i) {
            if (i > 0)
                impresora.newPage();
            pintor.save();
            // Shifting up by i page heights and clipping to page i draws only that page's slice at
            // the top of the sheet. With a page 1000 pixels high, i = 1 draws y 1000 to 2000 at 0
            // to 1000.
            pintor.translate(0, -i * pagina.height());
            documento.drawContents(&pintor, QRectF(0, i * pagina.height(), pagina.width(), pagina.height()));
            pintor.restore();
        }
        if (!pintor.end() || impresora.printerState() == QPrinter::Error)
            error = QStringLiteral("La impresora %1 ha fallado.").arg(impresora.printerName());
    }
    // Only failures give a message. A successful print is silent.
    if (!error.isEmpty())
        dialogos().mensaje(error, IconoMensaje::Ninguno, LibreriaLumora::titulo());
}

void Lumora::Acerca()
{
    acercaDe ventana(libreria().dialogos(), window());
    libreria().muestraModal(ventana);
}

// --- Find ------------------------------------------------------------------

void Lumora::ShowBuscarDialog()
{
    buscar::muestra(libreria(), *Texto);
}

void Lumora::ShowReemplazarDialog()
{
    Reemplazar ventana(window());
    libreria().muestraModal(ventana);
}

qint32 Lumora::Find(QString& cadena, qint32& comienzo, qint32& final, qint32& opciones)
{
    // An end of 0 means the end of the text, and that value is written back to the caller. A
    // search range can therefore never end at position 0.
    if (final == 0)
        final = Texto->longitud();
    const qint32 p = BuscaTexto::busca(Text(), cadena, comienzo, final, opciones);
    // A negative result means no match, and nothing is selected. The SinResaltar option leaves the
    // selection untouched even when the search finds a match.
    if (p >= 0 && !(opciones & BuscaTexto::SinResaltar)) {
        Texto->setSelStart(p);
        Texto->setSelLength(qint32(cadena.size()));
    }
    return p;
}

qint32 Lumora::Find(QString& cadena)
{
    // The shorter overloads default the start, the end (0, meaning the whole text) and the options
    // to 0.
    qint32 comienzo = 0;
    return Find(cadena, comienzo);
}

qint32 Lumora::Find(QString& cadena, qint32& comienzo)
{
    qint32 final = 0;
    return Find(cadena, comienzo, final);
}

qint32 Lumora::Find(QString& cadena, qint32& comienzo, qint32& final)
{
    qint32 opciones = 0;
    return Find(cadena, comienzo, final, opciones);
}
