// The window-to-window data link between separate processes.
#include "platform/ClienteEnlace.h"
#include "platform/CodecEnlace.h"
#include "platform/ConexionEnlace.h"
#include "platform/CredencialPar.h"
#include "platform/FuenteEnlace.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

#include <dirent.h>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Shared by the source and every helper client; servicio also names the socket, which
// FuenteEnlace::rutaSocket(carpeta, servicio) places inside the folder.
const QString tema = QStringLiteral("Form1");
const QString item = QStringLiteral("inOut");
const QString servicio = QStringLiteral("Vescora");

// Called without an object, so lineaDato is a static member; it gives the line the helper prints
// for a received value, which is what the tests compare against.
constexpr auto dato = &ProcesoAyudante::lineaDato;

/// A bare connection to a socket, as a client that may never read; -1 when
/// it cannot connect.
int conectaCrudo(const QString& ruta)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(ruta);
    std::memcpy(direccion.sun_path, nombre.constData(), size_t(nombre.size()));
    // The socket is closed when connect fails, so a refused connection leaves no open descriptor
    // behind.
    if (s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) == 0)
        return s;
    if (s >= 0)
        ::close(s);
    return -1;
}

/// Whether the other end has closed the connection.
bool colgado(int s)
{
    // A zero timeout means this never blocks; it reports true only once the peer has hung up or
    // shut down its writing side.
    pollfd p{s, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLRDHUP));
}

/// Descriptors this process has open.
int descriptoresAbiertos()
{
    int n = 0;
    // If /proc is missing, the count stays 0.
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
        n -= 3; // ".", ".." and the listing's own
    }
    return n;
}

/// While it lives, this process may open only a few more descriptors.
class PocosDescriptores
{
public:
    explicit PocosDescriptores(int libres)
    {
        ::getrlimit(RLIMIT_NOFILE, &antes);
        rlimit limite = antes;
        // The hard limit is kept and only the soft limit drops; for example, with 30 descriptors
        // open, libres = 8 gives a limit of 38, so about 8 more accepts can succeed.
        limite.rlim_cur = rlim_t(descriptoresAbiertos() + libres);
        ::setrlimit(RLIMIT_NOFILE, &limite);
    }
    ~PocosDescriptores() { ::setrlimit(RLIMIT_NOFILE, &antes); }

private:
    rlimit antes{};
};

} // namespace

class TstEnlace : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    // Each test gets a fresh folder (v1, v2, …) under raiz, so no socket file left by an earlier
    // test is present; the source's abre creates the folder.
    QString carpeta;
    int numero = 0;

    std::unique_ptr<ProcesoAyudante> cliente(const QString& servicioCliente = servicio,
                                             const QString& itemCliente = item)
    {
        // Runs the helper program named by AYUDANTE in client mode, with the folder, service,
        // topic and item to link to.
        return std::make_unique<ProcesoAyudante>(QStringLiteral(AYUDANTE),
                                                 QStringList {QStringLiteral("cliente"), carpeta, servicioCliente,
                                                              tema, itemCliente});
    }

    /// A client linked to the source, its first value read.
    std::unique_ptr<ProcesoAyudante> clienteEnlazado(FuenteEnlace& fuente)
    {
        auto c = cliente();
        // The helper prints its first line once linked, so reading that line also waits until the
        // source has counted the link; a mismatch only warns, and the caller goes on to check its
        // own expectations.
        const QByteArray primera = c->linea();
        if (primera != dato(fuente.valor(tema, item)))
            qWarning() << "first line" << primera;
        return c;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(raiz.isValid());
        // init runs before every test slot, so numero gives each one its own folder.
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("v%1").arg(++numero));
    }

    void laCarpetaEsPrivada()
    {
        FuenteEnlace fuente(carpeta, servicio);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(carpeta).constData(), &info), 0);
        // The folder must be exactly 0700; for the socket, only the group and other bits are
        // required to be zero.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QCOMPARE(::stat(QFile::encodeName(FuenteEnlace::rutaSocket(carpeta, servicio)).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 077), 0);
    }

    void elClienteVeElValorActual()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("inicial"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        // The value is changed after publica and before the client connects, so the client must
        // get the current value and not the initial one.
        fuente.fija(tema, item, QStringLiteral("K2$·$"));
        auto c = cliente();
        QCOMPARE(c->linea(), dato(QStringLiteral("K2$·$")));
        QCOMPARE(fuente.enlazados(tema, item), 1);
    }

    // Every change reaches every client once, in order: the clearing to ""
    // and the same text twice in a row included.
    void muchosCambiosLleganEnOrden()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        QCOMPARE(fuente.enlazados(tema, item), 2);

        QStringList cambios;
        for (int i = 0; i < 3000; ++i) {
            switch (i % 5) {
            // toUpper acts on the whole string, so i = 10 gives "LAMPEX·$·0AH"; cases 1 and 4
            // clear to "" and cases 2 and 3 send the same text twice, so repeats and clears must
            // not be merged away.
            case 0: cambios << QStringLiteral("Lampex·$·%1h").arg(i % 256, 2, 16, QChar(u'0')).toUpper(); break;
            case 1: cambios << QString(); break;
            case 2: cambios << QStringLiteral("Keyvex$·$"); break;
            case 3: cambios << QStringLiteral("Keyvex$·$"); break; // the same text again
            default: cambios << QString(); break;
            }
        }
        // All 3000 changes are sent before either client reads, so the source must queue what the
        // sockets cannot take yet; each client is then read back in full order.
        for (const QString& c : std::as_const(cambios))
            QVERIFY(fuente.fija(tema, item, c));
        for (auto* c : {a.get(), b.get()})
            for (int i = 0; i < cambios.size(); ++i)
                QCOMPARE(c->linea(), dato(cambios[i]));
    }

    // A poke sets the item, reaches every client (the poker too) and is reported.
    void pokeLlegaATodos()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy pokes(&fuente, &FuenteEnlace::pokeado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        // The helper sends a poke with the encoded value and prints OK; the poker then gets the
        // value back as data like any other client.
        a->envia("P " + ProcesoAyudante::codifica(QStringLiteral("1F")));
        QCOMPARE(a->linea(), QByteArray("OK"));
        QCOMPARE(a->linea(), dato(QStringLiteral("1F")));
        QCOMPARE(b->linea(), dato(QStringLiteral("1F")));
        QCOMPARE(pokes.size(), 1);
        // Argument 2 of pokeado is the poked value.
        QCOMPARE(pokes[0][2].toString(), QStringLiteral("1F"));
        QCOMPARE(fuente.valor(tema, item), QStringLiteral("1F"));
    }

    void clienteQueMuereSeOlvida()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        a->envia("X"); // aborts
        // Waits up to 30 s for the source to notice that the aborted helper's connection is gone.
        QVERIFY(olvidados.wait(30000));
        QCOMPARE(fuente.clientes(), 1);
        QCOMPARE(fuente.enlazados(tema, item), 1);
        QVERIFY(fuente.fija(tema, item, QStringLiteral("sigue")));
        QCOMPARE(b->linea(), dato(QStringLiteral("sigue")));
    }

    // Writing to a client that has just died must not hurt the source.
    void escribirAUnClienteMuerto()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        a->mata(); // gone, and the source has not noticed yet
        // Each fija must still succeed even though one peer is gone; b must still get all 2000
        // values and then "fin" in order.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(fuente.fija(tema, item, QStringLiteral("Lampex·$·%1h").arg(i & 0xFF, 2, 16, QChar(u'0'))));
        QVERIFY(fuente.fija(tema, item, QStringLiteral("fin")));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(!b->linea().isEmpty());
        QCOMPARE(b->linea(), dato(QStringLiteral("fin")));
        QTRY_COMPARE_WITH_TIMEOUT(olvidados.size(), 1, 30000);
        QCOMPARE(fuente.clientes(), 1);
    }

    // Malformed messages are dropped; the same peer's next good one counts.
    void mensajeMalformadoSeDescarta()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy descartes(&fuente, &FuenteEnlace::mensajeDescartado);
        QSignalSpy pokes(&fuente, &FuenteEnlace::pokeado);
        auto b = clienteEnlazado(fuente);
        // Raw mode: the helper connects without linking, prints LISTO, and writes the hex bytes it
        // is given after "W ", answering OK.
        ProcesoAyudante crudo(QStringLiteral(AYUDANTE), {QStringLiteral("crudo"), carpeta, servicio});
        QCOMPARE(crudo.linea(), QByteArray("LISTO"));

        auto longitud = [](quint32 n) {
            char b4[4];
            qToBigEndian(n, b4);
            return QByteArray(b4, 4);
        };
        // A 3-byte body: kind byte 0x07 followed by "zz".
        const QByteArray malo = longitud(3) + "\x07zz";                        // unknown kind
        // Declares 0x40000000 bytes (1 GiB) but sends 64; the source must skip them without
        // disconnecting, and afterwards it still serves b and keeps both clients.
        const QByteArray gigante = longitud(0x40000000u) + QByteArray(64, 'x'); // over the cap, skipped
        crudo.envia("W " + malo.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QTRY_COMPARE_WITH_TIMEOUT(descartes.size(), 1, 30000);
        // A discarded message does not close the connection that sent it.
        QCOMPARE(fuente.clientes(), 2);

        // A good poke after the bad one still works.
        const QByteArray poke = *CodecEnlace::codifica({MensajeEnlace::Tipo::Poke, tema, item, QStringLiteral("05")});
        crudo.envia("W " + poke.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QCOMPARE(b->linea(), dato(QStringLiteral("05")));
        QCOMPARE(pokes.size(), 1);

        // A client that sends what only a source sends is not obeyed.
        const QByteArray falso = *CodecEnlace::codifica({MensajeEnlace::Tipo::Dato, tema, item, QStringLiteral("77")});
        crudo.envia("W " + falso.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QTRY_COMPARE_WITH_TIMEOUT(descartes.size(), 2, 30000);
        QCOMPARE(fuente.valor(tema, item), QStringLiteral("05"));

        crudo.envia("W " + gigante.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QVERIFY(fuente.fija(tema, item, QStringLiteral("despues")));
        QCOMPARE(b->linea(), dato(QStringLiteral("despues")));
        QCOMPARE(fuente.clientes(), 2);
    }

    // Beyond the clients it serves, the source closes connections at once;
    // when one of them leaves, a real peripheral links again.
    void clientesDeMas()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("valor"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy sobrantes(&fuente, &FuenteEnlace::conexionSobrante);
        std::vector<int> crudos;
        // processEvents after each connect lets the source accept them in order, so the first
        // maxClientes are kept and the six after them are closed at once.
        for (int i = 0; i < FuenteEnlace::maxClientes + 6; ++i) {
            crudos.push_back(conectaCrudo(FuenteEnlace::rutaSocket(carpeta, servicio)));
            QVERIFY(crudos.back() >= 0);
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sobrantes.size(), 6, 30000);
        QCOMPARE(fuente.clientes(), FuenteEnlace::maxClientes);
        for (size_t i = 0; i < crudos.size(); ++i)
            QVERIFY2(colgado(crudos[i]) == (i >= size_t(FuenteEnlace::maxClientes)), qPrintable(QString::number(i)));

        ::close(crudos[0]);
        QTRY_COMPARE_WITH_TIMEOUT(fuente.clientes(), FuenteEnlace::maxClientes - 1, 30000);
        ClienteEnlace cliente(carpeta);
        QSignalSpy datos(&cliente, &ClienteEnlace::dato);
        QVERIFY2(cliente.enlaza(servicio, tema, item, error), qPrintable(error));
        QVERIFY(datos.wait(30000));
        QCOMPARE(datos.last()[0].toString(), QStringLiteral("valor"));
        for (int c : crudos)
            ::close(c);
    }

    // Out of descriptors, the source keeps its socket and goes on listening;
    // once the flood is gone a real peripheral links again.
    void sinDescriptoresSigueEscuchando()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("valor"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        const QString ruta = FuenteEnlace::rutaSocket(carpeta, servicio);
        QSignalSpy aceptados(&fuente, &FuenteEnlace::clienteAceptado);
        QSignalSpy sobrantes(&fuente, &FuenteEnlace::conexionSobrante);
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);

        // Another process connects 40 times and holds on until told.
        constexpr int inundacion = 40;
        int listo[2];
        int fin[2];
        QCOMPARE(::pipe(listo), 0);
        QCOMPARE(::pipe(fin), 0);
        const pid_t hijo = ::fork();
        // The child connects 40 times, writes one byte to listo, then blocks reading fin; _exit
        // skips the parent's exit handlers in the forked copy.
        if (hijo == 0) {
            ::close(listo[0]);
            ::close(fin[1]); // so that it ends with the test, whatever happens
            std::vector<int> conexiones;
            for (int i = 0; i < inundacion; ++i)
                conexiones.push_back(conectaCrudo(ruta));
            char c = 'L';
            if (::write(listo[1], &c, 1) != 1 || ::read(fin[0], &c, 1) != 1)
                _exit(1);
            _exit(0);
        }
        ::close(listo[1]);
        ::close(fin[0]);
        char c = 0;
        // The parent blocks until the child has made all its connections, and only then lowers the
        // limit, so the source's accepts run into the 8-descriptor headroom.
        QCOMPARE(::read(listo[0], &c, 1), ssize_t(1));
        {
            PocosDescriptores pocos(8);
            // Each of the 40 connections ends up either accepted or counted as left over.
            QTRY_COMPARE_WITH_TIMEOUT(aceptados.size() + sobrantes.size(), inundacion, 30000);
            QVERIFY(sobrantes.size() > 0); // descriptors did run out
            QVERIFY(QFile::exists(ruta));

            // Telling the child to finish closes all its connections; every accepted one must then
            // be forgotten.
            QCOMPARE(::write(fin[1], &c, 1), ssize_t(1));
            int estado = 0;
            QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
            QTRY_COMPARE_WITH_TIMEOUT(olvidados.size(), aceptados.size(), 30000);

            // Still under the lowered limit, a new client must link once the flood's descriptors
            // are freed.
            ClienteEnlace cliente(carpeta);
            QSignalSpy datos(&cliente, &ClienteEnlace::dato);
            QVERIFY2(cliente.enlaza(servicio, tema, item, error), qPrintable(error));
            QVERIFY(datos.wait(30000));
            QCOMPARE(datos.last()[0].toString(), QStringLiteral("valor"));
        }
        ::close(listo[0]);
        ::close(fin[1]);
    }

    // Clients that link and never read, none of them past the cap of one
    // client: what waits for all of them together stays under its own cap,
    // and the one furthest behind is cut off first.
    void atrasoTotalAcotado()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);
        // Each fija queues about 60000 bytes for every linked client that does not read.
        const QString texto(60000, u'x');
        const QByteArray enlaza = *CodecEnlace::codifica({MensajeEnlace::Tipo::Enlaza, tema, item, QString()});

        // Eight of them, each linked a few messages later than the one before.
        std::vector<int> atascados;
        // Counts text characters only, so it is a lower bound on the bytes queued for the first
        // client.
        qint64 alPrimero = 0; // bytes sent to the first client
        for (int i = 0; i < 8; ++i) {
            atascados.push_back(conectaCrudo(FuenteEnlace::rutaSocket(carpeta, servicio)));
            // The raw client sends a link request and never reads anything.
            QCOMPARE(::write(atascados.back(), enlaza.constData(), size_t(enlaza.size())), ssize_t(enlaza.size()));
            // Waiting for the link before sending this client's share means client i sees 8·(8−i)
            // texts: 64 for the first and 8 for the last, 288 in all, or 17,280,000 characters.
            QTRY_COMPARE_WITH_TIMEOUT(fuente.enlazados(tema, item), i + 1, 30000);
            for (int k = 0; k < 8; ++k) {
                QVERIFY(fuente.fija(tema, item, texto));
                alPrimero += texto.size();
            }
        }
        QVERIFY(olvidados.isEmpty());
        while (olvidados.isEmpty()) {
            // If the first client alone reaches atrasoMaximo, a cut could come from the per-client
            // cap; the loop must end by a cut before that, so the cut comes from the total cap.
            QVERIFY2(alPrimero < ConexionEnlace::atrasoMaximo, "no client was cut off before one reached its own cap");
            QVERIFY(fuente.fija(tema, item, texto));
            alPrimero += texto.size();
            // The total queued for all clients is checked against its cap after every change.
            QVERIFY(fuente.atrasoTotal() <= FuenteEnlace::atrasoTotalMaximo);
        }
        // Exactly one client is cut, and it is the first, which is furthest behind; the other
        // seven stay connected and linked.
        QCOMPARE(olvidados.size(), 1);
        QVERIFY(colgado(atascados[0]));
        for (size_t i = 1; i < atascados.size(); ++i)
            QVERIFY(!colgado(atascados[i]));
        QCOMPARE(fuente.enlazados(tema, item), 7);
        for (int a : atascados)
            ::close(a);
    }

    void elementoDesconocidoSeRechaza()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto c = cliente(servicio, QStringLiteral("otro"));
        // For an unknown item the helper prints a refusal line and then "C" when the connection
        // closes.
        QVERIFY(c->linea().startsWith("R "));
        QCOMPARE(c->linea(), QByteArray("C"));
    }

    void sinFuenteNoHayEnlace()
    {
        FuenteEnlace fuente(carpeta, servicio);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto c = cliente(QStringLiteral("Vescora Orvane"));
        // No source is listening under that service name, so the helper reports an error instead
        // of a link.
        QVERIFY(c->linea().startsWith("ERROR "));
    }

    // The source's user check refuses a peer whose id is not ours.
    void parDeOtroUsuarioRechazado_data()
    {
        QTest::addColumn<bool>("conocido");
        QTest::addRow("other user") << true;
        QTest::addRow("unknown user") << false;
    }
    void parDeOtroUsuarioRechazado()
    {
        QFETCH(bool, conocido);
        // Stands in for reading the peer's credentials: it gives either another uid or no uid at
        // all, and both must be refused.
        const auto lector = [conocido](qintptr) {
            return conocido ? std::optional<uid_t>(CredencialPar::uidPropio() + 1) : std::nullopt;
        };
        FuenteEnlace fuente(carpeta, servicio, lector);
        fuente.publica(tema, item, QStringLiteral("secreto"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy rechazos(&fuente, &FuenteEnlace::parRechazado);
        auto c = cliente();
        QCOMPARE(c->linea(), QByteArray("C")); // closed without a value
        QCOMPARE(rechazos.size(), 1);
        QCOMPARE(fuente.clientes(), 0);
    }

    // With the right to change user, a real peer of another user is refused.
    void parRealDeOtroUsuario()
    {
        if (::geteuid() != 0)
            QSKIP("only root can connect as another user here");
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("secreto"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy rechazos(&fuente, &FuenteEnlace::parRechazado);
        ProcesoAyudante otro(QStringLiteral(AYUDANTE), {QStringLiteral("otrouid"), carpeta, servicio,
                                                        QStringLiteral("65534")});
        const QByteArray primera = otro.linea();
        if (primera == "SINPERMISO")
            SALTA_O_FALLA(QStringLiteral("this machine lets not even root change user"));
        QCOMPARE(primera, QByteArray("UID 65534"));
        QCOMPARE(otro.linea(), QByteArray("C"));
        QCOMPARE(rechazos.size(), 1);
    }

    void realUidDelParEsElPropio()
    {
        // With the default credential reader, a peer running as this same user is accepted.
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy aceptados(&fuente, &FuenteEnlace::clienteAceptado);
        auto c = clienteEnlazado(fuente);
        QCOMPARE(aceptados.size(), 1);
    }

    // The client does not trust a source held by someone else.
    void clienteRechazaFuenteAjena()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        // The client's credential reader claims the source runs as another uid, so enlaza must
        // fail and leave the client unlinked.
        ClienteEnlace cliente(carpeta, [](qintptr) { return std::optional<uid_t>(CredencialPar::uidPropio() + 1); });
        QVERIFY(!cliente.enlaza(servicio, tema, item, error));
        QVERIFY(!cliente.enlazado());
    }

    void segundaFuenteDelMismoNombreRechazada()
    {
        FuenteEnlace primera(carpeta, servicio);
        QString error;
        QVERIFY2(primera.abre(error), qPrintable(error));
        FuenteEnlace segunda(carpeta, servicio);
        // A second source is refused while the first holds the service's socket; a source with a
        // different service name uses a different socket and opens.
        QVERIFY(!segunda.abre(error));
        FuenteEnlace otraEdicion(carpeta, QStringLiteral("Vescora Orvane"));
        QVERIFY2(otraEdicion.abre(error), qPrintable(error));
    }

    // A source that crashed leaves its socket file; the next one takes over.
    void fuenteQueMuereDejaPasoYAvisa()
    {
        // The helper runs as an external source and prints LISTO once it is listening.
        auto fuenteExterna = std::make_unique<ProcesoAyudante>(
            QStringLiteral(AYUDANTE), QStringList {QStringLiteral("fuente"), carpeta, servicio});
        QCOMPARE(fuenteExterna->linea(), QByteArray("LISTO"));
        ClienteEnlace cliente(carpeta);
        QSignalSpy datos(&cliente, &ClienteEnlace::dato);
        QSignalSpy cerrado(&cliente, &ClienteEnlace::cerrado);
        QString error;
        QVERIFY2(cliente.enlaza(servicio, tema, item, error), qPrintable(error));
        QVERIFY(datos.wait(30000));
        // "F " sets the helper source's value, which reaches the client; the client's poke arrives
        // at the helper and is printed as a "K " line.
        fuenteExterna->envia("F " + ProcesoAyudante::codifica(QStringLiteral("Lampex·$·01h")));
        QVERIFY(datos.wait(30000));
        QCOMPARE(datos.last()[0].toString(), QStringLiteral("Lampex·$·01h"));
        QVERIFY(cliente.pokea(QStringLiteral("0")));
        QCOMPARE(fuenteExterna->linea(), "K " + ProcesoAyudante::codifica(QStringLiteral("0")));

        // Aborting the helper leaves its socket file behind; the client sees the connection close,
        // is no longer linked and can no longer poke.
        fuenteExterna->envia("X");
        QVERIFY(cerrado.wait(30000));
        fuenteExterna->proceso().waitForFinished(30000);
        QVERIFY(!cliente.enlazado());
        QVERIFY(!cliente.pokea(QStringLiteral("1")));

        // A new source in the same folder must open even though the dead source's socket file is
        // still there.
        FuenteEnlace nueva(carpeta, servicio);
        QVERIFY2(nueva.abre(error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstEnlace)
#include "tst_enlace.moc"
