// A visible run: the main window shown, a 100,000-instruction loop run at
// delay 0 with the trace tree and the trace grid both on. Prints the
// instructions per second and how much the process memory grew.
//
// Run it on a display (under Xvfb: xvfb-run -s "-screen 0 1280x1024x16").
// Arguments: the number of instructions (100000), then "grid" to show the
// trace grid's tab during the run instead of the datapath, or "arbol" to
// unfold the trace viewer so that the trace tree is on the screen. With
// "escribe" the loop also stores A into memory (0010h) on every turn; with
// "memoria" or "fraccion" it does so with the memory window (page 0) or the
// memory fragment viewer (from 0000h) open beside the main window.
#include "platform/DialogosSimulados.h"
#include "controls/Foldbox/Foldbox.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/Memoria.h"
#include "core/ModeloGridTraza.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/SelectorFicheros.h"
#include "panel/VentanaPrincipal.h"
#include "panel/memoTmp.h"

#include <QApplication>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

/// Resident memory of the process in kilobytes.
long memoriaResidente()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

class SinFicheros : public SelectorFicheros
{
public:
    std::optional<QString> abre(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> guarda(QWidget*, const QString&, const QString&) override { return std::nullopt; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const long instrucciones = argc > 1 ? std::atol(argv[1]) : 100000;

    QTemporaryDir dir;
    DialogosSimulados dialogos;
    Generico generico;
    Maquina maquina;
    SinFicheros selector;
    VentanaPrincipal ventana(generico, dialogos, maquina, selector);
    if (!ventana.carga(dir.path()))
        return 1;
    ventana.show();
    if (argc > 2 && QByteArray(argv[2]) == "grid")
        ventana.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    if (argc > 2 && QByteArray(argv[2]) == "arbol") {
        Foldbox* visor = ventana.findChild<Foldbox*>(QStringLiteral("Foldbox1"));
        Q_EMIT visor->botonTitulo()->Click();
        while (visor->animando())
            visor->tick();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();

    const QByteArray modo = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool escribe = modo == "escribe" || modo == "memoria" || modo == "fraccion";
    if (escribe) {
        // 0000: INR A / 0001: STA 0010h / 0004: JMP [0000h], for ever.
        const quint8 programa[] = {0x4B, 0x71, 0x10, 0x00, 0x74, 0xFF, 0xFF};
        for (int i = 0; i < 7; ++i)
            maquina.escribeMemoria(quint16(i), programa[i]);
    } else {
        // 0000: INR A / 0001: JMP [0000h], for ever.
        const quint8 programa[] = {0x4B, 0x74, 0xFF, 0xFF};
        for (int i = 0; i < 4; ++i)
            maquina.escribeMemoria(quint16(i), programa[i]);
    }
    ventana.RESET();

    // The memory window is modal for the user; here it stays open beside
    // the run to measure what it costs.
    SinFicheros selectorImagenes;
    std::unique_ptr<Memoria> memoria;
    std::unique_ptr<memoTmp> fraccion;
    if (modo == "memoria") {
        memoria = std::make_unique<Memoria>(generico, dialogos, maquina, selectorImagenes, &ventana);
        memoria->show();
        // The first page, then another chosen with its page item.
        QElapsedTimer pagina;
        pagina.start();
        memoria->actualizarGrid();
        memoria->grid()->viewport()->repaint();
        const double primera = pagina.nsecsElapsed() / 1e6;
        pagina.restart();
        memoria->seleccionaPagina(1);
        memoria->grid()->viewport()->repaint();
        std::printf("memory window page shown in %.1f ms, another page in %.1f ms (goal < 50)\n", primera,
                    pagina.nsecsElapsed() / 1e6);
    } else if (modo == "fraccion") {
        fraccion = std::make_unique<memoTmp>(dialogos, maquina, true, &ventana);
        dialogos.respondeEntrada(QStringLiteral("0000"));
        if (!fraccion->carga())
            return 1;
        fraccion->show();
    }
    QCoreApplication::processEvents();

    long ejecutadas = 0;
    QObject::connect(&ventana.trazaEjecucion().grid(), &QAbstractItemModel::rowsInserted, &ventana, [&] {
        if (++ejecutadas == instrucciones)
            ventana.mandos().pideDetener();
    });

    const long antes = memoriaResidente();
    QElapsedTimer reloj;
    reloj.start();
    ventana.ejecutar();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    const long despues = memoriaResidente();

    const double porSegundo = ejecutadas / segundos;
    const double kbPorInstruccion = double(despues - antes) / double(ejecutadas);
    std::printf("instructions: %ld in %.2f s\n", ejecutadas, segundos);
    std::printf("instructions per second: %.0f (goal >= 150000)\n", porSegundo);
    std::printf("memory growth: %ld KB, %.3f KB per traced instruction (goal < 1)\n", despues - antes,
                kbPorInstruccion);
    std::printf("trace grid rows: %lld\n", static_cast<long long>(ventana.trazaEjecucion().grid().rowCount()));
    return 0;
}
