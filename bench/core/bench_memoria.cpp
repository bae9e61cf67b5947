// Memory-image reads and writes per second through a real SQLite file, the
// way the machine core reaches them (address and value as hex text).
#include "BancoMemoria.h"
#include "DialogosSimulados.h"
#include "Generico.h"
#include "PantallaModelo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
    BancoMemoria::creaEnBlanco(ruta);

    DialogosSimulados dialogos;
    Generico g(dialogos);
    PantallaModelo pantalla;
    g.pantalla = &pantalla;
    g.baseDatosMemoria = std::make_unique<BancoMemoria>(ruta);

    const int escrituras = 100000;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < escrituras; ++i) {
        // Every write changes the cell, so each one reaches the file.
        const quint32 d = (quint32(i) * 7919u) & 0x7FFF;
        g.escribeMemoria(Generico::hex(d, 4), Generico::hex(quint32(i + 1 + (i >> 8)) & 0xFF, 2));
    }
    const double tEscritura = reloj.nsecsElapsed() / 1e9;

    const int lecturas = 5000000;
    reloj.restart();
    quint64 suma = 0;
    for (int i = 0; i < lecturas; ++i)
        suma += quint64(g.leeMemoria(Generico::hex(quint32(i) & 0xFFFF, 4)).at(1).unicode());
    const double tLectura = reloj.nsecsElapsed() / 1e9;

    const int pantallas = 20000;
    reloj.restart();
    for (int i = 0; i < pantallas; ++i)
        g.escribeMemoria(QStringLiteral("FFE2"), Generico::hex(quint32(0x41 + i % 26), 2));
    const double tPantalla = reloj.nsecsElapsed() / 1e9;

    std::printf("memory image: %s\n", qPrintable(ruta));
    std::printf("writes (escribeMemoria):        %10.0f per second\n", escrituras / tEscritura);
    std::printf("reads (leeMemoria):             %10.0f per second\n", lecturas / tLectura);
    std::printf("screen writes (with redraw):    %10.0f per second\n", pantallas / tPantalla);
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(suma));
    return 0;
}
