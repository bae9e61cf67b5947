// Instructions per second of the executor without step hooks, with the
// next-instruction panel alone, and with the execution trace on (the tree,
// the grid and the panel, then with the register nodes too), and the heap
// the trace keeps per traced instruction. The program is a loop with a call, pushes
// and pops, arithmetic, a compare and stores, held in a real SQLite image.
//
// Usage: bench_traza [instructions]   (default 1000000)
#include "bench/exec/MaquinaBucle.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "core/TrazaEjecucion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

size_t heapEnUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

enum class Traza { Ninguna, SoloPanel, Ambas, AmbasConEstados };

void mide(const QString& ruta, Traza modo, int instrucciones)
{
    MaquinaBucle m(ruta);
    TrazaEjecucion traza(m.maquina);
    traza.grid().restauraGrid(ModeloGridTraza::registrosPorDefecto());
    traza.traza().setEstados(modo == Traza::AmbasConEstados);
    traza.traza().setDeshabilitado(modo == Traza::SoloPanel);
    traza.grid().setTrazaSeria(modo == Traza::SoloPanel);
    Ejecutor& ejecutor = m.maquina.ejecutor;
    ejecutor.fijaGanchos(modo == Traza::Ninguna ? nullptr : &traza);
    m.cargaBucle(false);

    const size_t antes = heapEnUso();
    const MaquinaBucle::Vuelta vuelta = m.ejecuta(ejecutor, instrucciones);
    if (!vuelta.completa)
        return;
    const double segundos = vuelta.segundos;
    const double bytes = double(heapEnUso()) - double(antes);

    const char* nombre = modo == Traza::Ninguna     ? "no hooks           "
                         : modo == Traza::SoloPanel ? "next-instr. panel  "
                         : modo == Traza::Ambas     ? "tree + grid        "
                                                    : "tree + grid + regs ";
    std::printf("%s %10.0f instructions per second", nombre, instrucciones / segundos);
    if (modo == Traza::Ambas || modo == Traza::AmbasConEstados)
        std::printf("   %6.1f bytes per traced instruction  (%lld nodes, %lld grid rows)", bytes / instrucciones,
                    static_cast<long long>(traza.traza().numeroNodos()),
                    static_cast<long long>(traza.grid().rowCount()));
    std::printf("\n");

    if (modo == Traza::Ambas || modo == Traza::AmbasConEstados) {
        QElapsedTimer reloj;
        reloj.start();
        traza.borraTraza();
        traza.grid().borraFilas();
        std::printf("                    clearing both: %.1f ms\n", reloj.nsecsElapsed() / 1e6);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
    BancoMemoria::creaEnBlanco(ruta);

    const int instrucciones = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    std::printf("%d instructions per run\n", instrucciones);
    mide(ruta, Traza::Ninguna, instrucciones);
    mide(ruta, Traza::SoloPanel, instrucciones);
    mide(ruta, Traza::Ambas, instrucciones);
    mide(ruta, Traza::AmbasConEstados, instrucciones);
    return 0;
}
