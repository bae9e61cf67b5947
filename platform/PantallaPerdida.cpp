#include "platform/PantallaPerdida.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QtMessageHandler anterior = nullptr;
QLoggingCategory::CategoryFilter filtroAnterior = nullptr;

/// The program's name and the display Qt opens, as the sentences give them.
QString programa;
QString pantalla;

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
int guardada = -1;
int retenida = -1;

/// Set by the first thread that ends the program: another that meets the
/// same failure meanwhile waits for that end instead of going on into Qt's.
std::atomic<bool> terminando {false};

[[noreturn]] void esperaAlQueTermina()
{
    for (;;)
        ::pause();
}

const char* const categoriaXcb = "qt.qpa.xcb";
const char* const categoriaPlugin = "qt.qpa.plugin";

void escribe(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype quedan = bytes.size();
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, size_t(quedan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        quedan -= n;
    }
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
    if (guardada < 0)
        return {};
    ::dup2(guardada, STDERR_FILENO);
    QByteArray leido = leeRetenida();
    ::close(guardada);
    ::close(retenida);
    guardada = retenida = -1;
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

/// Writes the program's sentence and ends it with the status 1, at once:
/// nothing of Qt's may run on a connection that is gone.
[[noreturn]] void termina(const QString& frase)
{
    escribe(STDERR_FILENO, (frase + u'\n').toLocal8Bit());
    ::_exit(1);
}

[[noreturn]] void terminaSinAbrir()
{
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    const QByteArray escrito = devuelveError();
    const QString nombre = pantallaFallida.isEmpty() ? pantalla : pantallaFallida;
    if (nombre.isEmpty())
        termina(QStringLiteral("%1 no puede abrir ninguna pantalla: la variable DISPLAY no está definida.")
                    .arg(programa));
    termina(QStringLiteral("%1 no puede abrir la pantalla %2: %3.").arg(programa, nombre, motivoSinAbrir(escrito)));
}

[[noreturn]] void terminaPerdida()
{
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        devuelveError();
    }
    if (pantalla.isEmpty())
        termina(QStringLiteral("%1 termina porque se ha cerrado su pantalla.").arg(programa));
    termina(QStringLiteral("%1 termina porque se ha cerrado su pantalla %2.").arg(programa, pantalla));
}

bool deCategoria(const QMessageLogContext& contexto, const char* categoria)
{
    return contexto.category && std::strcmp(contexto.category, categoria) == 0;
}

void atiende(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    // Both of Qt's warnings: the one it gives before it ends the program
    // itself, and the one of the X library's handler of a lost connection.
    if (tipo == QtWarningMsg && mensaje.startsWith(QLatin1String("The X11 connection broke"))) {
        if (terminando.exchange(true))
            esperaAlQueTermina();
        terminaPerdida();
    }
    const QLatin1String noConecta("could not connect to display");
    if (tipo == QtWarningMsg && deCategoria(contexto, categoriaXcb) && mensaje.startsWith(noConecta)) {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        sinConexion = true;
        pantallaFallida = mensaje.mid(noConecta.size()).trimmed();
        retenidos.push_back({tipo, QByteArray(contexto.category), mensaje});
        return;
    }
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        if (sinConexion && deCategoria(contexto, categoriaPlugin)
            && mensaje.startsWith(QLatin1String("Could not load the Qt platform plugin \"xcb\""))) {
            retenidos.push_back({tipo, QByteArray(contexto.category), mensaje});
            return;
        }
    }
    if (tipo == QtFatalMsg && mensaje.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        bool display;
        {
            const std::lock_guard<std::mutex> bloqueo(cerrojo);
            display = sinConexion;
        }
        if (display) {
            if (terminando.exchange(true))
                esperaAlQueTermina();
            terminaSinAbrir();
        }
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

/// The display Qt opens: the one "-display" names, or DISPLAY's.
QString pantallaDe(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("DISPLAY");
}

} // namespace

void PantallaPerdida::prepara(const QString& nombre, int argc, char** argv)
{
    if (anterior)
        return;
    programa = nombre;
    pantalla = pantallaDe(argc, argv);
    filtroAnterior = QLoggingCategory::installFilter(filtra);
    // Qt hands back its own writer (or MensajesQt's filter) as the one before.
    anterior = qInstallMessageHandler(atiende);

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
    guardada = copia;
    retenida = memoria;
}

void PantallaPerdida::abierta()
{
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
