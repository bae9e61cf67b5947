// Link benchmark: frames per second from the source to one and to four
// clients (each a separate process), and the round-trip time of a poke
// (a read request out, the client's answer back).
//
//   bench_enlace            runs the measurements and prints the figures
//   bench_enlace cliente    (internal) the client process
#include "platform/CarpetaPrivada.h"
#include "platform/ClienteEnlace.h"
#include "platform/FuenteEnlace.h"
#include "platform/MarcasEnlace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The link's name parts: this one executable runs both the source and its clients, so every
// process joins the same topic, item and service.
const QString tema = QStringLiteral("Form1");
const QString item = QStringLiteral("inOut");
const QString servicio = QStringLiteral("Vescora");
// Text the source sets after a burst; each client replies with "N" and its count, and rafaga
// counts those replies.
const QString finRafaga = QStringLiteral("FIN");

/// The client: counts frames; answers each read request with "0" and the
/// end of a burst with the count received.
int cliente(const QString& carpeta)
{
    ClienteEnlace enlace(carpeta);
    qint64 recibidos = 0;
    // Every value counts, the end marker included, so the reported count is the burst's frames
    // plus one.
    QObject::connect(&enlace, &ClienteEnlace::dato, [&](const QString& texto) {
        ++recibidos;
        // The "0" answer is what idaYVuelta waits for.
        if (texto.endsWith(MarcasEnlace::marcaLectura()))
            enlace.pokea(QStringLiteral("0"));
        else if (texto == finRafaga) {
            enlace.pokea(QStringLiteral("N%1").arg(recibidos));
            // Reset so the next burst counts from zero.
            recibidos = 0;
        }
    });
    // When the link closes, the client's event loop ends with status 0.
    QObject::connect(&enlace, &ClienteEnlace::cerrado, [] { QCoreApplication::exit(0); });
    QString error;
    if (!enlace.enlaza(servicio, tema, item, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    return QCoreApplication::exec();
}

/// Runs the event loop until `hecho` holds.
template <typename F>
void esperaA(F hecho)
{
    // Blocks for events and checks the condition again after each batch; there is no timeout.
    while (!hecho())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Frames per second of one burst, timed until every client has replied to the end marker, so the
// slowest client sets the figure.
double rafaga(FuenteEnlace& fuente, int numClientes, int tramas)
{
    int terminados = 0;
    const auto conexion = QObject::connect(&fuente, &FuenteEnlace::pokeado,
                                           [&](const QString&, const QString&, const QString& t) {
                                               if (t.startsWith(u'N'))
                                                   ++terminados;
                                           });
    const QString escritura = QStringLiteral("Lampex") + MarcasEnlace::marcaEscritura() + QStringLiteral("%1h");
    QElapsedTimer reloj;
    reloj.start();
    // As a run does: frames in small groups, with the event loop between.
    for (int i = 0; i < tramas; ++i) {
        // Odd frames are empty and even frames carry a write of the low byte in two hex digits: i
        // = 10 gives "0a" and then "h".
        fuente.fija(tema, item, i % 2 ? QString() : escritura.arg(i & 0xFF, 2, 16, QChar(u'0')));
        // Runs the loop once every 256 frames, after frames 255, 511 and so on.
        if (i % 256 == 255)
            QCoreApplication::processEvents();
    }
    fuente.fija(tema, item, finRafaga);
    esperaA([&] { return terminados == numClientes; });
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    // Disconnecting keeps later bursts from counting replies to this one.
    QObject::disconnect(conexion);
    return tramas / segundos;
}

// Times each read request from setting the marker until the client's "0" comes back, then prints
// the spread.
void idaYVuelta(FuenteEnlace& fuente, int veces)
{
    std::vector<double> micros;
    micros.reserve(size_t(veces));
    bool respondido = false;
    const auto conexion = QObject::connect(&fuente, &FuenteEnlace::pokeado,
                                           [&](const QString&, const QString&, const QString& t) {
                                               if (t == QLatin1String("0"))
                                                   respondido = true;
                                           });
    const QString lectura = QStringLiteral("Lampex") + MarcasEnlace::marcaLectura();
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        respondido = false;
        reloj.start();
        fuente.fija(tema, item, lectura);
        fuente.fija(tema, item, QString());
        esperaA([&] { return respondido; });
        micros.push_back(double(reloj.nsecsElapsed()) / 1e3);
    }
    QObject::disconnect(conexion);
    std::sort(micros.begin(), micros.end());
    // With 5000 sorted samples, the median is index 2500 and the 99th percentile is index 4950.
    std::printf("poke round trip (%d requests): median %.1f us, 99th percentile %.1f us, best %.1f us\n", veces,
                micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.front());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The client instance, launched by this same program with the shared folder as its second
    // argument.
    if (argc == 3 && QByteArray(argv[1]) == "cliente")
        return cliente(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir raiz;
    // A folder in the temporary directory, shared by the source and every client.
    const QString carpeta = raiz.filePath(QStringLiteral("v"));
    FuenteEnlace fuente(carpeta, servicio);
    fuente.publica(tema, item);
    QString error;
    if (!fuente.abre(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    const int tramas = 200000;
    std::vector<std::unique_ptr<QProcess>> clientes;
    for (int n : {1, 4}) {
        // Clients are only added: the four-client round keeps the first client and starts three
        // more.
        while (int(clientes.size()) < n) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("cliente"), carpeta});
            clientes.push_back(std::move(p));
        }
        // Waits with no limit until n clients are linked.
        esperaA([&] { return fuente.enlazados(tema, item) == n; });
        // A short burst that is not counted, so start-up costs stay out of the figures.
        rafaga(fuente, n, 2000); // warm-up
        double mejor = 0;
        for (int r = 0; r < 3; ++r)
            mejor = std::max(mejor, rafaga(fuente, n, tramas));
        std::printf("source to %d client%s: %.0f frames/s (best of 3 bursts of %d)\n", n, n > 1 ? "s" : "", mejor,
                    tramas);
        // The round trip is measured only with one client linked.
        if (n == 1)
            idaYVuelta(fuente, 5000);
    }
    for (auto& p : clientes) {
        p->terminate();
        p->waitForFinished();
    }
    return 0;
}
