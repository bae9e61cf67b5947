// What a save costs: a small text file saved over and over, in an empty
// folder and in one that holds 100,000 other files, and the memory image
// made blank, copied and opened. Each figure is the mean per save, in wall
// time and in CPU time (user + system) of this process.
#include "core/BancoMemoria.h"
#include "platform/EscrituraArchivo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double cpu()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

/// Runs `trabajo` `veces` times and prints the mean wall and CPU time.
void mide(const char* que, int veces, const std::function<void(int)>& trabajo)
{
    QElapsedTimer reloj;
    const double cpu0 = cpu();
    reloj.start();
    for (int i = 0; i < veces; ++i)
        trabajo(i);
    const double pared = reloj.nsecsElapsed() / 1e6 / veces;
    const double uso = (cpu() - cpu0) * 1e3 / veces;
    std::printf("%-46s %8.3f ms wall  %8.3f ms CPU  (%d runs)\n", que, pared, uso, veces);
}

void guarda(const QString& ruta, const QByteArray& bytes)
{
    QString error;
    if (!EscrituraArchivo::escribe(ruta, bytes, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray programa(4096, 'x');

    QTemporaryDir vacia;
    const QString enVacia = vacia.filePath(QStringLiteral("programa.ass"));
    mide("text save, empty folder", 300, [&](int) { guarda(enVacia, programa); });

    QTemporaryDir llena;
    for (int i = 0; i < 100000; ++i) {
        const int fd = ::open(QFile::encodeName(llena.filePath(QStringLiteral("f%1.txt").arg(i))).constData(),
                              O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    const QString enLlena = llena.filePath(QStringLiteral("programa.ass"));
    mide("text save, folder of 100,000 files", 300, [&](int) { guarda(enLlena, programa); });

    const QString imagen = vacia.filePath(QStringLiteral("memoria.mdb"));
    mide("blank image made", 50, [&](int) { BancoMemoria::creaEnBlanco(imagen); });
    mide("image opened and closed", 50, [&](int) { BancoMemoria abierta(imagen); });
    {
        BancoMemoria abierta(imagen);
        for (int d = 0; d < 65536; d += 7)
            abierta.escribe(quint16(d), quint8(d));
        const QString copia = vacia.filePath(QStringLiteral("copia.mdb"));
        mide("image copied", 50, [&](int) { abierta.copiaA(copia); });
        const QString copiaLlena = llena.filePath(QStringLiteral("copia.mdb"));
        mide("image copied, folder of 100,000 files", 50, [&](int) { abierta.copiaA(copiaLlena); });
    }
    return 0;
}
