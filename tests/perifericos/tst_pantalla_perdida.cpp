// The real programs without their X display: started on a display that does
// not exist, on one whose server refuses them (it asks for a cookie they do
// not hold), with no display named at all, on one whose server is killed
// while their window shows, and on one that dies while they start on it, at
// points of their start where the X library or Qt would end them in lines of
// their own, an abort or a crash. Each ends with the status 1 and one
// sentence of its own that names the display, and with none of Qt's lines
// about it (its abort that sends the user to reinstall, its question whether
// the X server died).
#include "tests/platform/FaltaHerramienta.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

/// Generous: only a hang may reach it, on a machine ten times slower.
constexpr int plazo = 120000;

/// A virtual X display of the test's own, 16 bits deep (as Vescora accepts):
/// the server takes a free number itself and names it. Given a cookie file,
/// it lets in only the cookie's holders.
class Servidor
{
public:
    explicit Servidor(const QString& cookies = {})
    {
        QStringList argumentos {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"),        QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                QStringLiteral("0"),          QStringLiteral("1280x1024x16")};
        if (!cookies.isEmpty())
            argumentos << QStringLiteral("-auth") << cookies;
        proceso.start(QStringLiteral("Xvfb"), argumentos);
        if (!proceso.waitForStarted(plazo)) {
            falta = true;
            causa = QStringLiteral("Xvfb cannot be started: %1").arg(proceso.errorString());
            return;
        }
        QDeadlineTimer limite(plazo);
        while (!proceso.canReadLine() && proceso.state() == QProcess::Running && !limite.hasExpired())
            proceso.waitForReadyRead(100);
        const QByteArray linea = proceso.readLine().trimmed();
        if (linea.isEmpty())
            causa = QStringLiteral("Xvfb named no display: %1")
                        .arg(QString::fromLocal8Bit(proceso.readAllStandardError()));
        else
            numero = QString::fromLatin1(linea);
    }
    ~Servidor() { mata(); }
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;

    bool lista() const { return !numero.isEmpty(); }
    bool sinHerramienta() const { return falta; }
    QString motivo() const { return causa; }
    QString display() const { return QStringLiteral(":") + numero; }

    /// Kills the server at once (SIGKILL), as a crash or a killed run would.
    void mata()
    {
        if (proceso.state() == QProcess::NotRunning)
            return;
        proceso.kill();
        proceso.waitForFinished(plazo);
    }

private:
    QProcess proceso;
    QString numero;
    QString causa;
    bool falta = false;
};

/// A display that dies under a program that starts on it. It is a TCP port of
/// this machine (the kernel picks it; its display number is the port less
/// 6000) that hands the program's X connection on to a real server and then
/// stops as a server that dies does: it takes no more connections and closes
/// the program's, the replies it still owed never sent. It stops once the
/// server has sent `corte` bytes after the connection's setup; or, for
/// `alPintar`, as the program asks for its first shared memory segment, which
/// Qt makes for a window's pixels as it first paints them.
class PantallaQueMuere
{
public:
    static constexpr qint64 alPintar = -1;

    PantallaQueMuere(const QString& servidor, qint64 corte)
        : corte(corte)
    {
        escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in dir {};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        if (escucha < 0 || ::bind(escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0
            || ::listen(escucha, 4) != 0 || ::getsockname(escucha, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
            causa = QStringLiteral("no TCP port of this machine to listen on: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        numero = int(ntohs(dir.sin_port)) - 6000;
        hilo = std::thread([this, ruta = "/tmp/.X11-unix/X" + servidor.mid(1).toStdString()] { sirve(ruta); });
    }
    ~PantallaQueMuere()
    {
        fin = true;
        if (hilo.joinable())
            hilo.join();
        cierra(escucha);
    }
    PantallaQueMuere(const PantallaQueMuere&) = delete;
    PantallaQueMuere& operator=(const PantallaQueMuere&) = delete;

    bool lista() const { return numero > 0; }
    QString motivo() const { return causa; }
    QString display() const { return QStringLiteral("127.0.0.1:%1").arg(numero); }
    /// Whether the connection reached the point where it was cut.
    bool cortada() const { return alCorte; }

private:
    static void cierra(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    static quint32 lee16(const QByteArray& a, qsizetype i) { return uchar(a[i]) | uchar(a[i + 1]) << 8; }
    static quint32 lee32(const QByteArray& a, qsizetype i) { return lee16(a, i) | lee16(a, i + 2) << 16; }
    /// A real server's socket: its abstract name, or its file.
    static int conectaServidor(const std::string& ruta)
    {
        for (const bool abstracto : {true, false}) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un dir {};
            dir.sun_family = AF_UNIX;
            const size_t desde = abstracto ? 1 : 0;
            std::memcpy(dir.sun_path + desde, ruta.data(), ruta.size());
            const auto largo = socklen_t(offsetof(sockaddr_un, sun_path) + desde + ruta.size() + (abstracto ? 0 : 1));
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&dir), largo) == 0)
                return fd;
            if (fd >= 0)
                ::close(fd);
        }
        return -1;
    }
    static bool envia(int fd, const char* datos, qsizetype cuantos)
    {
        while (cuantos > 0) {
            const ssize_t n = ::send(fd, datos, size_t(cuantos), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            datos += n;
            cuantos -= n;
        }
        return true;
    }

    /// The program's requests (the machine's own byte order, as the program
    /// and this test share it): how many came, which extension each
    /// QueryExtension asked for. Returns how many bytes of `pendiente` are
    /// whole requests to pass on, and whether the cut falls before the next.
    qsizetype peticiones(const QByteArray& pendiente, bool& cortar)
    {
        qsizetype hecho = 0;
        for (;;) {
            const qsizetype quedan = pendiente.size() - hecho;
            qsizetype largo = 0;
            if (!setupCliente) {
                if (quedan < 12)
                    break;
                auto relleno = [](quint32 n) { return qsizetype((n + 3) & ~3u); };
                largo = 12 + relleno(lee16(pendiente, hecho + 6)) + relleno(lee16(pendiente, hecho + 8));
                if (quedan < largo)
                    break;
                setupCliente = true;
            } else {
                if (quedan < 4)
                    break;
                quint32 palabras = lee16(pendiente, hecho + 2);
                if (palabras == 0) { // BIG-REQUESTS: a 32-bit length follows
                    if (quedan < 8)
                        break;
                    palabras = lee32(pendiente, hecho + 4);
                }
                largo = qsizetype(palabras) * 4;
                if (quedan < largo)
                    break;
                const uchar codigo = uchar(pendiente[hecho]);
                ++secuencia;
                if (codigo == 98) // QueryExtension
                    extensiones.insert(quint16(secuencia), pendiente.mid(hecho + 8, lee16(pendiente, hecho + 4)));
                if (corte == alPintar && codigo == mitShm && pendiente[hecho + 1] == 7) { // CreateSegment
                    cortar = true;
                    break;
                }
            }
            hecho += largo;
        }
        return hecho;
    }

    /// The server's replies, read for the one that names the MIT-SHM
    /// extension's requests. Consumes what it has read from `pendiente`.
    void respuestas(QByteArray& pendiente)
    {
        qsizetype hecho = 0;
        for (;;) {
            const qsizetype quedan = pendiente.size() - hecho;
            qsizetype largo = 0;
            if (!setupServidor) {
                if (quedan < 8)
                    break;
                largo = 8 + 4 * qsizetype(lee16(pendiente, hecho + 6));
                if (quedan < largo)
                    break;
                setupServidor = true;
            } else {
                if (quedan < 32)
                    break;
                const uchar tipo = uchar(pendiente[hecho]) & 0x7f;
                largo = 32 + (tipo == 1 || tipo == 35 ? 4 * qsizetype(lee32(pendiente, hecho + 4)) : 0);
                if (quedan < largo)
                    break;
                if (tipo == 1 && pendiente[hecho + 8]
                    && extensiones.value(quint16(lee16(pendiente, hecho + 2))) == "MIT-SHM")
                    mitShm = uchar(pendiente[hecho + 9]);
            }
            hecho += largo;
        }
        pendiente.remove(0, hecho);
    }

    void sirve(const std::string& ruta)
    {
        QDeadlineTimer limite(plazo);
        pollfd espera {escucha, POLLIN, 0};
        while (!fin && !limite.hasExpired() && ::poll(&espera, 1, 100) <= 0) {
        }
        int cliente = fin || limite.hasExpired() ? -1 : ::accept4(escucha, nullptr, nullptr, SOCK_CLOEXEC);
        int servidor = cliente >= 0 ? conectaServidor(ruta) : -1;
        QByteArray delCliente;  // the program's bytes not yet whole requests
        QByteArray leido;       // the server's bytes not yet read as whole replies
        qint64 enviados = 0;    // the server's bytes passed on
        qint64 limiteBytes = -1; // where a cut by bytes falls, once the setup's length is known
        char bloque[65536];
        while (cliente >= 0 && servidor >= 0 && !fin) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (::poll(p, 2, 100) <= 0)
                continue;
            if (p[0].revents) {
                const ssize_t n = ::recv(cliente, bloque, sizeof bloque, 0);
                if (n <= 0)
                    break;
                delCliente.append(bloque, n);
                bool cortar = false;
                const qsizetype enteras = peticiones(delCliente, cortar);
                if (!envia(servidor, delCliente.constData(), enteras))
                    break;
                delCliente.remove(0, enteras);
                if (cortar) {
                    alCorte = true;
                    break;
                }
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(servidor, bloque, sizeof bloque, 0);
                if (n <= 0)
                    break;
                leido.append(bloque, n);
                if (limiteBytes < 0 && corte >= 0 && !setupServidor && leido.size() >= 8)
                    limiteBytes = 8 + 4 * qint64(lee16(leido, 6)) + corte;
                respuestas(leido);
                if (limiteBytes >= 0 && enviados + n >= limiteBytes) {
                    envia(cliente, bloque, limiteBytes - enviados);
                    alCorte = true;
                    break;
                }
                if (!envia(cliente, bloque, n))
                    break;
                enviados += n;
            }
        }
        // The server is gone: its port first, then the connection.
        cierra(escucha);
        cierra(cliente);
        cierra(servidor);
    }

    const qint64 corte;
    int escucha = -1;
    int numero = 0;
    QString causa;
    std::thread hilo;
    std::atomic<bool> fin {false};
    std::atomic<bool> alCorte {false};
    bool setupCliente = false;
    bool setupServidor = false;
    quint32 secuencia = 0;
    QHash<quint16, QByteArray> extensiones;
    int mitShm = -1;
};

/// A cookie file such as `xauth` writes, with one MIT-MAGIC-COOKIE-1 of any
/// address and display: the server given it lets in only its holders.
bool escribeCookies(const QString& ruta)
{
    auto campo = [](QByteArray& a, const QByteArray& dato) {
        a.append(char(dato.size() >> 8));
        a.append(char(dato.size() & 0xff));
        a.append(dato);
    };
    QByteArray clave(16, '\0');
    for (char& c : clave)
        c = char(QRandomGenerator::system()->bounded(256));
    QByteArray registro;
    registro.append(char(0xff)); // FamilyWild
    registro.append(char(0xff));
    campo(registro, {});
    campo(registro, {});
    campo(registro, QByteArrayLiteral("MIT-MAGIC-COOKIE-1"));
    campo(registro, clave);
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(registro) == registro.size();
}

/// Whether a top-level window shows on the display: a program's own, since
/// nothing else runs there (Qt's hidden helper windows are never mapped).
bool hayVentanaVisible(xcb_connection_t* c)
{
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(c, xcb_query_tree(c, pantalla->root), nullptr);
    if (!arbol)
        return false;
    const xcb_window_t* hijas = xcb_query_tree_children(arbol);
    bool visible = false;
    for (int i = 0; i < xcb_query_tree_children_length(arbol) && !visible; ++i) {
        xcb_get_window_attributes_reply_t* atributos =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, hijas[i]), nullptr);
        visible = atributos && atributos->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(atributos);
    }
    std::free(arbol);
    return visible;
}

} // namespace

class TstPantallaPerdida : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    QString vescora; // a copy in a folder of the test's, where its working image goes
    QString runtime;
    QString sinCookies; // the programs' XAUTHORITY: a file that does not exist

    /// Starts `programa` on `display` (none when empty), on a screen someone
    /// sees: a peripheral that finds no Vescora keeps its box open.
    void arranca(QProcess& proceso, const QString& programa, const QString& display)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("VESCORA_PANTALLA_OCULTA"));
        entorno.remove(QStringLiteral("DISPLAY"));
        entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!display.isEmpty())
            entorno.insert(QStringLiteral("DISPLAY"), display);
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        entorno.insert(QStringLiteral("XAUTHORITY"), sinCookies);
        entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        proceso.setProcessEnvironment(entorno);
        proceso.start(programa, {});
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString aplicacion = QDir(raiz.path()).filePath(QStringLiteral("aplicacion"));
        QVERIFY(QDir().mkpath(aplicacion));
        vescora = QDir(QFileInfo(aplicacion).canonicalFilePath()).filePath(QStringLiteral("vescora"));
        QVERIFY(QFile::copy(QStringLiteral(VESCORA), vescora));
        runtime = QDir(raiz.path()).filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        sinCookies = QDir(raiz.path()).filePath(QStringLiteral("sin-cookies"));
    }

    void sinPantalla_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("corte"); // for a display that dies while the program starts: where
        const struct {
            const char* programa;
            const char* nombre;
        } programas[] = {{"vescora", "Vescora"}, {LAMPEX, "Lampex"}, {KEYVEX, "Keyvex"},
                         {KINEMAR, "Kinemar"},  {LUMORA, "Lumora"}};
        for (const auto& p : programas) {
            for (const char* caso : {"does not exist", "refuses", "not named", "killed under it"})
                QTest::addRow("%s, display %s", p.nombre, caso) << p.programa << p.nombre << caso << -1;
            // The bytes of the server's replies the program gets before the
            // display dies: none (the X library is opening it), then points
            // of Qt's start on it (where Qt reads replies that never came,
            // and where it finds it has no keyboard).
            for (const int corte : {0, 512, 2048, 8192, 16384})
                QTest::addRow("%s, display dies after %d bytes", p.nombre, corte)
                    << p.programa << p.nombre << "dies while it starts" << corte;
            // Then as it first paints its window, where Qt's own complaint
            // about the memory it shares with the server would come first.
            QTest::addRow("%s, display dies as it first paints", p.nombre)
                << p.programa << p.nombre << "dies while it starts" << int(PantallaQueMuere::alPintar);
        }
    }
    void sinPantalla()
    {
        QFETCH(QString, programa);
        QFETCH(QString, nombre);
        QFETCH(QString, caso);
        QFETCH(int, corte);
        if (programa == QLatin1String("vescora"))
            programa = vescora;

        std::unique_ptr<Servidor> servidor;
        std::unique_ptr<PantallaQueMuere> muere;
        QString display;
        QString esperada;
        if (caso == QLatin1String("does not exist")) {
            // A server that chooses its own number takes the lowest free one:
            // none comes near this.
            display = QStringLiteral(":2147483000");
            esperada = QStringLiteral("%1 no puede abrir la pantalla %2: no se puede conectar con ella.\n");
        } else if (caso == QLatin1String("refuses")) {
            const QString cookies = QDir(raiz.path()).filePath(QStringLiteral("cookies"));
            QVERIFY(escribeCookies(cookies));
            servidor = std::make_unique<Servidor>(cookies);
            EXIGE_O_FALTA(servidor->lista(), servidor->sinHerramienta(), servidor->motivo());
            display = servidor->display();
            esperada = QStringLiteral("%1 no puede abrir la pantalla %2: rechaza la conexión por falta de autorización.\n");
        } else if (caso == QLatin1String("not named")) {
            esperada = QStringLiteral("%1 no puede abrir ninguna pantalla: la variable DISPLAY no está definida.\n");
        } else {
            servidor = std::make_unique<Servidor>();
            EXIGE_O_FALTA(servidor->lista(), servidor->sinHerramienta(), servidor->motivo());
            display = servidor->display();
            if (caso == QLatin1String("dies while it starts")) {
                muere = std::make_unique<PantallaQueMuere>(display, corte);
                QVERIFY2(muere->lista(), qPrintable(muere->motivo()));
                display = muere->display();
            }
            esperada = QStringLiteral("%1 termina porque se ha cerrado su pantalla %2.\n");
        }
        esperada = display.isEmpty() ? esperada.arg(nombre) : esperada.arg(nombre, display);

        QProcess proceso;
        arranca(proceso, programa, display);
        QVERIFY2(proceso.waitForStarted(plazo), qPrintable(proceso.errorString()));
        const bool matado = caso == QLatin1String("killed under it");
        if (matado) {
            // The server dies once the program's window shows.
            xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
            QVERIFY(!xcb_connection_has_error(c));
            QDeadlineTimer limite(plazo);
            bool visible = false;
            while (!(visible = hayVentanaVisible(c)) && proceso.state() == QProcess::Running && !limite.hasExpired())
                proceso.waitForFinished(50);
            xcb_disconnect(c);
            QVERIFY2(visible, qPrintable(QStringLiteral("no window of %1 showed; it wrote: %2")
                                             .arg(nombre, QString::fromLocal8Bit(proceso.readAllStandardError()))));
            servidor->mata();
        }
        QVERIFY2(proceso.waitForFinished(plazo), "the program still runs without its display");
        if (muere)
            QVERIFY2(muere->cortada(), "the program ended before the display died under it");
        const QString error = QString::fromLocal8Bit(proceso.readAllStandardError());
        QVERIFY2(proceso.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("it ended by a signal; it wrote:\n") + error));
        QVERIFY2(proceso.exitCode() == 1,
                 qPrintable(QStringLiteral("it ended with the status %1; it wrote:\n%2").arg(proceso.exitCode()).arg(error)));
        for (const char* ajeno : {"Reinstalling", "X11 connection broke", "could not connect", "qt.qpa", "XIO",
                                  "uthorization"})
            QVERIFY2(!error.contains(QLatin1String(ajeno)), qPrintable(error));
        if (matado || muere) {
            // A peripheral's box may have said before that no Vescora runs:
            // the sentence ends what the program wrote.
            QVERIFY2(error.endsWith(esperada) && error.count(esperada) == 1, qPrintable(error));
        } else {
            QCOMPARE(error, esperada);
        }
    }
};

QTEST_GUILESS_MAIN(TstPantallaPerdida)
#include "tst_pantalla_perdida.moc"
