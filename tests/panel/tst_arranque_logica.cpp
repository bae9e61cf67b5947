// The colour-depth check of the start-up, the state the main window's load
// sets up, and the main window's layout rules.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "panel/logica/DisposicionMain.h"
#include "panel/logica/EstadoInicial.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "panel/logica/PruebaColores.h"
#include "panel/logica/TablaProgramas.h"
#include "core/TrazaEjecucion.h"
#include "tests/core/SesionMatada.h"
#include "tests/core/TenenciaAjena.h"
#include "tests/panel/LectorAjeno.h"
#include "tests/platform/FallosInyectados.h"
#include "tests/platform/LlamadaDetenida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// What a test image holds at each address: a byte of its own, to be found
/// again. A killed session's last store puts 5Ch at 8123h.
quint8 byteDe(int direccion, bool conDiario)
{
    return conDiario && direccion == 0x8123 ? quint8(0x5C) : quint8((direccion * 7 + (direccion >> 8)) & 0xFF);
}

/// Makes at `ruta` an image that holds `byteDe` at every address; with
/// `conDiario`, the store at 8123h is only in the log of a session killed
/// after it. False when the session was not killed so.
bool haceImagen(const QString& ruta, bool conDiario)
{
    BancoMemoria::creaEnBlanco(ruta);
    std::vector<quint8> bytes(65536);
    for (int d = 0; d < 65536; ++d)
        bytes[size_t(d)] = conDiario && d == 0x8123 ? 0 : byteDe(d, conDiario);
    BancoMemoria(ruta).escribeBloque(0, bytes);
    return !conDiario || (escribeYMuere(ruta, 0x8123, byteDe(0x8123, true)) && QFile::exists(ruta + "-wal"));
}

/// How many addresses of the image at `ruta` do not hold `byteDe` (all
/// 65536 when it cannot be opened).
int distintosEn(const QString& ruta, bool conDiario)
{
    try {
        const BancoMemoria imagen(ruta);
        int distintos = 0;
        for (int d = 0; d < 65536; ++d)
            distintos += imagen.lee(quint16(d)) != byteDe(d, conDiario);
        return distintos;
    } catch (const ErrorMemoria&) {
        return 65536;
    }
}

/// The start-up of a copy of the program over the folder `carpeta`, under
/// the usual umask: "started", or why not. The image stays open until it
/// returns.
QString arranca(const QString& carpeta)
{
    ::umask(022);
    Generico g;
    Maquina maquina;
    TablaProgramas tabla(maquina.estado);
    TrazaEjecucion traza(maquina);
    const QString error = EstadoInicial::aplica(g, maquina, tabla, traza, carpeta);
    return error.isEmpty() ? QStringLiteral("started") : error;
}

/// The same in a process of its own under the refusals `fallos`.
QString arrancaEn(const QString& carpeta, const std::vector<FalloInyectado>& fallos = {})
{
    return textoEnHijoConFallos(fallos, [&] { return arranca(carpeta); });
}

} // namespace

class TstArranqueLogica : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The load's state without the window, over a state left by earlier use;
    // an image that cannot be opened leaves everything else alone.
    void estadoInicial_data()
    {
        // What "memoria.mdb" holds: empty, no file; "en uso", a blank image
        // another copy holds; "ajena", a blank image another process holds
        // as `tenencia` says. The box's text after the image's name; empty:
        // the memory image's own message on a line of its own.
        QTest::addColumn<QByteArray>("imagen");
        QTest::addColumn<int>("tenencia");
        QTest::addColumn<QString>("motivo");
        QTest::addRow("image created blank") << QByteArray() << -1 << QString();
        QTest::addRow("image that is not one") << QByteArray("esto no es una imagen de memoria") << -1 << QString();
        // That message names the image too: the box says it once. The copy
        // is named by its process ("%1"): this one, or the child that holds
        // the image.
        const QString enUso = QStringLiteral(": está en uso por otra copia de Vescora (proceso %1).");
        QTest::addRow("image held by another copy") << QByteArray("en uso") << -1 << enUso;
        // Only another copy is told as one: a lock that no open image takes
        // is another program's.
        for (const auto& [tenencia, nombre] : tenencias())
            QTest::addRow("image %s in another process", nombre)
                << QByteArray("ajena") << int(tenencia)
                << (tenencia == Tenencia::OtraCopia ? enUso : QStringLiteral(": otro programa la tiene bloqueada."));
    }
    void estadoInicial()
    {
        QFETCH(QByteArray, imagen);
        QFETCH(int, tenencia);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("memoria.mdb");
        std::unique_ptr<BancoMemoria> otraCopia;
        if (imagen == "en uso" || imagen == "ajena") {
            BancoMemoria::creaEnBlanco(ruta);
            if (imagen == "en uso")
                otraCopia = std::make_unique<BancoMemoria>(ruta);
        } else if (!imagen.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(imagen);
        }
        Generico g;
        Maquina maquina;
        TablaProgramas tabla(maquina.estado);
        TrazaEjecucion traza(maquina);
        traza.traza().contadorTraza = 5;
        traza.traza().contadorInstrucciones = 9;
        tabla.registra("P.EJC", 0x100, 1, 0, 0);
        maquina.puertos[3] = "Lampex";
        maquina.signoAnterior = 1;
        g.imagenMemoria = "otra.mdb";

        QString error;
        pid_t tenedor = ::getpid();
        auto arranca = [&] { error = EstadoInicial::aplica(g, maquina, tabla, traza, dir.path()); };
        if (tenencia >= 0)
            QVERIFY(retenidaMientras(Tenencia(tenencia), ruta, [&](pid_t hijo) {
                tenedor = hijo;
                arranca();
            }));
        else
            arranca();
        if (motivo.contains(QLatin1String("%1")))
            motivo = motivo.arg(tenedor);
        QCOMPARE(g.rutaAplicacion, dir.path());
        if (!imagen.isEmpty()) {
            if (motivo.isEmpty()) {
                try {
                    BancoMemoria abierta(ruta);
                    QFAIL("the image opened");
                } catch (const ErrorMemoria& e) {
                    motivo = ":\r\n" + e.mensaje();
                }
            }
            QCOMPARE(error, QStringLiteral("No se puede abrir la imagen de memoria \"%1\"").arg(ruta) + motivo
                                + "\r\n\r\nVescora no puede funcionar sin ella y se cerrará.");
            QVERIFY(!maquina.baseDatosMemoria.abierta());
            QCOMPARE(tabla.entradas(), QStringList({"P.EJC"}));
            QCOMPARE(maquina.puertos[3], QString("Lampex"));
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(maquina.baseDatosMemoria.abierta());
        QCOMPARE(maquina.baseDatosMemoria.ruta(), dir.filePath("memoria.mdb"));
        QCOMPARE(traza.traza().contadorTraza, 0);
        QCOMPARE(traza.traza().contadorInstrucciones, 0);
        QVERIFY(tabla.entradas().isEmpty());
        for (const QString& p : maquina.puertos)
            QCOMPARE(p, Maquina::puertoLibre);
        QCOMPARE(maquina.signoAnterior, 0);
        QCOMPARE(traza.grid().columnas(), ModeloGridTraza::registrosPorDefecto());
        QCOMPARE(traza.grid().registrosSeguidos[6], QString("Instrucción"));
        QCOMPARE(g.imagenMemoria, QString("Memoria.mdb"));
    }

    // "memoria.mdb" deleted after a session was killed: the blank image
    // made in its place does not take that session's log.
    void imagenNuevaTrasUnaCaida()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("memoria.mdb");
        BancoMemoria::creaEnBlanco(ruta);
        QVERIFY(escribeYMuere(ruta, 0x8123, 0x81));
        QVERIFY(QFile::remove(ruta));

        Generico g;
        Maquina maquina;
        TablaProgramas tabla(maquina.estado);
        TrazaEjecucion traza(maquina);
        const QString error = EstadoInicial::aplica(g, maquina, tabla, traza, dir.path());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        int distintas = 0;
        for (int d = 0; d < 65536; ++d)
            distintas += maquina.baseDatosMemoria.lee(quint16(d)) != 0;
        QCOMPARE(distintas, 0);
    }

    // The working image the start-up makes is its user's alone (0600) under
    // the usual umask (022), however the filesystem lets it take its name,
    // over an empty file too. An image of the user's already there that
    // the group or others could open, as earlier versions made it, is
    // replaced by a private copy, a new file, with every byte it holds
    // kept: another user who opened the old one while it could, and keeps
    // it open, can lock only that old file, and the next start-up goes on.
    // An image already private stays the same file. Where the filesystem
    // keeps no modes (FAT), or the image is another user's, it stays as it
    // is and the start-up goes on.
    void permisosDeLaImagen_data()
    {
        QTest::addColumn<int>("sistema");       // -1: the temporary folder's own
        // What stands under the name: nothing, "vacio", "imagen", or "imagen
        // con diario" (one whose session was killed after a store).
        QTest::addColumn<QByteArray>("previo");
        QTest::addColumn<int>("previos");       // the mode of what stands there
        QTest::addColumn<bool>("ajena");        // the image is another user's (nobody's)
        QTest::addColumn<int>("lector");        // -1, or how another user who opened it before locks it after
        QTest::addColumn<int>("permisos");
        QTest::addColumn<bool>("sustituida");   // the image is a new file
        QTest::addRow("made new") << -1 << QByteArray() << 0 << false << -1 << 0600 << false;
        QTest::addRow("made new, no unnamed files")
            << int(SistemaArchivos::SinAnonimos) << QByteArray() << 0 << false << -1 << 0600 << false;
        QTest::addRow("made new, nor renames that keep a name")
            << int(SistemaArchivos::SinNoSustituye) << QByteArray() << 0 << false << -1 << 0600 << false;
        // The name is taken first by an empty file, which the image replaces.
        QTest::addRow("made new, nor hard links")
            << int(SistemaArchivos::SinEnlaces) << QByteArray() << 0 << false << -1 << 0600 << false;
        QTest::addRow("made over an empty file of mode 0644")
            << -1 << QByteArray("vacio") << 0644 << false << -1 << 0600 << false;
        QTest::addRow("an image of mode 0644 replaced")
            << -1 << QByteArray("imagen") << 0644 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0664 replaced")
            << -1 << QByteArray("imagen") << 0664 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0640 replaced")
            << -1 << QByteArray("imagen") << 0640 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0604 replaced")
            << -1 << QByteArray("imagen") << 0604 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0644 replaced, no unnamed files")
            << int(SistemaArchivos::SinAnonimos) << QByteArray("imagen") << 0644 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0644 replaced, nor hard links")
            << int(SistemaArchivos::SinEnlaces) << QByteArray("imagen") << 0644 << false << -1 << 0600 << true;
        // The killed session's last store is in its log alone, which the
        // copy takes in.
        QTest::addRow("an image of mode 0644 a killed session left with its log, replaced")
            << -1 << QByteArray("imagen con diario") << 0644 << false << -1 << 0600 << true;
        QTest::addRow("an image of mode 0600 kept")
            << -1 << QByteArray("imagen") << 0600 << false << -1 << 0600 << false;
        // The filesystem refuses the change, as a FAT stick does.
        QTest::addRow("an image of mode 0644 where modes are not kept")
            << int(SistemaArchivos::Fat) << QByteArray("imagen") << 0644 << false << -1 << 0644 << false;
        QTest::addRow("an image of mode 0644 where modes are not kept, through FUSE")
            << int(SistemaArchivos::Fuse) << QByteArray("imagen") << 0644 << false << -1 << 0644 << false;
        // Only the superuser can give a file away, write another's, and
        // start a process of another user.
        if (::geteuid() == 0) {
            QTest::addRow("another user's image of mode 0644 kept")
                << -1 << QByteArray("imagen") << 0644 << true << -1 << 0644 << false;
            QTest::addRow("an image of mode 0644 another user keeps open, then locks by a process lock")
                << -1 << QByteArray("imagen") << 0644 << false << int(LectorAjeno::Cerrojo::DeProceso) << 0600
                << true;
            QTest::addRow("an image of mode 0644 another user keeps open, then locks by an open-file lock")
                << -1 << QByteArray("imagen") << 0644 << false << int(LectorAjeno::Cerrojo::DeArchivoAbierto)
                << 0600 << true;
        }
    }
    void permisosDeLaImagen()
    {
        QFETCH(int, sistema);
        QFETCH(QByteArray, previo);
        QFETCH(int, previos);
        QFETCH(bool, ajena);
        QFETCH(int, lector);
        QFETCH(int, permisos);
        QFETCH(bool, sustituida);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("memoria.mdb");
        const QByteArray nativa = QFile::encodeName(ruta);
        const bool conDiario = previo == "imagen con diario";
        if (previo == "vacio") {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (previo.startsWith("imagen")) {
            QVERIFY(haceImagen(ruta, conDiario));
        }
        if (!previo.isEmpty())
            QCOMPARE(::chmod(nativa.constData(), mode_t(previos)), 0);
        if (ajena)
            QCOMPARE(::chown(nativa.constData(), LectorAjeno::nobody, LectorAjeno::nobody), 0);
        struct stat antes {};
        if (previo.startsWith("imagen"))
            QCOMPARE(::stat(nativa.constData(), &antes), 0);
        // Another user opens the image while its mode lets it, and keeps it
        // open.
        std::unique_ptr<LectorAjeno> otroUsuario;
        if (lector >= 0) {
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            otroUsuario = std::make_unique<LectorAjeno>(ruta);
            QVERIFY2(otroUsuario->abierto(), "the other user could not open the image");
        }
        const std::vector<FalloInyectado> fallos =
            sistema >= 0 ? fallosDe(SistemaArchivos(sistema)) : std::vector<FalloInyectado>{};
        auto arranque = [&] { return arrancaEn(dir.path(), fallos); };
        QCOMPARE(arranque(), QStringLiteral("started"));
        struct stat vista {};
        QCOMPARE(::stat(nativa.constData(), &vista), 0);
        QCOMPARE(QString::number(vista.st_mode & 07777, 8), QString::number(permisos, 8));
        // The other user can lock the file it keeps open, which is not the
        // image any longer; the next start-up goes on all the same, and
        // finds the image as the first one left it.
        if (otroUsuario)
            QVERIFY(otroUsuario->bloquea(LectorAjeno::Cerrojo(lector)));
        QCOMPARE(arranque(), QStringLiteral("started"));
        struct stat despues {};
        QCOMPARE(::stat(nativa.constData(), &despues), 0);
        QCOMPARE(despues.st_ino, vista.st_ino);
        QCOMPARE(QString::number(despues.st_mode & 07777, 8), QString::number(permisos, 8));
        if (previo.startsWith("imagen")) {
            QCOMPARE(vista.st_uid, antes.st_uid);
            if (sustituida)
                QVERIFY2(vista.st_ino != antes.st_ino, "the image is the same file");
            else
                QCOMPARE(vista.st_ino, antes.st_ino);
        }
        // Nothing beside it: no log, no new file left under another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("memoria.mdb")});
        if (previo.startsWith("imagen")) {
            QCOMPARE(distintosEn(ruta, conDiario), 0);
        } else {
            const BancoMemoria tras(ruta);
            int distintos = 0;
            for (int d = 0; d < 65536; ++d)
                distintos += tras.lee(quint16(d)) != 0;
            QCOMPARE(distintos, 0);
        }
    }

    // A start-up that replaces an image open to others, killed at any step
    // that changes a file (a mode set, a flush, a file removed or renamed,
    // the log put into the file) until its copy bears the name: the name
    // leads to a whole image with every byte, the killed session's log
    // included, and the next start-up goes on with it, and replaces it if
    // the killed one had not. Once the copy bears the name, what follows is
    // the opening of any private image.
    void matadoAlSustituir()
    {
        std::vector<long> llamadas = renombres();
        for (const long llamada : {long(SYS_fchmod), long(SYS_fsync), long(SYS_fdatasync), long(SYS_unlinkat)})
            llamadas.push_back(llamada);
#ifdef SYS_unlink
        llamadas.push_back(SYS_unlink);
#endif
        bool sustituida = false;
        int vez = 1;
        for (; !sustituida; ++vez) {
            QTemporaryDir dir;
            const QString ruta = dir.filePath("memoria.mdb");
            const QByteArray nativa = QFile::encodeName(ruta);
            QVERIFY(haceImagen(ruta, true));
            QCOMPARE(::chmod(nativa.constData(), 0644), 0);
            struct stat antes {};
            QCOMPARE(::stat(nativa.constData(), &antes), 0);
            LlamadaDetenida arranque([&] { ::_exit(arranca(dir.path()) == QStringLiteral("started") ? 0 : 1); },
                                     llamadas, vez);
            EXIGE_DETENCION(arranque);
            QVERIFY(arranque.mata());
            struct stat matado {};
            QCOMPARE(::stat(nativa.constData(), &matado), 0);
            sustituida = matado.st_ino != antes.st_ino;
            const QString paso = QStringLiteral("killed at step %1").arg(vez);
            QCOMPARE(arrancaEn(dir.path()), QStringLiteral("started"));
            QVERIFY2(distintosEn(ruta, true) == 0, qPrintable(paso));
            struct stat vista {};
            QCOMPARE(::stat(nativa.constData(), &vista), 0);
            QVERIFY2((vista.st_mode & 07777) == 0600, qPrintable(paso));
            QVERIFY2(vista.st_ino != antes.st_ino, qPrintable(paso + QStringLiteral(": the old file is the image")));
        }
        // The log put into the file, the new file's mode and flush, the old
        // logs' removal and the rename at least.
        QVERIFY2(vez > 5, qPrintable(QStringLiteral("only %1 steps").arg(vez - 1)));
    }

    // Two copies started at once in a folder without "memoria.mdb": one
    // makes the image and works, the other finds the image in use, and a
    // valid image is left.
    void dosArranquesALaVez()
    {
        for (int vuelta = 0; vuelta < 15; ++vuelta) {
            QTemporaryDir dir;
            int salida[2];
            int salida2[2];
            QCOMPARE(pipe(salida), 0);
            QCOMPARE(pipe(salida2), 0);
            // Made before the fork: the child only closes, executes and ends.
            const QByteArray carpeta = QFile::encodeName(dir.path());
            const QByteArray salidaEspera = QByteArray::number(salida[0]);
            const QByteArray salidaRespuesta = QByteArray::number(salida2[1]);
            pid_t hijos[2];
            for (pid_t& hijo : hijos) {
                hijo = fork();
                QVERIFY(hijo >= 0);
                if (hijo == 0) {
                    // A fresh program, as a second copy would be: a forked
                    // copy of this one could inherit a lock that another of
                    // its threads held at the fork.
                    close(salida[1]);
                    execl("/proc/self/exe", "tst_arranque_logica", "--arranque", carpeta.constData(),
                          salidaEspera.constData(), salidaRespuesta.constData(), static_cast<char*>(nullptr));
                    _exit(1);
                }
            }
            close(salida[0]);
            close(salida[1]);
            close(salida2[1]);
            QByteArray leido;
            char trozo[1024];
            ssize_t n;
            // A child that dies without answering must not hang the test.
            pollfd espera{salida2[0], POLLIN, 0};
            int listos = 0;
            while (leido.count('\n') < 2
                   && ((listos = poll(&espera, 1, 120000)) > 0 || (listos < 0 && errno == EINTR))) {
                if (listos > 0 && (n = read(salida2[0], trozo, sizeof trozo)) > 0)
                    leido.append(trozo, n);
                else if (listos > 0)
                    break;
            }
            close(salida2[0]);
            QString finales;
            for (const pid_t hijo : hijos) {
                kill(hijo, SIGKILL);
                int estado = 0;
                waitpid(hijo, &estado, 0);
                finales += WIFSIGNALED(estado) ? QStringLiteral(" signal %1").arg(WTERMSIG(estado))
                                               : QStringLiteral(" exit %1").arg(WEXITSTATUS(estado));
            }
            const QList<QByteArray> lineas = leido.trimmed().split('\n');
            const QString informe =
                QStringLiteral("round %1 (children:%2): %3").arg(vuelta).arg(finales, QString::fromUtf8(leido));
            // Each copy holds the image until it is killed: exactly one
            // works, and the other finds the image in use.
            QList<QByteArray> finalesOrdenados = lineas;
            std::sort(finalesOrdenados.begin(), finalesOrdenados.end());
            QVERIFY2(finalesOrdenados == (QList<QByteArray>{"B", "U"}), qPrintable(informe));
            try {
                BancoMemoria imagen(dir.filePath("memoria.mdb"));
            } catch (const ErrorMemoria& e) {
                QFAIL(qPrintable(informe + e.mensaje()));
            }
        }
    }

    void profundidad_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("planos");
        QTest::addColumn<int>("resultado");
        QTest::addRow("8 bits") << 8 << 1 << int(PruebaColores::Resultado::Inferior);
        QTest::addRow("15 bits") << 15 << 1 << int(PruebaColores::Resultado::Inferior);
        QTest::addRow("16 bits") << 16 << 1 << int(PruebaColores::Resultado::Aceptada);
        QTest::addRow("24 bits") << 24 << 1 << int(PruebaColores::Resultado::Superior);
        QTest::addRow("32 bits") << 32 << 1 << int(PruebaColores::Resultado::Superior);
        QTest::addRow("8 bits in 2 planes") << 8 << 2 << int(PruebaColores::Resultado::Inferior);
    }
    void profundidad()
    {
        QFETCH(int, bits);
        QFETCH(int, planos);
        QFETCH(int, resultado);
        int lecturas = 0;
        const auto r = PruebaColores::comprueba([&] {
            ++lecturas;
            return PruebaColores::Profundidad{bits, planos};
        });
        QCOMPARE(int(r), resultado);
        if (r == PruebaColores::Resultado::Aceptada) {
            QCOMPARE(lecturas, 2); // read once for each bound
            return;
        }
        // The refusal's box, which the start-up shows.
        const Aviso m = PruebaColores::aviso(r);
        QCOMPARE(m.titulo, QString("Carga de Vescora anulada"));
        QCOMPARE(m.icono, IconoMensaje::Critico);
        const QString cual = r == PruebaColores::Resultado::Inferior ? "inferior" : "superior";
        const QString accion = r == PruebaColores::Resultado::Inferior ? "Aumente" : "Disminuya";
        QCOMPARE(m.texto, QString("Se ha detectado en su ordenador una configuración de colores de profundidad de "
                                  "pixel %1 a 16 bits.\r\n\r\n%2 el número de colores a una profundidad de 16 bits "
                                  "por pixel para poder ejecutar Vescora.")
                              .arg(cual, accion));
    }

    void disposicion_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<int>>("valores");
        // foldstack left, height; tab width, height; picture width, height;
        // panel 1 left; panel 5 width.
        QTest::addRow("design size") << 11700 << 7155
                                     << QList<int>({8100, 5595, 8145, 5400, 7575, 5150, 9630, 9600});
        QTest::addRow("1000 larger both ways") << 12700 << 8155
                                               << QList<int>({9100, 6595, 9145, 6400, 8575, 6150, 10630, 10600});
        QTest::addRow("too small gives no negative size")
            << 3000 << 1000 << QList<int>({-600, 0, 0, 0, 0, 0, 930, 900});
    }
    void disposicion()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QList<int>, valores);
        const DisposicionMain d = DisposicionMain::calcula(w, h);
        QCOMPARE(QList<int>({d.foldstackLeft, d.foldstackHeight, d.tabWidth, d.tabHeight, d.pictureWidth,
                             d.pictureHeight, d.panel1Left, d.panel5Width}),
                 valores);
    }
};

/// A start-up as a copy of the program makes it, for the test of two at
/// once: it waits until the pipe `espera` closes, sets up the state in
/// `carpeta`, writes "B" (working), "U" (the image is in use) or "X" and
/// the message into `respuesta`, and waits, holding the image, until it is
/// killed.
int arranque(const char* carpeta, int espera, int respuesta)
{
    char sigue = 0;
    if (read(espera, &sigue, 1) != 0) // both start when the pipe closes
        return 1;
    Generico g;
    Maquina maquina;
    TablaProgramas tabla(maquina.estado);
    TrazaEjecucion traza(maquina);
    const QString error = EstadoInicial::aplica(g, maquina, tabla, traza, QFile::decodeName(carpeta));
    const QByteArray linea = (error.isEmpty() ? QByteArray("B")
                              : error.contains("está en uso por otra copia de Vescora")
                                  ? QByteArray("U")
                                  : "X " + error.toUtf8())
                                 .left(500)
                                 .replace('\n', ' ')
                             + '\n';
    if (write(respuesta, linea.constData(), size_t(linea.size())) != linea.size())
        return 1;
    for (;;)
        pause();
}

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--arranque") {
        QCoreApplication app(argc, argv);
        return arranque(argv[2], QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
    }
    QCoreApplication app(argc, argv);
    TstArranqueLogica prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_arranque_logica.moc"
