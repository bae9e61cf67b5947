// The real programs without their X display: started on a display that does
// not exist, on one whose server refuses them (it asks for a cookie they do
// not hold), with no display named at all, and on one whose server is killed
// while their window shows. Each ends with the status 1 and one sentence of
// its own that names the display, and with none of Qt's lines about it
// (its abort that sends the user to reinstall, its question whether the X
// server died).
#include "tests/platform/FaltaHerramienta.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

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
        const struct {
            const char* programa;
            const char* nombre;
        } programas[] = {{"vescora", "Vescora"}, {LAMPEX, "Lampex"}, {KEYVEX, "Keyvex"},
                         {KINEMAR, "Kinemar"},  {LUMORA, "Lumora"}};
        for (const auto& p : programas)
            for (const char* caso : {"does not exist", "refuses", "not named", "killed under it"})
                QTest::addRow("%s, display %s", p.nombre, caso) << p.programa << p.nombre << caso;
    }
    void sinPantalla()
    {
        QFETCH(QString, programa);
        QFETCH(QString, nombre);
        QFETCH(QString, caso);
        if (programa == QLatin1String("vescora"))
            programa = vescora;

        std::unique_ptr<Servidor> servidor;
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
        const QString error = QString::fromLocal8Bit(proceso.readAllStandardError());
        QVERIFY2(proceso.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("it ended by a signal; it wrote:\n") + error));
        QVERIFY2(proceso.exitCode() == 1,
                 qPrintable(QStringLiteral("it ended with the status %1; it wrote:\n%2").arg(proceso.exitCode()).arg(error)));
        for (const char* ajeno : {"Reinstalling", "X11 connection broke", "could not connect", "qt.qpa", "XIO",
                                  "uthorization"})
            QVERIFY2(!error.contains(QLatin1String(ajeno)), qPrintable(error));
        if (matado) {
            // A peripheral's box said before that no Vescora runs: the
            // sentence ends what the program wrote.
            QVERIFY2(error.endsWith(esperada) && error.count(esperada) == 1, qPrintable(error));
        } else {
            QCOMPARE(error, esperada);
        }
    }
};

QTEST_GUILESS_MAIN(TstPantallaPerdida)
#include "tst_pantalla_perdida.moc"
