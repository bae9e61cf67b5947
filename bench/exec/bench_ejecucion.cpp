// Instructions per second of the executor on loop programs held in a real
// SQLite memory image, with every readout written as on the front panel.
//
// Two loops run the same kind of code (a call, pushes and pops, arithmetic,
// a compare, stores through the stack and STAX):
//  - "repeating stores": inside the inner loop every store writes the value
//    the cell already holds, which the image skips; only the outer loop
//    changes memory (two cells every 256 inner rounds);
//  - "changing stores": A changes every round, so the push and the STAX
//    change two cells every 12 instructions, each going to the file.
#include "BancoMemoria.h"
#include "DialogosSimulados.h"
#include "Ejecutor.h"
#include "ElementoEnlace.h"
#include "EstadoMaquina.h"
#include "Generico.h"
#include "PantallaModelo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <initializer_list>

namespace {

void carga(Generico& g, quint16 desde, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        g.baseDatosMemoria->escribe(desde++, quint8(b));
}

/// Places one of the two loops. With cambiaA, A is incremented in every
/// inner round.
void cargaPrograma(Generico& g, bool cambiaA)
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
                      cambiaA ? 0x4B : 0xFF, // INR A, or NOP
                      0x74, 0x0C, 0x01, // JMP [010Dh]
                      0xFF});           // (not reached)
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

struct Resultado {
    double porSegundo;
    QString resumen;
};

Resultado mide(const QString& ruta, bool cambiaA, int instrucciones)
{
    DialogosSimulados dialogos;
    Generico g(dialogos);
    PantallaModelo pantalla;
    g.pantalla = &pantalla;
    g.baseDatosMemoria = std::make_unique<BancoMemoria>(ruta);
    g.baseDatosMemoria->borraTodo();
    EstadoMaquina estado;
    ElementoEnlace inOut;
    Ejecutor ejecutor(estado, g, inOut);
    cargaPrograma(g, cambiaA);
    estado.reinicia(QStringLiteral("0100"));

    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < instrucciones; ++i)
        if (!ejecutor.ejecutaInstruccion()) {
            std::printf("step %d failed: %s\n", i, qPrintable(dialogos.textos().join(u' ')));
            break;
        }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    const QString resumen = QStringLiteral("PC %1  A %2  C %3  E %4  SP %5%6  I_ALU %7  FZ %8")
                                .arg(estado.get_I_PC(), estado.get_I_A(), estado.get_I_C(), estado.get_I_E(),
                                     estado.get_I_SPH(), estado.get_I_SPL(), estado.get_I_ALU(), estado.get_I_FZ());
    return {instrucciones / segundos, resumen};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
    BancoMemoria::creaEnBlanco(ruta);

    const int largas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000000;
    const Resultado repetidas = mide(ruta, false, largas);
    std::printf("repeating stores: %10.0f instructions per second   (%s)\n", repetidas.porSegundo,
                qPrintable(repetidas.resumen));
    const Resultado cambiantes = mide(ruta, true, largas / 20);
    std::printf("changing stores:  %10.0f instructions per second   (%s)\n", cambiantes.porSegundo,
                qPrintable(cambiantes.resumen));
    return 0;
}
