// Saves and the memory image on a real FAT filesystem, a student's USB
// stick, mounted through FUSE: no unnamed files, no permissions, no owners,
// no extended attributes, no hard links and no renames that keep a name.
#include "core/BancoMemoria.h"
#include "platform/EscrituraArchivo.h"
#include "tests/core/MensajeDe.h"
#include "tests/platform/LlamadaDetenida.h"
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/MontajeFat.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/syscall.h>

class TstGuardadoFat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A program saved new, saved again over itself, and a new file refused
    // where the name is taken.
    void guardados()
    {
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        const QString ruta = QDir(fat.ruta()).filePath(QStringLiteral("prueba.ass"));
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(ruta, "primera\r\n", error, EscrituraArchivo::Modo::Nuevo),
                 qPrintable(error));
        QVERIFY2(EscrituraArchivo::escribe(ruta, "segunda\r\n", error), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("segunda\r\n"));
        QVERIFY(!EscrituraArchivo::escribe(ruta, "tercera\r\n", error, EscrituraArchivo::Modo::Nuevo));
        QVERIFY2(error.endsWith(QStringLiteral(": El fichero ya existe")), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("segunda\r\n"));
        QCOMPARE(listaDe(fat.ruta()), QStringLiteral("prueba.ass"));
    }

    // What a save killed on the stick left goes with the next save.
    void guardadoMatado()
    {
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        const QString ruta = QDir(fat.ruta()).filePath(QStringLiteral("prueba.ass"));
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(ruta, "vieja", error), qPrintable(error));
        {
            LlamadaDetenida guardado(
                [&] {
                    QString e;
                    EscrituraArchivo::escribe(ruta, QByteArray(1024 * 1024, 'x'), e);
                },
                {SYS_fsync});
            EXIGE_DETENCION(guardado);
            QVERIFY(guardado.mata());
        }
        QCOMPARE(bytesDe(ruta), QByteArray("vieja"));
        QVERIFY2(archivosDe(fat.ruta()).size() == 2, qPrintable(listaDe(fat.ruta()))); // the killed save's file
        QVERIFY2(EscrituraArchivo::escribe(ruta, "nueva", error), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("nueva"));
        QCOMPARE(listaDe(fat.ruta()), QStringLiteral("prueba.ass"));
    }

    // The working image made where its name is free, used, copied over
    // another image and opened again.
    void imagenes()
    {
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        const QString imagen = QDir(fat.ruta()).filePath(QStringLiteral("memoria.mdb"));
        const QString copia = QDir(fat.ruta()).filePath(QStringLiteral("copia.mdb"));
        QString mensaje = mensajeDe([&] {
            QVERIFY(BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta));
            QVERIFY(!BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta));
            BancoMemoria::creaEnBlanco(copia);
        });
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        mensaje = mensajeDe([&] {
            BancoMemoria abierta(imagen);
            abierta.escribe(0x1000, 0x5A);
            abierta.copiaA(copia);
            abierta.escribe(0x1001, 0xA5);
        });
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        // Opened again as the start-up opens the working image: the stick
        // keeps no modes to narrow, and the image opens all the same.
        mensaje = mensajeDe([&] {
            BancoMemoria abierta(imagen, BancoMemoria::Acceso::Privado);
            QCOMPARE(abierta.lee(0x1000), quint8(0x5A));
            QCOMPARE(abierta.lee(0x1001), quint8(0xA5));
            BancoMemoria copiada(copia);
            QCOMPARE(copiada.lee(0x1000), quint8(0x5A));
            QCOMPARE(copiada.lee(0x1001), quint8(0));
        });
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        // Closed, an image keeps no log beside it here either.
        QCOMPARE(listaDe(fat.ruta()), QStringLiteral("copia.mdb/memoria.mdb"));
    }

    // An image open on the stick takes stores well past the checkpoints of
    // its log, each of which truncates the file to the size it has (which
    // fusefat refuses when it is asked), and keeps them all.
    void muchosAlmacenamientos()
    {
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        const QString imagen = QDir(fat.ruta()).filePath(QStringLiteral("memoria.mdb"));
        constexpr int almacenados = 3000;
        QString mensaje = mensajeDe([&] {
            BancoMemoria::creaEnBlanco(imagen);
            BancoMemoria abierta(imagen);
            for (int d = 0; d < almacenados; ++d)
                abierta.escribe(quint16(0x4000 + d), quint8(d * 7 + 1));
        });
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(listaDe(fat.ruta()), QStringLiteral("memoria.mdb"));
        int perdidos = 0;
        mensaje = mensajeDe([&] {
            const BancoMemoria tras(imagen);
            for (int d = 0; d < almacenados; ++d)
                perdidos += tras.lee(quint16(0x4000 + d)) != quint8(d * 7 + 1);
        });
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(perdidos, 0);
    }
};

QTEST_GUILESS_MAIN(TstGuardadoFat)
#include "tst_guardado_fat.moc"
