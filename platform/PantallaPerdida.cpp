#include "platform/PantallaPerdida.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

QtMessageHandler anterior = nullptr;
QLoggingCategory::CategoryFilter filtroAnterior = nullptr;

/// The program's name and the display Qt opens, as the sentences give them.
QString programa;
QString pantalla;
/// The sentence of a lost display, made before anything can fail, so that a
/// signal handler can write it.
QByteArray frasePerdida;

/// Qt's warning that the X connection could not be made, and the display it
/// names: with the fatal message that follows it, the display could not be
/// opened. Kept back, and written only if another platform starts instead.
struct Retenido {
    QtMsgType tipo;
    QByteArray categoria;
    QString mensaje;
};
std::mutex cerrojo;
bool sinConexion = false;
QString pantallaFallida;
std::vector<Retenido> retenidos;

/// While the application object is made, standard error is a file in memory
/// (`retenida`) and the real one waits in `guardada`.
std::atomic<int> guardada {-1};
int retenida = -1;

/// Qt's own connection to the X server, once the application object is made
/// on it: whether it has failed is then known for certain.
std::atomic<xcb_connection_t*> conexionQt {nullptr};

/// Where the display's server takes new connections: until Qt's connection
/// is known, a server that no longer takes one there is one that has gone.
/// Filled before anything can fail and only read afterwards.
struct Direccion {
    sockaddr_storage dir {};
    socklen_t largo = 0;
};
Direccion direcciones[4];
std::atomic<int> numDirecciones {0};

/// Set by the first thread that ends the program: another that meets the
/// same failure meanwhile waits for that end instead of going on into Qt's.
std::atomic<bool> terminando {false};

struct sigaction fallosAnteriores[2];
const int senalesFallo[2] = {SIGSEGV, SIGBUS};

const char* const categoriaXcb = "qt.qpa.xcb";
const char* const categoriaPlugin = "qt.qpa.plugin";

/// Writes all `quedan` bytes at `p` to `fd`; safe in a signal handler.
void escribe(int fd, const char* p, size_t quedan)
{
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, quedan);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        quedan -= size_t(n);
    }
}

void escribe(int fd, const QByteArray& bytes)
{
    escribe(fd, bytes.constData(), size_t(bytes.size()));
}

[[noreturn]] void esperaAlQueTermina()
{
    for (;;)
        ::pause();
}

/// Writes the sentence to the real standard error and ends the program with
/// the status 1, at once: nothing of Qt's may run on a connection that is
/// gone, and every write of a memory image is already in its file. Safe in a
/// signal handler.
[[noreturn]] void termina(const char* frase, size_t largo)
{
    if (terminando.exchange(true))
        esperaAlQueTermina();
    const int real = guardada.load();
    if (real >= 0)
        ::dup2(real, STDERR_FILENO);
    escribe(STDERR_FILENO, frase, largo);
    ::_exit(1);
}

[[noreturn]] void terminaPerdida()
{
    termina(frasePerdida.constData(), size_t(frasePerdida.size()));
}

/// Whether the display's server has gone: Qt's connection has failed, or,
/// before it is known, nothing takes a connection where the server listened.
/// Safe in a signal handler.
bool servidorPerdido()
{
    if (xcb_connection_t* c = conexionQt.load())
        return xcb_connection_has_error(c) != 0;
    const int cuantas = numDirecciones.load();
    if (cuantas == 0)
        return false;
    for (int i = 0; i < cuantas; ++i) {
        const Direccion& d = direcciones[i];
        const int fd = ::socket(d.dir.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        int error = 0;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&d.dir), d.largo) != 0)
            error = errno;
        // A TCP connection, even to this machine, is refused only after the
        // connect returns: its answer is waited for a while.
        if (error == EINPROGRESS) {
            pollfd espera {fd, POLLOUT, 0};
            socklen_t largo = sizeof error;
            if (::poll(&espera, 1, 5000) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &largo) != 0)
                error = EINPROGRESS;
        }
        ::close(fd);
        if (error != ECONNREFUSED && error != ENOENT)
            return false;
    }
    return true;
}

/// What was written to the held standard error.
QByteArray leeRetenida()
{
    QByteArray leido;
    if (retenida < 0 || ::lseek(retenida, 0, SEEK_SET) < 0)
        return leido;
    char bloque[4096];
    for (;;) {
        const ssize_t n = ::read(retenida, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        leido.append(bloque, n);
    }
    return leido;
}

/// Gives standard error back; returns what was held. Under `cerrojo`.
QByteArray devuelveError()
{
    const int real = guardada.load();
    if (real < 0)
        return {};
    ::dup2(real, STDERR_FILENO);
    QByteArray leido = leeRetenida();
    guardada = -1;
    ::close(real);
    ::close(retenida);
    retenida = -1;
    return leido;
}

/// Why the display could not be opened: the reason its server gave for the
/// refusal, which the X library wrote to the held standard error, or none
/// when no server answered.
QString motivoSinAbrir(const QByteArray& escrito)
{
    const QString texto = QString::fromLocal8Bit(escrito).trimmed();
    if (texto.isEmpty())
        return QStringLiteral("no se puede conectar con ella");
    if (texto.contains(QLatin1String("authoriz"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("No protocol specified")) || texto.contains(QLatin1String("MIT-MAGIC-COOKIE")))
        return QStringLiteral("rechaza la conexión por falta de autorización");
    if (texto.contains(QLatin1String("Maximum number of clients")))
        return QStringLiteral("rechaza la conexión porque no admite más clientes");
    return QStringLiteral("rechaza la conexión");
}

[[noreturn]] void terminaSinAbrir()
{
    if (terminando.exchange(true))
        esperaAlQueTermina();
    QByteArray escrito;
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        escrito = devuelveError();
    }
    const QString nombre = pantallaFallida.isEmpty() ? pantalla : pantallaFallida;
    const QString frase =
        nombre.isEmpty()
            ? QStringLiteral("%1 no puede abrir ninguna pantalla: la variable DISPLAY no está definida.\n").arg(programa)
            : QStringLiteral("%1 no puede abrir la pantalla %2: %3.\n").arg(programa, nombre, motivoSinAbrir(escrito));
    escribe(STDERR_FILENO, frase.toLocal8Bit());
    ::_exit(1);
}

bool deCategoria(const QMessageLogContext& contexto, const char* categoria)
{
    return contexto.category && std::strcmp(contexto.category, categoria) == 0;
}

void atiende(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    // Qt's warning before it ends the program itself, and the one of its
    // handler of the X library's lost connections; and anything Qt says
    // once its connection has failed (that a shared memory segment could
    // not be made, say) is about that loss.
    if (tipo == QtWarningMsg && mensaje.startsWith(QLatin1String("The X11 connection broke")))
        terminaPerdida();
    if (xcb_connection_t* c = conexionQt.load(); c && xcb_connection_has_error(c))
        terminaPerdida();
    const QLatin1String noConecta("could not connect to display");
    if (tipo == QtWarningMsg && deCategoria(contexto, categoriaXcb) && mensaje.startsWith(noConecta)) {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        sinConexion = true;
        pantallaFallida = mensaje.mid(noConecta.size()).trimmed();
        retenidos.push_back({tipo, QByteArray(contexto.category), mensaje});
        return;
    }
    bool display = false;
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        if (sinConexion && deCategoria(contexto, categoriaPlugin)
            && mensaje.startsWith(QLatin1String("Could not load the Qt platform plugin \"xcb\""))) {
            retenidos.push_back({tipo, QByteArray(contexto.category), mensaje});
            return;
        }
        display = sinConexion;
    }
    if (tipo == QtFatalMsg && mensaje.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        // Either no connection could be made, or the one made failed while
        // the platform started: its server has gone.
        if (display)
            terminaSinAbrir();
        if (servidorPerdido())
            terminaPerdida();
    }
    if (tipo == QtFatalMsg) {
        // Any other end Qt gives the program goes out as it was, after
        // whatever was held back.
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        escribe(STDERR_FILENO, devuelveError());
    }
    anterior(tipo, contexto, mensaje);
}

/// Qt's warning that it could not connect to the display is what tells that
/// failure from any other end of the platform's start: it is let through to
/// the handler whatever the logging rules say (the handler keeps it back).
void filtra(QLoggingCategory* categoria)
{
    if (filtroAnterior)
        filtroAnterior(categoria);
    if (std::strcmp(categoria->categoryName(), categoriaXcb) == 0)
        categoria->setEnabled(QtWarningMsg, true);
}

/// The X library's end for a connection lost while it opens the display,
/// before Qt puts its own handler in place.
int alPerderConexion(Display*)
{
    terminaPerdida();
}

/// A crash that comes of the lost display: Qt goes on for a while with
/// replies that never came, and may read through them. Any other crash takes
/// its course, as it would have without this handler.
void alFallar(int senal, siginfo_t* info, void*)
{
    const int error = errno;
    if (servidorPerdido())
        terminaPerdida();
    for (size_t i = 0; i < std::size(senalesFallo); ++i)
        if (senalesFallo[i] == senal)
            ::sigaction(senal, &fallosAnteriores[i], nullptr);
    errno = error;
    // A fault comes again as the instruction runs again; a signal sent by
    // another process is sent again.
    if (info->si_code <= 0)
        ::raise(senal);
}

/// The display Qt opens: the one "-display" names, or DISPLAY's.
QString pantallaDe(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("DISPLAY");
}

/// Where the server of `nombre` ("[protocol/][host]:number[.screen]") takes
/// connections, as the X library finds it: a local display's two sockets
/// (abstract and in /tmp/.X11-unix), a host's TCP port 6000 + number.
std::vector<Direccion> direccionesDe(const QString& nombre)
{
    std::vector<Direccion> lista;
    const QByteArray texto = nombre.toLocal8Bit();
    const qsizetype dosPuntos = texto.lastIndexOf(':');
    if (dosPuntos < 0 || texto.startsWith('/'))
        return lista;
    QByteArray anfitrion = texto.left(dosPuntos);
    QByteArray protocolo;
    if (const qsizetype barra = anfitrion.indexOf('/'); barra >= 0) {
        protocolo = anfitrion.left(barra);
        anfitrion = anfitrion.mid(barra + 1);
    }
    if (anfitrion.endsWith(':'))
        return lista; // DECnet
    const QByteArray numeroTexto = texto.mid(dosPuntos + 1).split('.').first();
    bool bien = false;
    const uint numero = numeroTexto.toUInt(&bien);
    if (!bien)
        return lista;
    if (anfitrion.isEmpty() || anfitrion == "unix" || protocolo == "unix") {
        const std::string ruta = "/tmp/.X11-unix/X" + std::to_string(numero);
        for (const bool abstracto : {true, false}) {
            Direccion d;
            auto* un = reinterpret_cast<sockaddr_un*>(&d.dir);
            un->sun_family = AF_UNIX;
            const size_t desde = abstracto ? 1 : 0;
            if (desde + ruta.size() >= sizeof un->sun_path)
                return {};
            std::memcpy(un->sun_path + desde, ruta.data(), ruta.size());
            d.largo = socklen_t(offsetof(sockaddr_un, sun_path) + desde + ruta.size() + (abstracto ? 0 : 1));
            lista.push_back(d);
        }
        return lista;
    }
    addrinfo pista {};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* resultados = nullptr;
    if (::getaddrinfo(anfitrion.constData(), std::to_string(6000 + quint64(numero)).c_str(), &pista, &resultados) != 0)
        return lista;
    for (const addrinfo* r = resultados; r; r = r->ai_next) {
        Direccion d;
        if (r->ai_addrlen > sizeof d.dir)
            continue;
        std::memcpy(&d.dir, r->ai_addr, r->ai_addrlen);
        d.largo = r->ai_addrlen;
        lista.push_back(d);
    }
    ::freeaddrinfo(resultados);
    return lista;
}

} // namespace

void PantallaPerdida::prepara(const QString& nombre, int argc, char** argv)
{
    if (anterior)
        return;
    programa = nombre;
    pantalla = pantallaDe(argc, argv);
    frasePerdida = (pantalla.isEmpty()
                        ? QStringLiteral("%1 termina porque se ha cerrado su pantalla.\n").arg(programa)
                        : QStringLiteral("%1 termina porque se ha cerrado su pantalla %2.\n").arg(programa, pantalla))
                       .toLocal8Bit();
    // Only a program that may open an X display watches one.
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma.startsWith(QLatin1String("xcb"))) {
        const std::vector<Direccion> lista = direccionesDe(pantalla);
        int n = 0;
        for (; n < int(lista.size()) && n < int(std::size(direcciones)); ++n)
            direcciones[n] = lista[size_t(n)];
        numDirecciones = n;
    }
    filtroAnterior = QLoggingCategory::installFilter(filtra);
    // Qt hands back its own writer (or MensajesQt's filter) as the one before.
    anterior = qInstallMessageHandler(atiende);
    XSetIOErrorHandler(alPerderConexion);
    struct sigaction accion {};
    accion.sa_sigaction = alFallar;
    accion.sa_flags = SA_SIGINFO;
    sigemptyset(&accion.sa_mask);
    for (size_t i = 0; i < std::size(senalesFallo); ++i)
        ::sigaction(senalesFallo[i], &accion, &fallosAnteriores[i]);

    // A file in memory takes standard error's place: it never fills, needs
    // no folder, and goes with the process.
    const int copia = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (copia < 0)
        return;
    const int memoria = ::memfd_create("error-retenido", MFD_CLOEXEC);
    if (memoria < 0 || ::dup2(memoria, STDERR_FILENO) < 0) {
        if (memoria >= 0)
            ::close(memoria);
        ::close(copia);
        return;
    }
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    retenida = memoria;
    guardada = copia;
}

void PantallaPerdida::abierta()
{
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        conexionQt = x11->connection();
    else
        numDirecciones = 0; // another platform: no X display to lose
    // Lost while the application object was made, without a word from Qt.
    if (servidorPerdido())
        terminaPerdida();
    std::vector<Retenido> pendientes;
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        escribe(STDERR_FILENO, devuelveError());
        pendientes.swap(retenidos);
        sinConexion = false;
    }
    // Another platform started after the X display failed: Qt's own words
    // about that failure are all there is to say.
    for (const Retenido& r : pendientes) {
        const QMessageLogContext contexto(nullptr, 0, nullptr, r.categoria.constData());
        anterior(r.tipo, contexto, r.mensaje);
    }
}
