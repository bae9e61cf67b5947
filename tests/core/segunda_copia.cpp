// A second copy of the program reaching for a memory image another copy has
// open: it opens the image at the path it is given and, should that work
// (it must not), stores bytes 2000h to 20FFh as a session would and ends.
// It prints "refused: " and the message, or "opened".
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    try {
        BancoMemoria imagen(QFile::decodeName(argv[1]));
        for (int d = 0; d < 256; ++d)
            imagen.escribe(quint16(0x2000 + d), 0xEE);
    } catch (const ErrorMemoria& e) {
        std::printf("refused: %s\n", e.mensaje().toUtf8().constData());
        return 3;
    }
    std::printf("opened\n");
    return 0;
}
