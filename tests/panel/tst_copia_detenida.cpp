// The start-up refused its working image by another copy of the program, a
// real process that holds it: running, it is told as in use by that
// process; stopped (Ctrl+Z, SIGSTOP), the message also says that `fg`
// continues it; held by a tracer for an instant, it is not stopped. A copy
// of another user's, whose process the start-up cannot look into, is told
// as in use without a process.
#include "core/BancoMemoria.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "core/TrazaEjecucion.h"
#include "panel/logica/EstadoInicial.h"
#include "panel/logica/TablaProgramas.h"
#include "platform/PantallaVescora.h"
#include "tests/core/OtraCopia.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The state letter of process `proceso`, 0 when it cannot be read.
char estadoDe(pid_t proceso)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(proceso));
    return stat.open(QIODevice::ReadOnly) ? PantallaVescora::estadoDe(stat.read(4096)) : 0;
}

/// Waits (10 s at most) until the state of process `proceso` is `letra`.
bool llegaA(pid_t proceso, char letra)
{
    const QDeadlineTimer limite(10000);
    while (estadoDe(proceso) != letra && !limite.hasExpired())
        QThread::msleep(10);
    return estadoDe(proceso) == letra;
}

/// The start-up's message in `carpeta` when the user nobody starts the
/// program, in a process of its own; empty when it started.
QString arranqueDeNobody(const QString& carpeta)
{
    constexpr uid_t nobody = 65534;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe");
    const pid_t padre = ::getpid();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != padre || ::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(1);
        Generico g;
        Maquina maquina;
        TablaProgramas tabla(maquina.estado);
        TrazaEjecucion traza(maquina);
        const QByteArray error = EstadoInicial::aplica(g, maquina, tabla, traza, carpeta).toUtf8();
        for (qsizetype hecho = 0; hecho < error.size();) {
            const ssize_t n = ::write(tubo[1], error.constData() + hecho, size_t(error.size() - hecho));
            if (n <= 0)
                ::_exit(1);
            hecho += n;
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray leido;
    pollfd espera {tubo[0], POLLIN, 0};
    char bloque[4096];
    // A minute at most; then the child is killed.
    while (hijo > 0 && ::poll(&espera, 1, 60000) == 1) {
        const ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
        if (n <= 0)
            break;
        leido.append(bloque, n);
    }
    ::close(tubo[0]);
    int estado = 0;
    if (hijo > 0) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, &estado, 0);
    }
    if (hijo <= 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return QStringLiteral("the start-up as nobody did not run");
    return QString::fromUtf8(leido);
}

} // namespace

class TstCopiaDetenida : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imagenDeOtraCopia_data()
    {
        QTest::addColumn<QString>("como"); // how the other copy is: "running", "stopped", "traced"
        QTest::addColumn<bool>("detenida");
        QTest::addRow("running") << "running" << false;
        QTest::addRow("stopped with SIGSTOP") << "stopped" << true;
        QTest::addRow("held by a tracer") << "traced" << false;
        // Only the superuser can start a process of another user.
        if (::geteuid() == 0)
            QTest::addRow("running, started by another user") << "another user's" << false;
    }
    void imagenDeOtraCopia()
    {
        QFETCH(QString, como);
        QFETCH(bool, detenida);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(EstadoInicial::nombreImagen);
        BancoMemoria::creaEnBlanco(ruta, BancoMemoria::Creacion::SiFalta, BancoMemoria::Acceso::Privado);
        OtraCopia otra(ruta);
        QVERIFY2(otra.lista(), "the other copy could not open the image");
        if (como == QLatin1String("stopped")) {
            QVERIFY(::kill(otra.proceso(), SIGSTOP) == 0);
            QVERIFY2(llegaA(otra.proceso(), 'T'), "the other copy did not stop");
        } else if (como == QLatin1String("traced")) {
            // A tracer's stop, as strace or a debugger makes: state "t".
            if (::ptrace(PTRACE_SEIZE, otra.proceso(), nullptr, nullptr) != 0)
                SALTA_O_FALLA(QStringLiteral("this process may not trace its child: %1").arg(std::strerror(errno)));
            QVERIFY(::ptrace(PTRACE_INTERRUPT, otra.proceso(), nullptr, nullptr) == 0);
            QVERIFY2(llegaA(otra.proceso(), 't'), "the other copy was not held by its tracer");
        }

        Generico g;
        Maquina maquina;
        TablaProgramas tabla(maquina.estado);
        TrazaEjecucion traza(maquina);
        // The other user may reach the image, not the copy's process.
        const bool ajena = como == QLatin1String("another user's");
        if (ajena) {
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), 0666), 0);
        }
        const QString error =
            ajena ? arranqueDeNobody(dir.path()) : EstadoInicial::aplica(g, maquina, tabla, traza, dir.path());
        const QString motivo =
            detenida ? QStringLiteral("está en uso por otra copia de Vescora (proceso %1), que está detenida "
                                      "(Ctrl+Z): la orden fg en el terminal desde el que se inició la hace continuar.")
                           .arg(otra.proceso())
            : ajena  ? QStringLiteral("está en uso por otra copia de Vescora.")
                     : QStringLiteral("está en uso por otra copia de Vescora (proceso %1).").arg(otra.proceso());
        QCOMPARE(error, QStringLiteral("No se puede abrir la imagen de memoria \"%1\": %2\r\n\r\nVescora no puede "
                                       "funcionar sin ella y se cerrará.")
                            .arg(ruta, motivo));
        QVERIFY(!maquina.baseDatosMemoria.abierta());
    }
};

QTEST_GUILESS_MAIN(TstCopiaDetenida)
#include "tst_copia_detenida.moc"
