// The working image opened at start-up on a disk that is really full: a
// small tmpfs in a mount namespace of the test's (a user namespace too when
// the test is not root), filled to the brim but for a few pages. An image
// others could read, which the start-up replaces by a private copy, is
// narrowed in place when there is no room for the copy, and opens as the
// same image at 0600 does; one another program locks is still refused and
// left as it was.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/CerrojoArchivo.h"
#include "platform/Descriptor.h"
#include "platform/RetencionImagen.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// What running in a full filesystem came to.
struct EnDiscoLleno {
    bool falta = false; ///< the filesystem could not be made here
    QString resultado;  ///< the work's answer, or why it could not run
};

/// Writes `texto` whole to `fd`.
bool escribeTodo(int fd, const QByteArray& texto)
{
    qsizetype hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(fd, texto.constData() + hecho, size_t(texto.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        hecho += n;
    }
    return true;
}

/// Writes `texto` to the file `ruta` in the calling process's namespace.
bool escribeArchivo(const char* ruta, const QByteArray& texto)
{
    const Descriptor fd(::open(ruta, O_WRONLY | O_CLOEXEC));
    return fd && escribeTodo(fd.get(), texto);
}

/// Runs `trabajo` in a child process with a tmpfs of `tamano` bytes of its
/// own mounted at `carpeta` (an empty folder), seen by that process alone
/// and gone with it. The answer `trabajo` gives is the result.
EnDiscoLleno enDiscoLleno(const QString& carpeta, int tamano, const std::function<QString(const QString&)>& trabajo)
{
    EnDiscoLleno fin;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        fin.resultado = QStringLiteral("no pipe");
        return fin;
    }
    const QByteArray punto = QFile::encodeName(carpeta);
    const QByteArray opciones = "size=" + QByteArray::number(tamano) + ",mode=0700";
    const uid_t usuario = ::geteuid();
    const gid_t grupo = ::getegid();
    const pid_t padre = ::getpid();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        auto sale = [&](char clase, const QByteArray& texto) {
            escribeTodo(tubo[1], clase + texto);
            ::_exit(0);
        };
        if (::getppid() != padre)
            ::_exit(1);
        // Root needs a mount namespace alone; anyone else makes a user
        // namespace first, where it keeps its own user and may mount.
        if (usuario == 0 ? ::unshare(CLONE_NEWNS) != 0 : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            sale('F', QByteArray("unshare: ") + std::strerror(errno));
        if (usuario != 0
            && (!escribeArchivo("/proc/self/setgroups", "deny")
                || !escribeArchivo("/proc/self/uid_map",
                                   QByteArray::number(usuario) + ' ' + QByteArray::number(usuario) + " 1")
                || !escribeArchivo("/proc/self/gid_map",
                                   QByteArray::number(grupo) + ' ' + QByteArray::number(grupo) + " 1")))
            sale('F', QByteArray("the user namespace's maps: ") + std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("vescora", punto.constData(), "tmpfs", 0, opciones.constData()) != 0)
            sale('F', QByteArray("mount: ") + std::strerror(errno));
        try {
            sale('R', trabajo(carpeta).toUtf8());
        } catch (const std::exception& e) {
            sale('R', QByteArray("threw: ") + e.what());
        }
    }
    ::close(tubo[1]);
    QByteArray leido;
    if (hijo > 0) {
        char bloque[4096];
        pollfd espera {tubo[0], POLLIN, 0};
        // A minute at most; then the child is killed.
        for (int vez = 0; vez < 600 && ::poll(&espera, 1, 100) >= 0;) {
            if (!(espera.revents & (POLLIN | POLLHUP))) {
                ++vez;
                continue;
            }
            const ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            leido.append(bloque, n);
        }
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
    }
    ::close(tubo[0]);
    if (leido.isEmpty()) {
        fin.resultado = QStringLiteral("the child said nothing");
        return fin;
    }
    fin.falta = leido.at(0) == 'F';
    fin.resultado = QString::fromUtf8(leido.mid(1));
    return fin;
}

/// Fills the filesystem of `carpeta` with files of 4 KiB until it has no
/// room left, then removes `libres` of them. False when it never filled.
bool llena(const QString& carpeta, int libres)
{
    const QByteArray bloque(4096, 'x');
    QList<QByteArray> rellenos;
    for (int n = 0; n < 100000; ++n) {
        const QByteArray ruta = QFile::encodeName(carpeta) + "/relleno" + QByteArray::number(n);
        const Descriptor fd(::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd)
            return false;
        const ssize_t escrito = ::write(fd.get(), bloque.constData(), size_t(bloque.size()));
        if (escrito != bloque.size()) {
            if (errno != ENOSPC)
                return false;
            ::unlink(ruta.constData());
            for (int l = 0; l < libres && !rellenos.isEmpty(); ++l)
                ::unlink(rellenos.takeLast().constData());
            return true;
        }
        rellenos << ruta;
    }
    return false;
}

} // namespace

class TstImagenSinEspacio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void abreEnDiscoLleno_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("bloqueada"); // another program locks the file, as a reader does
        QTest::addRow("0600 image") << 0600 << false;
        QTest::addRow("0644 image") << 0644 << false;
        QTest::addRow("0644 image locked by another program") << 0644 << true;
    }
    void abreEnDiscoLleno()
    {
        QFETCH(int, modo);
        QFETCH(bool, bloqueada);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Room for the image and a few pages, not for a copy of it too.
        const EnDiscoLleno hecho = enDiscoLleno(dir.path(), 2 * 1024 * 1024, [&](const QString& carpeta) {
            const QString ruta = carpeta + QStringLiteral("/memoria.mdb");
            BancoMemoria::creaEnBlanco(ruta);
            BancoMemoria(ruta).escribe(0x1234, 0xAB);
            if (::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)) != 0)
                return QStringLiteral("chmod failed");
            struct stat antes {};
            ::stat(QFile::encodeName(ruta).constData(), &antes);
            if (!llena(carpeta, 4))
                return QStringLiteral("the filesystem did not fill");
            // An open-file lock of another open file, which no image takes.
            const Descriptor lector(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC));
            if (bloqueada
                && !CerrojoArchivo::bloquea(lector.get(), CerrojoArchivo::Modo::Compartido, RetencionImagen::bytes))
                return QStringLiteral("the reader's lock was refused");
            QString abierta;
            try {
                const BancoMemoria imagen(ruta, BancoMemoria::Acceso::Privado);
                abierta = imagen.lee(0x1234) == 0xAB ? QStringLiteral("opened") : QStringLiteral("opened, cell lost");
            } catch (const ErrorMemoria& e) {
                abierta = QStringLiteral("refused: ") + e.mensaje();
            }
            struct stat despues {};
            ::stat(QFile::encodeName(ruta).constData(), &despues);
            return QStringLiteral("%1; mode %2; %3")
                .arg(abierta, QString::number(despues.st_mode & 07777, 8),
                     despues.st_ino == antes.st_ino ? QStringLiteral("same file") : QStringLiteral("another file"));
        });
        if (hecho.falta)
            SALTA_O_FALLA(QStringLiteral("no filesystem of its own can be mounted here: ") + hecho.resultado);
        if (bloqueada) {
            QVERIFY2(hecho.resultado.startsWith(QStringLiteral("refused: ")), qPrintable(hecho.resultado));
            QVERIFY2(hecho.resultado.contains(QStringLiteral("está bloqueada por otro programa")),
                     qPrintable(hecho.resultado));
            QVERIFY2(hecho.resultado.endsWith(QStringLiteral("; mode 644; same file")), qPrintable(hecho.resultado));
            return;
        }
        // Narrowed in place: no copy took its name.
        QCOMPARE(hecho.resultado, QStringLiteral("opened; mode 600; same file"));
    }
};

QTEST_GUILESS_MAIN(TstImagenSinEspacio)
#include "tst_imagen_sin_espacio.moc"
