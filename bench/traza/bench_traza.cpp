// Instructions per second of the executor without step hooks, with the
// next-instruction panel alone, and with the execution trace on (the tree,
// the grid and the panel, then with the register nodes too), and the heap
// the trace keeps per traced instruction. The program is a loop with a call, pushes
// and pops, arithmetic, a compare and stores, held in a real SQLite image.
//
// Usage: bench_traza [instructions]   (default 1000000)
#include "BancoMemoria.h"
#include "DialogosSimulados.h"
#include "Ejecutor.h"
#include "ElementoEnlace.h"
#include "EstadoMaquina.h"
#include "Generico.h"
#include "ModeloGridTraza.h"
#include "ModeloTraza.h"
#include "PantallaModelo.h"
#include "TrazaEjecucion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <initializer_list>
#include <malloc.h>

namespace {

void carga(Generico& g, quint16 desde, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        g.baseDatosMemoria->escribe(desde++, quint8(b));
}

void cargaPrograma(Generico& g)
{
    carga(g, 0x0100, {0x65, 0x00, 0x20, // MVI 2000h, SP
                      0x64, 0x10,       // MVI 10h, A
                      0x60, 0x01,       // MVI 01h, B
                      0x62, 0x30,       // MVI 30h, D
                      0x63, 0x00});     // MVI 00h, E
    carga(g, 0x010B, {0x61, 0x00});     // outer: MVI 00h, C
    carga(g, 0x010D, {0x7A, 0x1F, 0x02, // inner: CALL [0220h]
                      0x2D,             // INR C
                      0x72, 0x17, 0x01, // JZ [0118h]
                      0xFF,             // NOP
                      0x74, 0x0C, 0x01}); // JMP [010Dh]
    carga(g, 0x0118, {0x4B,             // INR A
                      0x2F,             // INR E
                      0x74, 0x0A, 0x01}); // JMP [010Bh]
    carga(g, 0x0220, {0x55,             // PUSH A
                      0x30,             // ADD B
                      0x35, 0x05,       // ADI 05h
                      0x1C,             // CMP B
                      0x90,             // STAX
                      0x5A,             // POP A
                      0x7B});           // RET
}

size_t heapEnUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

enum class Traza { Ninguna, SoloPanel, Ambas, AmbasConEstados };

void mide(const QString& ruta, Traza modo, int instrucciones)
{
    DialogosSimulados dialogos;
    Generico g(dialogos);
    PantallaModelo pantalla;
    g.pantalla = &pantalla;
    g.baseDatosMemoria = std::make_unique<BancoMemoria>(ruta);
    g.baseDatosMemoria->borraTodo();
    EstadoMaquina estado;
    ElementoEnlace inOut;
    TrazaEjecucion traza(g, estado);
    traza.grid().restauraGrid(ModeloGridTraza::registrosPorDefecto());
    traza.traza().setEstados(modo == Traza::AmbasConEstados);
    traza.traza().setDeshabilitado(modo == Traza::SoloPanel);
    traza.grid().setTrazaSeria(modo == Traza::SoloPanel);
    Ejecutor ejecutor(estado, g, inOut, modo == Traza::Ninguna ? nullptr : &traza);
    cargaPrograma(g);
    estado.reinicia(QStringLiteral("0100"));

    const size_t antes = heapEnUso();
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < instrucciones; ++i)
        if (!ejecutor.ejecutaInstruccion()) {
            std::printf("step %d failed: %s\n", i, qPrintable(dialogos.textos().join(u' ')));
            return;
        }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    const double bytes = double(heapEnUso()) - double(antes);

    const char* nombre = modo == Traza::Ninguna     ? "no hooks           "
                         : modo == Traza::SoloPanel ? "next-instr. panel  "
                         : modo == Traza::Ambas     ? "tree + grid        "
                                                    : "tree + grid + regs ";
    std::printf("%s %10.0f instructions per second", nombre, instrucciones / segundos);
    if (modo == Traza::Ambas || modo == Traza::AmbasConEstados)
        std::printf("   %6.1f bytes per traced instruction  (%lld nodes, %lld grid rows)", bytes / instrucciones,
                    static_cast<long long>(traza.traza().numeroNodos()),
                    static_cast<long long>(traza.grid().filas() - 1));
    std::printf("\n");

    if (modo == Traza::Ambas || modo == Traza::AmbasConEstados) {
        reloj.restart();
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
