// Finding where the user's running main program shows its windows, from the
// program itself: the process listening on its link socket, its state and
// the environment it was started with. Main programs are stood in for by the
// helper program's link source, a real second process.
#include "platform/CarpetaPrivada.h"
#include "platform/FuenteEnlace.h"
#include "platform/PantallaVescora.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Estado = PantallaVescora::Estado;
using Variables = QList<QPair<QByteArray, QByteArray>>;

Q_DECLARE_METATYPE(PantallaVescora::Estado)
Q_DECLARE_METATYPE(PantallaVescora::Anotacion)

namespace {

const QStringList ediciones {QStringLiteral("Vescora"), QStringLiteral("Vescora Orvane")};

/// A socket address for `ruta`.
sockaddr_un direccionDe(const QString& ruta)
{
    // Zero-filled first, so every byte after the copied name is NUL and the path needs no explicit
    // terminator.
    sockaddr_un direccion {};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(ruta);
    // Copies the encoded name without its terminator; the terminator comes from the zero fill
    // above.
    std::memcpy(direccion.sun_path, nombre.constData(), size_t(nombre.size()));
    return direccion;
}

/// A stand-in main program in a process of its own: the helper's link source
/// for `edicion`, started with the environment changes `entorno`.
struct Fuente {
    // Starts the helper with the arguments "fuente", the folder and the edition, and passes
    // `entorno` as the environment changes for that process.
    Fuente(const QString& carpeta, const QString& edicion, const QStringList& entorno)
        : proceso(QStringLiteral(AYUDANTE), {QStringLiteral("fuente"), carpeta, edicion}, entorno)
    {
    }
    // Reads one line from the helper. Only "LISTO" counts as ready, and the tests check it before
    // any search so the socket is already there.
    bool lista() { return proceso.linea() == "LISTO"; }
    // Taken from the helper's process; the tests compare it with the process the search reports.
    pid_t pid() { return pid_t(proceso.proceso().processId()); }
    ProcesoAyudante proceso;
};

} // namespace

class TestPantallaVescora : public QObject
{
    Q_OBJECT

private:
    // One temporary root for the whole test object; each case works in its own subfolder of it.
    QTemporaryDir raiz;
    QString carpeta;
    // Incremented before use in each `init`, so folders are named vescora-1, vescora-2 and so on,
    // and no case sees another's socket.
    int vuelta = 0;

private Q_SLOTS:
    // QTest calls this before every data row as well as every plain case, so each row starts with
    // an empty private folder.
    void init()
    {
        // A private folder of its own for each case.
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("vescora-%1").arg(++vuelta));
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
    }

    void encontrada_data()
    {
        QTest::addColumn<QString>("edicion");
        QTest::addColumn<QStringList>("entorno");
        QTest::addColumn<Estado>("estado");
        QTest::addColumn<Variables>("esperadas");
        // The expected lists show these four names absent from the source's environment, so rows
        // begin from a known state whatever the test runner's own environment holds.
        const QStringList nada {"DISPLAY", "XAUTHORITY", "VESCORA_PANTALLA_OCULTA", "VESCORA_EJECUCION"};
        // All four variables are reported, in this order, with their values unchanged.
        QTest::addRow("a run's virtual display")
            << "Vescora"
            << QStringList {"DISPLAY=:42", "XAUTHORITY=/x/cookie", "VESCORA_PANTALLA_OCULTA=1",
                            "VESCORA_EJECUCION=/x/ejecucion.1"}
            << Estado::Encontrada
            << Variables {{"DISPLAY", ":42"}, {"XAUTHORITY", "/x/cookie"}, {"VESCORA_PANTALLA_OCULTA", "1"},
                          {"VESCORA_EJECUCION", "/x/ejecucion.1"}};
        // Started on a 16-bit desktop directly: no cookie file of its own.
        QTest::addRow("the desktop, with no XAUTHORITY")
            << "Vescora" << (nada + QStringList {"DISPLAY=:0"}) << Estado::Encontrada
            << Variables {{"DISPLAY", ":0"}};
        // The search is given both editions and must report the one actually listening.
        QTest::addRow("the other edition") << "Vescora Orvane" << (nada + QStringList {"DISPLAY=:7"})
                                           << Estado::Encontrada << Variables {{"DISPLAY", ":7"}};
        // No DISPLAY gives `SinPantalla`, and nothing is reported from the environment.
        QTest::addRow("no DISPLAY") << "Vescora" << nada << Estado::SinPantalla << Variables {};
        // An empty DISPLAY counts as no display, but the variable is still reported with its empty
        // value.
        QTest::addRow("an empty DISPLAY") << "Vescora" << (nada + QStringList {"DISPLAY="}) << Estado::SinPantalla
                                          << Variables {{"DISPLAY", ""}};
        // Each value reaches the display script as one line.
        QTest::addRow("a line break in XAUTHORITY")
            << "Vescora" << (nada + QStringList {"DISPLAY=:3", "XAUTHORITY=/x\nDISPLAY=:9"}) << Estado::SinPantalla
            << Variables {{"DISPLAY", ":3"}, {"XAUTHORITY", "/x\nDISPLAY=:9"}};
    }
    // Each row starts its source, waits for it to be ready, then runs one full search over both
    // editions.
    void encontrada()
    {
        QFETCH(QString, edicion);
        QFETCH(QStringList, entorno);
        QFETCH(Estado, estado);
        QFETCH(Variables, esperadas);
        Fuente fuente(carpeta, edicion, entorno);
        QVERIFY(fuente.lista());
        const PantallaVescora::Resultado hallado = PantallaVescora::busca(carpeta, ediciones);
        QCOMPARE(hallado.estado, estado);
        QCOMPARE(hallado.edicion, edicion);
        QCOMPARE(hallado.proceso, fuente.pid());
        QCOMPARE(hallado.entorno, esperadas);
        // The reason is empty exactly when the state is `Encontrada`: every other state must carry
        // one.
        QCOMPARE(hallado.motivo.isEmpty(), estado == Estado::Encontrada);
    }

    // An environment that cannot be read is told as such, never as one
    // with no DISPLAY: a program that may not be traced refuses it, and a
    // file mounted over it (/dev/null, a file of anyone's) is not the
    // kernel's record of it, whatever it holds.
    void ilegible_data()
    {
        // Each row's value is either a path used as is, or a keyword that `ilegible` turns into a
        // path.
        QTest::addColumn<QString>("entorno");
        QTest::addRow("/dev/null over it") << "/dev/null";
        QTest::addRow("a file over it") << "archivo";
        QTest::addRow("missing") << "ausente";
        QTest::addRow("a read that fails") << "carpeta";
    }
    // Calls `buscaEn` with an explicit environment path in place of the source's own, so each kind
    // of unreadable record can be staged while the socket and process stay real.
    void ilegible()
    {
        QFETCH(QString, entorno);
        Fuente fuente(carpeta, QStringLiteral("Vescora"), {"DISPLAY=:5"});
        QVERIFY(fuente.lista());
        QString ruta = entorno;
        if (entorno == "archivo") {
            ruta = QDir(raiz.path()).filePath(QStringLiteral("entorno"));
            QFile archivo(ruta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            // Eleven bytes: the text and its terminating NUL, the same NUL-separated shape as a
            // real environment record. The row still expects `Ilegible`, so content that looks
            // valid is not enough.
            archivo.write(QByteArray("DISPLAY=:9\0", 11));
        } else if (entorno == "ausente") {
            // A path inside the root that is never created.
            ruta = QDir(raiz.path()).filePath(QStringLiteral("ausente"));
        } else if (entorno == "carpeta") {
            // A directory: it can be named, but reading it as a file fails.
            ruta = raiz.path();
        }
        const PantallaVescora::Resultado hallado = PantallaVescora::buscaEn(
            FuenteEnlace::rutaSocket(carpeta, QStringLiteral("Vescora")), QStringLiteral("Vescora"),
            QFile::encodeName(ruta));
        QCOMPARE(hallado.estado, Estado::Ilegible);
        QCOMPARE(hallado.proceso, fuente.pid());
        // Nothing from a record that could not be read may leak into the result.
        QVERIFY(hallado.entorno.isEmpty());
        QVERIFY(!hallado.motivo.isEmpty());
        // Its own environment, read as the search reads it, is found.
        const PantallaVescora::Resultado propio =
            PantallaVescora::buscaEn(FuenteEnlace::rutaSocket(carpeta, QStringLiteral("Vescora")),
                                     QStringLiteral("Vescora"),
                                     "/proc/" + QByteArray::number(fuente.pid()) + "/environ");
        // Same call with the real per-process path: the source is found, so the `Ilegible` results
        // above came from the staged paths alone.
        QCOMPARE(propio.estado, Estado::Encontrada);
    }

    // A stopped main program is told at once, never waited on, and found
    // again once it goes on.
    void detenida()
    {
        Fuente fuente(carpeta, QStringLiteral("Vescora"), {"DISPLAY=:5"});
        QVERIFY(fuente.lista());
        // The stop arrives asynchronously, which is why the state is polled before any search
        // runs.
        QCOMPARE(::kill(fuente.pid(), SIGSTOP), 0);
        // QTRY_VERIFY retries for a few seconds. The lambda rereads the stat line on each try and
        // gives an empty array if the file cannot be opened.
        QTRY_VERIFY(PantallaVescora::detenido(PantallaVescora::estadoDe([&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(fuente.pid()));
            return stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        }())));
        // Several searches, as several peripherals started one after another.
        for (int vez = 0; vez < 3; ++vez) {
            // Each of the three searches is timed on its own, so a wait in any one of them fails
            // the case.
            QElapsedTimer reloj;
            reloj.start();
            const PantallaVescora::Resultado hallado = PantallaVescora::busca(carpeta, ediciones);
            QCOMPARE(hallado.estado, Estado::Detenida);
            QCOMPARE(hallado.proceso, fuente.pid());
            QVERIFY2(reloj.elapsed() < 5000, "the search waited on the stopped program");
        }
        // Once continued, the very next search finds the same process.
        QCOMPARE(::kill(fuente.pid(), SIGCONT), 0);
        QCOMPARE(PantallaVescora::busca(carpeta, ediciones).estado, Estado::Encontrada);
    }

    // A main program a tracer holds (a debugger at a breakpoint, strace at
    // each call it watches) is not one stopped with Ctrl+Z: it is found.
    void seguida()
    {
        Fuente fuente(carpeta, QStringLiteral("Vescora"), {"DISPLAY=:5"});
        QVERIFY(fuente.lista());
        const pid_t pid = fuente.pid();
        // SEIZE attaches without stopping the child. Where tracing is refused, `SALTA_O_FALLA`
        // decides whether the case is skipped or failed.
        if (::ptrace(PTRACE_SEIZE, pid, nullptr, nullptr) != 0)
            SALTA_O_FALLA(QStringLiteral("this process may not trace its child here: %1").arg(qt_error_string(errno)));
        // INTERRUPT puts the tracee into a tracing stop; `waitpid` with `__WALL` collects that
        // stop, so the stat line read next already shows it.
        QCOMPARE(::ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr), 0L);
        int estado = 0;
        QCOMPARE(::waitpid(pid, &estado, __WALL), pid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QVERIFY(stat.open(QIODevice::ReadOnly));
        const char letra = PantallaVescora::estadoDe(stat.readAll());
        // The search runs while the program is held; detaching right after lets it continue before
        // the checks, which may return early.
        const PantallaVescora::Resultado hallado = PantallaVescora::busca(carpeta, ediciones);
        ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
        // 't' is the tracing stop, unlike the 'T' of SIGSTOP in `detenida`; the search must treat
        // it as found.
        QCOMPARE(letra, 't');
        QCOMPARE(hallado.estado, Estado::Encontrada);
    }

    void ninguna_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addRow("nothing listens") << "nada";
        QTest::addRow("a killed program's socket") << "matada";
        // Only the superuser can listen as another user.
        if (::geteuid() == 0)
            QTest::addRow("another user's socket") << "ajena";
    }
    // Every row must end as `Ninguna` with an empty environment: nothing listening, a socket left
    // by a killed program, or a listener owned by another user.
    void ninguna()
    {
        QFETCH(QString, caso);
        // Stays -1 except in the "ajena" row, so only a forked child is killed and reaped after
        // the search.
        pid_t hijo = -1;
        if (caso == "matada") {
            // Scoped to this block: the killed source leaves its socket file behind, and the check
            // confirms it is still there before the search.
            Fuente fuente(carpeta, QStringLiteral("Vescora"), {"DISPLAY=:5"});
            QVERIFY(fuente.lista());
            fuente.proceso.mata();
            QVERIFY(QFile::exists(FuenteEnlace::rutaSocket(carpeta, QStringLiteral("Vescora"))));
        } else if (caso == "ajena") {
            // Made in the folder by this user, listened on by nobody.
            int tubo[2];
            // The child writes one byte here once it listens, so the parent never searches before
            // that.
            QCOMPARE(::pipe(tubo), 0);
            const sockaddr_un direccion = direccionDe(FuenteEnlace::rutaSocket(carpeta, QStringLiteral("Vescora")));
            // The child binds as the current user, so the socket file is made in the folder by
            // this user. It then switches every real, effective and saved id to another user
            // before calling listen; on any failure it exits with status 1.
            hijo = ::fork();
            if (hijo == 0) {
                const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) != 0
                    || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0
                    || ::listen(s, 8) != 0)
                    ::_exit(1);
                (void)!::write(tubo[1], "L", 1);
                ::pause();
                ::_exit(0);
            }
            ::close(tubo[1]);
            char listo = 0;
            // The parent closed its write end first, so a child that exits early gives a read of 0
            // bytes and a failed comparison instead of a hang.
            QCOMPARE(::read(tubo[0], &listo, 1), ssize_t(1));
            ::close(tubo[0]);
        }
        // Searches while the child still listens; the child is killed and reaped before the
        // checks, since a failed check returns at once.
        const PantallaVescora::Resultado hallado = PantallaVescora::busca(carpeta, ediciones);
        if (hijo > 0) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, nullptr, 0);
        }
        QCOMPARE(hallado.estado, Estado::Ninguna);
        QVERIFY(hallado.entorno.isEmpty());
    }

    // A socket whose queue is full takes no connection: the search says so
    // after a short while instead of waiting for a place.
    void colaLlena()
    {
        // Backlog 0 and no accept, so the queue fills after very few connections.
        const sockaddr_un direccion = direccionDe(FuenteEnlace::rutaSocket(carpeta, QStringLiteral("Vescora")));
        const int oido = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(oido >= 0);
        QCOMPARE(::bind(oido, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion), 0);
        QCOMPARE(::listen(oido, 0), 0);
        // Holds the connected sockets that fill the queue; they are closed only after the search
        // has been timed.
        std::vector<int> colgados;
        for (int i = 0; i < 64; ++i) {
            // Non-blocking, so once the queue is full the connect fails at once and the loop
            // stops. At most 64 are tried.
            const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) != 0) {
                ::close(s);
                break;
            }
            colgados.push_back(s);
        }
        QElapsedTimer reloj;
        reloj.start();
        const PantallaVescora::Resultado hallado = PantallaVescora::busca(carpeta, ediciones);
        const qint64 tardo = reloj.elapsed();
        for (int s : colgados)
            ::close(s);
        ::close(oido);
        // A full queue must give `Ocupada` within 5 seconds rather than a wait for room.
        QCOMPARE(hallado.estado, Estado::Ocupada);
        QVERIFY2(tardo < 5000, "the search waited for a place in the queue");
    }

    // The state letter is the first field after the last ')', since the name between the
    // parentheses may itself hold spaces and parentheses.
    void estadoDe_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<char>("estado");
        QTest::addRow("plain") << QByteArray("123 (vescora) S 1 123 123 0") << 'S';
        QTest::addRow("stopped") << QByteArray("9 (lampex) T 1 9") << 'T';
        // The last ')' is the one after "b", so the letter read is 't', not 'R'.
        QTest::addRow("a name with spaces and parentheses") << QByteArray("9 (a) R (b) t 1 2") << 't';
        QTest::addRow("empty") << QByteArray() << char(0);
        // Nothing follows the name, so there is no letter and the result is 0.
        QTest::addRow("cut after the name") << QByteArray("9 (a)") << char(0);
    }
    void estadoDe()
    {
        QFETCH(QByteArray, linea);
        QFETCH(char, estado);
        QCOMPARE(PantallaVescora::estadoDe(linea), estado);
    }

    // The start time is the 22nd field of a stat line, the 20th counting from the state letter
    // after the last ')'.
    void inicioDe_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QByteArray>("inicio");
        // With this tail, counting from 'S' after ')' as 1, the tail's twentieth token is 4567.
        const QByteArray resto = " 0 0 0 0 0 0 0 0 0 0 0 20 0 1 0 4567 8192 100 18446744073709551615\n";
        QTest::addRow("plain") << QByteArray("123 (vescora) S 1 123 123") + resto << QByteArray("4567");
        QTest::addRow("a name with spaces and parentheses")
            << QByteArray("9 (a) R (b) S 1 123 123") + resto << QByteArray("4567");
        // The line ends before the 22nd field, so the result is empty.
        QTest::addRow("cut before the start") << QByteArray("123 (vescora) S 1 123 123 0 0 0") << QByteArray();
        // A field with a non-digit gives an empty result rather than a partial number.
        QTest::addRow("not a number") << QByteArray("123 (vescora) S 1 123 123") + QByteArray(resto).replace("4567", "45x7")
                                      << QByteArray();
        QTest::addRow("empty") << QByteArray() << QByteArray();
    }
    void inicioDe()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, inicio);
        QCOMPARE(PantallaVescora::inicioDe(linea), inicio);
    }

    void anotaCliente_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<PantallaVescora::Anotacion>("anotacion");
        QTest::addRow("noted") << "lista" << PantallaVescora::Anotacion::Anotado;
        QTest::addRow("noted, a name with a line break") << "salto" << PantallaVescora::Anotacion::Anotado;
        // No list file exists, which is taken as the run having ended: `Terminada`.
        QTest::addRow("the run's end took the list") << "sin lista" << PantallaVescora::Anotacion::Terminada;
        // The list is removed while its lock is held, and the result must also be `Terminada`.
        QTest::addRow("the run's end takes the list meanwhile") << "tomada" << PantallaVescora::Anotacion::Terminada;
        // A run folder outside the private folder is refused even though it holds its own list.
        QTest::addRow("a folder outside the private folder") << "fuera" << PantallaVescora::Anotacion::SinAnotar;
        // A symbolic link stands where the list would be; the call must refuse it and must not
        // create the file it points at.
        QTest::addRow("a link in the list's place") << "enlace" << PantallaVescora::Anotacion::SinAnotar;
        // The pid has already been reaped, so the process is gone and the reason must name that
        // pid.
        QTest::addRow("a process that has ended") << "acabado" << PantallaVescora::Anotacion::SinAnotar;
    }
    void anotaCliente()
    {
        QFETCH(QString, caso);
        QFETCH(PantallaVescora::Anotacion, anotacion);
        // The run folder inside the private folder; the "fuera" row later swaps it for one
        // outside.
        QString ejecucion = QDir(carpeta).filePath(QStringLiteral("ejecucion.abc"));
        QVERIFY(QDir().mkpath(ejecucion));
        const QString lista = QDir(ejecucion).filePath(QStringLiteral("clientes"));
        QFile archivo(lista);
        // The pre-written line "17" lets the check show that a new record is appended after it,
        // not written over it.
        if (caso != "sin lista" && caso != "enlace") {
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write("17\n");
            archivo.close();
        }
        if (caso == "enlace")
            QVERIFY(QFile::link(QDir(raiz.path()).filePath(QStringLiteral("otra")), lista));
        if (caso == "fuera") {
            ejecucion = QDir(raiz.path()).filePath(QStringLiteral("ejecucion.fuera"));
            QVERIFY(QDir().mkpath(ejecucion));
            QFile otra(QDir(ejecucion).filePath(QStringLiteral("clientes")));
            QVERIFY(otra.open(QIODevice::WriteOnly));
        }
        // The run's end: holds the list's lock, removes it, lets the lock go.
        std::thread fin;
        // Only the "tomada" row opens the list and takes its exclusive lock before the call.
        const int cerrojo = caso == "tomada" ? ::open(QFile::encodeName(lista).constData(), O_RDONLY | O_CLOEXEC) : -1;
        if (cerrojo >= 0) {
            QCOMPARE(::flock(cerrojo, LOCK_EX), 0);
            // The file is removed before its descriptor is closed. Closing is what drops the lock,
            // so once the lock is free the file is already gone from its path.
            fin = std::thread([cerrojo, lista] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::unlink(QFile::encodeName(lista).constData());
                ::close(cerrojo);
            });
        }
        // The program noted: this test's own process, or one that has ended
        // and been reaped.
        pid_t proceso = ::getpid();
        // The child exits at once and is reaped, so its pid names no running process when it is
        // noted.
        if (caso == "acabado") {
            proceso = ::fork();
            QVERIFY(proceso >= 0);
            if (proceso == 0)
                ::_exit(0);
            QCOMPARE(::waitpid(proceso, nullptr, 0), proceso);
        }
        QString motivo;
        // The program the process becomes, whose name the run's end gives.
        const QString programa = caso == "salto" ? QStringLiteral("lam\npex") : QStringLiteral("lampex");
        const auto hecha = PantallaVescora::anotaCliente(carpeta, ejecucion, proceso, programa, motivo);
        // Joined before any check: a failed check returns at once, and destroying a joinable
        // `std::thread` calls std::terminate.
        if (fin.joinable())
            fin.join();
        QCOMPARE(hecha, anotacion);
        // Both `Anotado` and `Terminada` leave the reason empty; only `SinAnotar` explains itself.
        QCOMPARE(motivo.isEmpty(), anotacion != PantallaVescora::Anotacion::SinAnotar);
        // With pid 4242 and start 98765, for example, the list must read "17\n4242 98765
        // lampex\n". A line break in the name is written as '?', so each record stays on one line.
        if (caso == "lista" || caso == "salto") {
            QVERIFY(archivo.open(QIODevice::ReadOnly));
            // Its number, its start, as its stat line gives it, and the
            // program's name on one line.
            QFile stat(QStringLiteral("/proc/self/stat"));
            QVERIFY(stat.open(QIODevice::ReadOnly));
            // The noted process is this test itself, so its own stat line gives the start time the
            // record must hold.
            const QByteArray inicio = PantallaVescora::inicioDe(stat.readAll());
            QVERIFY(!inicio.isEmpty());
            const QByteArray nombre = caso == "salto" ? "lam?pex" : "lampex";
            QCOMPARE(archivo.readAll(), "17\n" + QByteArray::number(proceso) + ' ' + inicio + ' ' + nombre + '\n');
        }
        if (caso == "acabado")
            QVERIFY2(motivo.contains(QString::number(proceso)), qPrintable(motivo));
        // Checked for every row: the link's target is never created by any case.
        QVERIFY(!QFile::exists(QDir(raiz.path()).filePath(QStringLiteral("otra"))));
    }
};

QTEST_GUILESS_MAIN(TestPantallaVescora)
#include "tst_pantalla_vescora.moc"
