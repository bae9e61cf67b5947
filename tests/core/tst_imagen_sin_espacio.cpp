// The working image opened at start-up on a disk that is really full: a
// small tmpfs in a mount namespace of the test's (a user namespace too when
// the test is not root), filled to the brim but for a few pages, or to its
// last byte, or with its inodes spent as well. An image others could read,
// which the start-up replaces by a private copy, is narrowed in place when
// there is no room for the copy, whichever step of the copy finds the disk
// full, and opens as the same image at 0600 does; where nothing can open,
// nothing of the file changes. One another program locks, or another copy
// holds, is still refused and left as it was.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/CerrojoArchivo.h"
#include "platform/Descriptor.h"
#include "platform/RetencionImagen.h"
#include "tests/core/OtraCopia.h"
#include "tests/core/SesionMatada.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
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
    // Inodes enough for the 4 KiB files that fill it, few enough to spend.
    const QByteArray opciones = "size=" + QByteArray::number(tamano) + ",nr_inodes=1024,mode=0700";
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

/// Fills the filesystem of `carpeta` to its last byte with one file,
/// written in ever smaller pieces until not one byte more goes in. False
/// when it never filled.
bool llenaDelTodo(const QString& carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta) + "/relleno";
    const Descriptor fd(::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd)
        return false;
    const QByteArray bloque(1 << 16, 'x');
    for (qsizetype pieza = bloque.size(); pieza > 0;) {
        const ssize_t escrito = ::write(fd.get(), bloque.constData(), size_t(pieza));
        if (escrito > 0)
            continue;
        if (escrito == 0 || errno != ENOSPC)
            return false;
        pieza /= 2;
    }
    return true;
}

/// Takes every free inode of the filesystem of `carpeta` with empty files.
/// False when they never ran out.
bool gastaNodos(const QString& carpeta)
{
    for (int n = 0; n < 100000; ++n) {
        const QByteArray ruta = QFile::encodeName(carpeta) + "/nodo" + QByteArray::number(n);
        if (!Descriptor(::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)))
            return errno == ENOSPC;
    }
    return false;
}

/// Leaves the image at `ruta` in write-ahead-log mode, as an earlier version
/// of the program left its image at rest: SQLite's own switch, then its
/// close, which removes the log and keeps the mode in the file.
bool dejaEnModoWal(const QString& ruta)
{
    sqlite3* db = nullptr;
    const bool hecho = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                           == SQLITE_OK
                       && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && hecho;
}

/// The bytes of the file at `ruta`.
QByteArray bytesDe(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

class TstImagenSinEspacio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void abreEnDiscoLleno_data()
    {
        QTest::addColumn<int>("modo");
        // How the image was left: "rollback", at rest as this version
        // leaves it; "wal", at rest in write-ahead-log mode, as an earlier
        // version left it; "matada", by a session killed after a store,
        // whose log holds the store.
        QTest::addColumn<QString>("formato");
        // How full the disk is: "paginas", a few pages left; "bytes", not
        // one byte left; "nodos", not one byte nor one inode left.
        QTest::addColumn<QString>("lleno");
        // Who else has the file: "", no one; "programa", another program's
        // lock, as a reader takes it; "copia", another copy that opened it
        // before the disk filled.
        QTest::addColumn<QString>("tenencia");
        // The answer, a pattern: "opened", or "refused: " and the message;
        // then the mode and whether the file under the name is the same.
        QTest::addColumn<QString>("esperado");
        // Whether the file's bytes must be as they were once the image is
        // closed again (where there is room, the start writes its header).
        QTest::addColumn<bool>("intacta");
        const QString abierta = QStringLiteral("opened; mode 600; same file");
        const QString bloqueada = QStringLiteral("refused: .* está bloqueada por otro programa\\.; mode 644; same file");
        const QString enUso = QStringLiteral("refused: .* está en uso por otra copia de Vescora\\.; mode 644; same file");
        QTest::addRow("0600 image, a few pages left") << 0600 << "rollback" << "paginas" << "" << abierta << false;
        QTest::addRow("0644 image, a few pages left") << 0644 << "rollback" << "paginas" << "" << abierta << false;
        QTest::addRow("0644 image, a few pages left, locked by another program")
            << 0644 << "rollback" << "paginas" << "programa" << bloqueada << true;
        // Making the copy first takes the old file's mode, and its log, into
        // the file, which writes a rollback journal: there is no room for
        // its header.
        QTest::addRow("0600 image in WAL mode, no byte left") << 0600 << "wal" << "bytes" << "" << abierta << true;
        QTest::addRow("0644 image in WAL mode, no byte left") << 0644 << "wal" << "bytes" << "" << abierta << true;
        QTest::addRow("0644 image a killed session left, no byte left")
            << 0644 << "matada" << "bytes" << "" << abierta << false;
        QTest::addRow("0644 image in WAL mode, no byte left, locked by another program")
            << 0644 << "wal" << "bytes" << "programa" << bloqueada << true;
        QTest::addRow("0644 image in WAL mode, no byte left, held by another copy")
            << 0644 << "wal" << "bytes" << "copia" << enUso << true;
        // With its inodes spent too not even the copy's file can be made;
        // the killed session's log is there to run with.
        QTest::addRow("0644 image a killed session left, no byte nor inode left")
            << 0644 << "matada" << "nodos" << "" << abierta << false;
        // Where no log can be written nothing opens, whatever the mode: the
        // file is refused as it is (narrowed, as every start narrows it).
        const QString sinDiario = QStringLiteral("refused: .*; mode 600; same file");
        QTest::addRow("0644 image, no byte left") << 0644 << "rollback" << "bytes" << "" << sinDiario << true;
        QTest::addRow("0644 image in WAL mode, no byte nor inode left")
            << 0644 << "wal" << "nodos" << "" << sinDiario << true;
    }
    void abreEnDiscoLleno()
    {
        QFETCH(int, modo);
        QFETCH(QString, formato);
        QFETCH(QString, lleno);
        QFETCH(QString, tenencia);
        QFETCH(QString, esperado);
        QFETCH(bool, intacta);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Room for the image and a few pages, not for a copy of it too.
        const EnDiscoLleno hecho = enDiscoLleno(dir.path(), 2 * 1024 * 1024, [&](const QString& carpeta) {
            const QString ruta = carpeta + QStringLiteral("/memoria.mdb");
            BancoMemoria::creaEnBlanco(ruta);
            BancoMemoria(ruta).escribe(0x1234, 0xAB);
            if (formato == QLatin1String("wal") && !dejaEnModoWal(ruta))
                return QStringLiteral("the image could not be left in WAL mode");
            if (formato == QLatin1String("matada") && !escribeYMuere(ruta, 0x1235, 0xCD))
                return QStringLiteral("the killed session did not store");
            if (::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)) != 0)
                return QStringLiteral("chmod failed");
            struct stat antes {};
            ::stat(QFile::encodeName(ruta).constData(), &antes);
            const QByteArray bytesAntes = bytesDe(ruta);
            std::unique_ptr<OtraCopia> otra;
            if (tenencia == QLatin1String("copia")) {
                otra = std::make_unique<OtraCopia>(ruta);
                if (!otra->lista())
                    return QStringLiteral("the other copy could not open the image");
            }
            if (lleno == QLatin1String("paginas") ? !llena(carpeta, 4) : !llenaDelTodo(carpeta))
                return QStringLiteral("the filesystem did not fill");
            if (lleno == QLatin1String("nodos") && !gastaNodos(carpeta))
                return QStringLiteral("the inodes did not run out");
            // An open-file lock of another open file, which no image takes.
            const Descriptor lector(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC));
            if (tenencia == QLatin1String("programa")
                && !CerrojoArchivo::bloquea(lector.get(), CerrojoArchivo::Modo::Compartido, RetencionImagen::bytes))
                return QStringLiteral("the reader's lock was refused");
            QString abierta;
            try {
                const BancoMemoria imagen(ruta, BancoMemoria::Acceso::Privado);
                const bool celdas =
                    imagen.lee(0x1234) == 0xAB && (formato != QLatin1String("matada") || imagen.lee(0x1235) == 0xCD);
                abierta = celdas ? QStringLiteral("opened") : QStringLiteral("opened, cell lost");
            } catch (const ErrorMemoria& e) {
                abierta = QStringLiteral("refused: ") + e.mensaje();
            }
            otra.reset();
            struct stat despues {};
            ::stat(QFile::encodeName(ruta).constData(), &despues);
            QString resultado = QStringLiteral("%1; mode %2; %3")
                                    .arg(abierta, QString::number(despues.st_mode & 07777, 8),
                                         despues.st_ino == antes.st_ino ? QStringLiteral("same file")
                                                                        : QStringLiteral("another file"));
            if (intacta && bytesDe(ruta) != bytesAntes)
                resultado += QStringLiteral("; its bytes changed");
            return resultado;
        });
        if (hecho.falta)
            SALTA_O_FALLA(QStringLiteral("no filesystem of its own can be mounted here: ") + hecho.resultado);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(esperado)).match(hecho.resultado).hasMatch(),
                 qPrintable(hecho.resultado));
    }
};

QTEST_GUILESS_MAIN(TstImagenSinEspacio)
#include "tst_imagen_sin_espacio.moc"
