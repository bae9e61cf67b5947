/*
 * Carries a peripheral program through start-up and then through each value of the link item.
 * enlazaPeriferico marks this instance, lets eligeEdicion pick a running edition (busca checks
 * each title), claims the bare title or the first free numbered one, and opens a ClienteEnlace.
 * From then on the link's dato signal drives fijaInOut, which stores and announces the text and
 * hands a copy to procesaTrama; a read is answered through the port and a poke, a write goes to
 * the port. The link's cerrado signal runs alCerrarseEnlace, which releases the claims before
 * telling the user.
 */
#include "peripherals/cliente/ClientePeriferico.h"

#include "platform/ClienteEnlace.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "peripherals/cliente/PuertoPeriferico.h"
#include "platform/RegistroTitulos.h"
#include "platform/ServicioDialogos.h"
#include "peripherals/cliente/TramasPeriferico.h"

const QString ClientePeriferico::tema = QStringLiteral("Form1");
const QString ClientePeriferico::item = QStringLiteral("inOut");

namespace {

const QString tituloError = QStringLiteral("Error en la carga del periferico");

} // namespace

ClientePeriferico::ClientePeriferico(Opciones opciones, RegistroTitulos& registro, ServicioDialogos& dialogos,
                                     ElectorEdicion& elector, PuertoPeriferico& puerto, QObject* padre)
    : QObject(padre)
    , opciones(std::move(opciones))
    , registro(registro)
    , dialogos(dialogos)
    , elector(elector)
    , puerto(puerto)
    , textoCaption(this->opciones.tituloAplicacion)
    , textoTitulo(this->opciones.tituloAplicacion)
{
}

ClientePeriferico::~ClientePeriferico() = default;

// Asks the registry up to intentosBusqueda (500) times and stops at the first hit, so a title
// counts as absent only after 500 misses in a row; nothing waits between tries.
bool ClientePeriferico::busca(const QString& titulo)
{
    for (int i = 0; i < intentosBusqueda; ++i)
        if (registro.existe(titulo))
            return true;
    return false;
}

bool ClientePeriferico::eligeEdicion(Resultado& fin)
{
    // Keeps the order of opciones.ediciones, so a single running edition is taken without asking.
    QStringList activas;
    for (const QString& e : std::as_const(opciones.ediciones))
        if (busca(e))
            activas.append(e);
    // No edition runs: the user is told and fin becomes SinPrograma; the text names both editions
    // only when more than one was looked for.
    if (activas.isEmpty()) {
        const QString texto = opciones.ediciones.size() > 1
            ? QStringLiteral("Tanto Vescora como Vescora Orvane no se encuentran activos en estos momentos.\r\n"
                             "Cárgue cualquiera de los dos antes de cargar cualquier periferico")
            : QStringLiteral("Vescora no se encuentra activo en estos momentos.\r\n"
                             "Cárguelo antes de cargar cualquier periferico");
        dialogos.muestraFinal({texto, IconoMensaje::Critico, tituloError});
        fin = Resultado::SinPrograma;
        return false;
    }
    if (activas.size() == 1) {
        edicion = activas.first();
        return true;
    }
    // Two or more run: the chooser decides, and a cancel leaves edicion as it was and reports
    // Cancelado.
    const std::optional<QString> elegida = elector.elige();
    if (!elegida) {
        fin = Resultado::Cancelado;
        return false;
    }
    edicion = *elegida;
    return true;
}

ClientePeriferico::Resultado ClientePeriferico::enlazaPeriferico()
{
    const QString titulo = opciones.tituloAplicacion;
    // habiaOtra is filled by marcaInstancia; when it comes back true the bare title is never tried
    // and numbering starts at once.
    bool habiaOtra = false;
    marcaInstancia = registro.marcaInstancia(titulo, habiaOtra);

    Resultado fin = Resultado::Enlazado;
    if (!eligeEdicion(fin))
        return fin;
    // The first copy keeps the program's title. Two copies starting at
    // once may both think they are first: the one that loses the title
    // goes on as a further copy.
    if (!habiaOtra)
        reclamo = registro.reclama(titulo);
    // Tries "title 1", "title 2" and so on until a claim holds; e.g. with the bare title and
    // "Keyvex 1" taken, the loop ends at n = 2 and caption and title become "Keyvex 2". Nothing
    // bounds n: only a successful claim or a failed eligeEdicion ends the loop.
    for (int n = 1; !reclamo; ++n) {
        if (n > 1 && !eligeEdicion(fin)) // searched again before each further name
            return fin;
        const QString candidato = titulo + u' ' + QString::number(n);
        reclamo = registro.reclama(candidato);
        if (reclamo) {
            textoTitulo = candidato;
            textoCaption = candidato;
            Q_EMIT captionCambiado(textoCaption);
        }
    }

    // The link is made only once a name is held, and both connections are made before enlaza, so
    // whatever the link emits from then on reaches the client.
    enlace = new ClienteEnlace(registro.carpeta(), this);
    connect(enlace, &ClienteEnlace::dato, this, &ClientePeriferico::fijaInOut);
    connect(enlace, &ClienteEnlace::cerrado, this, &ClientePeriferico::alCerrarseEnlace);
    QString error;
    // On failure the claimed name and the instance mark are still held when SinEnlace is returned.
    if (!enlace->enlaza(edicion, tema, item, error)) {
        dialogos.muestraFinal(
            {QStringLiteral("No se puede enlazar con %1.\r\n%2").arg(edicion, error), IconoMensaje::Critico, tituloError});
        return Resultado::SinEnlace;
    }
    return Resultado::Enlazado;
}

void ClientePeriferico::alCerrarseEnlace()
{
    // The flag lets the close handling run only once, however often the link reports closing.
    if (cerrado)
        return;
    cerrado = true;
    // The name goes before the message: while the user reads it, a new main
    // program must not find this peripheral as a live one.
    reclamo.reset();
    marcaInstancia.reset();
    // The program ends after it: on a screen nobody sees, at once.
    dialogos.muestraFinal({QStringLiteral("%1 se ha cerrado y ya no se encuentra activo.\r\n"
                                          "%2 se cerrará también. Cárguelo de nuevo después de cargar %1")
                               .arg(edicion, textoCaption),
                           IconoMensaje::Critico, QStringLiteral("Fin del periferico")});
    // Emitted last, after the name is given up and the user has been told.
    Q_EMIT enlaceCerrado();
}

bool ClientePeriferico::enlazado() const
{
    return enlace && enlace->enlazado();
}

void ClientePeriferico::fijaInOut(const QString& texto)
{
    textoInOut = texto;
    Q_EMIT inOutCambiado(textoInOut);
    // procesaTrama takes a mutable reference, so it works on a local copy and never on textoInOut
    // itself.
    QString copia = textoInOut;
    procesaTrama(copia);
}

void ClientePeriferico::procesaTrama(QString& texto)
{
    const TramasPeriferico::Orden orden = TramasPeriferico::lee(texto, textoCaption);
    switch (orden.tipo) {
    case TramasPeriferico::Orden::Tipo::Lectura:
        // The reply becomes the item copy, which re-enters fijaInOut and procesaTrama; the reply
        // is bare hex digits with no marker, so it reads as Ninguna and the recursion stops. Only
        // then is it poked back.
        fijaInOut(TramasPeriferico::respuestaLectura(puerto.leePuerto()));
        if (enlace)
            enlace->pokea(textoInOut);
        return;
    case TramasPeriferico::Orden::Tipo::Escritura:
        puerto.escribePuerto(orden.valor);
        // With vaciaTrasEscritura the caller's text and the item copy are both emptied; the empty
        // copy then passes through procesaTrama as Ninguna.
        if (opciones.vaciaTrasEscritura) {
            texto.clear();
            fijaInOut(QString());
        }
        return;
    case TramasPeriferico::Orden::Tipo::Ninguna:
        return;
    }
}
