// Memory-image reads and writes per second through a real SQLite file: as
// bytes, the way the executor reaches them, and as hex text, the way a
// person's typed address and value arrive. Screen writes redraw both rows.
#include "core/BancoMemoria.h"
#include "platform/Hex.h"
#include "core/Maquina.h"
#include "core/PantallaModelo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
    // The image file must exist before it is opened; the temporary directory deletes it when main
    // returns.
    BancoMemoria::creaEnBlanco(ruta);

    Maquina maquina;
    PantallaModelo pantalla;
    // The screen is attached before any writes, so its redraw count printed at the end covers
    // every write in this run.
    maquina.fijaPantalla(&pantalla);
    maquina.baseDatosMemoria.abre(ruta);

    // Every write changes the cell, so each one reaches the file.
    auto direccion = [](int i) { return quint16((quint32(i) * 7919u) & 0x7FFF); };
    // Addresses are masked to 0x7FFF; for example, i = 1 gives address 7919 and value 2. Pass 1
    // adds one to each value, so repeated addresses get new bytes.
    auto valor = [](int i, int vuelta) { return quint8(i + 1 + (i >> 8) + vuelta); };

    const int escrituras = 100000;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < escrituras; ++i)
        maquina.escribeMemoria(direccion(i), valor(i, 0));
    const double tBytes = reloj.nsecsElapsed() / 1e9;

    reloj.restart();
    for (int i = 0; i < escrituras; ++i)
        maquina.escribeMemoria(Hex::texto(direccion(i), 4), Hex::texto(valor(i, 1), 2));
    const double tTexto = reloj.nsecsElapsed() / 1e9;

    const int lecturas = 5000000;
    reloj.restart();
    // Every read is added into this sum and it is printed at the end, so the reads cannot be
    // dropped as unused.
    quint64 suma = 0;
    for (int i = 0; i < lecturas; ++i)
        suma += maquina.baseDatosMemoria.lee(quint16(i));
    const double tLecturaBytes = reloj.nsecsElapsed() / 1e9;

    reloj.restart();
    for (int i = 0; i < lecturas; ++i)
        suma += quint64(maquina.leeMemoria(Hex::texto(quint32(i) & 0xFFFF, 4)).at(1).unicode());
    const double tLecturaTexto = reloj.nsecsElapsed() / 1e9;

    const int pantallas = 20000;
    reloj.restart();
    for (int i = 0; i < pantallas; ++i)
        maquina.escribeMemoria(quint16(0xFFE2), quint8(0x41 + i % 26));
    const double tPantalla = reloj.nsecsElapsed() / 1e9;

    std::printf("memory image: %s\n", qPrintable(ruta));
    std::printf("writes (bytes):                 %10.0f per second\n", escrituras / tBytes);
    std::printf("writes (escribeMemoria, text):  %10.0f per second\n", escrituras / tTexto);
    std::printf("reads (bytes):                  %10.0f per second\n", lecturas / tLecturaBytes);
    std::printf("reads (leeMemoria, text):       %10.0f per second\n", lecturas / tLecturaTexto);
    std::printf("screen writes (with redraw):    %10.0f per second\n", pantallas / tPantalla);
    std::printf("(checksum %llu, %d redraws)\n", static_cast<unsigned long long>(suma), pantalla.redibujados());
    return 0;
}
