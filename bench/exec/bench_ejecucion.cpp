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
#include "bench/exec/MaquinaBucle.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Resultado {
    double porSegundo;
    QString resumen;
};

/// Runs the loop; with cambiaA, A is incremented in every inner round.
Resultado mide(const QString& ruta, bool cambiaA, int instrucciones)
{
    MaquinaBucle m(ruta);
    Ejecutor& ejecutor = m.maquina.ejecutor;
    m.cargaBucle(cambiaA);

    const double segundos = m.ejecuta(ejecutor, instrucciones).segundos;
    const EstadoMaquina& estado = m.estado;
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
