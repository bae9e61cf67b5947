// Another copy of the program saving onto a file: a text save ("texto
// DESTINO"), as the editor's "Guardar como" makes it, or a copy of a memory
// image of its own ("imagen DESTINO"), as "Guardar imagen" makes it. It
// prints "saved", or "refused: " and the message.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/EscrituraArchivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString como = QString::fromUtf8(argv[1]);
    const QString destino = QFile::decodeName(argv[2]);
    QString error;
    if (como == QStringLiteral("texto")) {
        if (!EscrituraArchivo::escribe(destino, "texto de otra copia\r\n", error)) {
            std::printf("refused: %s\n", error.toUtf8().constData());
            return 3;
        }
    } else {
        QTemporaryDir carpeta;
        const QString propia = carpeta.filePath(QStringLiteral("memoria.mdb"));
        try {
            BancoMemoria::creaEnBlanco(propia);
            BancoMemoria imagen(propia);
            imagen.escribe(0x0000, 0xEE);
            imagen.copiaA(destino);
        } catch (const ErrorMemoria& e) {
            std::printf("refused: %s\n", e.mensaje().toUtf8().constData());
            return 3;
        }
    }
    std::printf("saved\n");
    return 0;
}
