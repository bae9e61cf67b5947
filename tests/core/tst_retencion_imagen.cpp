// An open memory image is never replaced by a save, nor is its log: not by
// this copy's text saves or image copies, not by another copy's, under the
// image's name or another name of its file. And an image opened through a
// link is judged by the name of its file, which its logs bear.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/Descriptor.h"
#include "platform/ErrorSistema.h"
#include "platform/EscrituraArchivo.h"
#include "platform/NodoArchivo.h"
#include "platform/RetencionImagen.h"
#include "tests/core/MensajeDe.h"
#include "tests/core/SegundaCopia.h"
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/FallosInyectados.h"
#include "tests/platform/LlamadaDetenida.h"
#include "tests/platform/MontajeFat.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/// What another copy of the program said of its save onto `destino`.
QString guardadoDeOtraCopia(const QString& como, const QString& destino)
{
    QProcess copia;
    copia.start(QStringLiteral(GUARDADO_AJENO), {como, destino});
    if (!copia.waitForFinished(60000))
        return QStringLiteral("did not end: %1").arg(copia.errorString());
    return QString::fromUtf8(copia.readAllStandardOutput()).trimmed();
}

/// What this copy's own save onto `destino` said, as the other copy says it.
QString guardadoPropio(const QString& como, const QString& destino, const QString& carpeta)
{
    QString error;
    if (como == QStringLiteral("texto"))
        return EscrituraArchivo::escribe(destino, "texto de esta copia\r\n", error)
                   ? QStringLiteral("saved")
                   : QStringLiteral("refused: ") + error;
    const QString otra = carpeta + QStringLiteral("/otra.mdb");
    BancoMemoria::creaEnBlanco(otra);
    error = mensajeDe([&] {
        BancoMemoria imagen(otra);
        imagen.escribe(0x0000, 0xEE);
        imagen.copiaA(destino);
    });
    return error.isEmpty() ? QStringLiteral("saved") : QStringLiteral("refused: ") + error;
}

/// What a text save onto `destino` said: "saved", or "refused: " and its
/// message.
QString guardadoDeTexto(const QString& destino)
{
    QString error;
    return EscrituraArchivo::escribe(destino, "texto del alumno\r\n", error) ? QStringLiteral("saved")
                                                                            : QStringLiteral("refused: ") + error;
}

/// The reason a text save onto an open image, or onto its log, is refused.
QString motivoEnUso(const QString& imagen, bool diario)
{
    return diario ? QStringLiteral("es el diario de la imagen de memoria %1, que está en uso").arg(imagen)
                  : QStringLiteral("es una imagen de memoria en uso");
}

} // namespace

class TstRetencionImagen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guardadoSobreImagenAbierta_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("otraCopia");
        QTest::addColumn<QString>("nombre");
        for (const char* como : {"texto", "imagen"})
            for (const bool otraCopia : {false, true})
                for (const char* nombre : {"memoria.mdb", "enlace.mdb", "memoria.mdb-wal", "memoria.mdb-shm",
                                           "memoria.mdb-journal", "memoria.mdb-WAL"})
                    QTest::addRow("%s by %s onto %s", como, otraCopia ? "another copy" : "this copy", nombre)
                        << QString::fromLatin1(como) << otraCopia << QString::fromLatin1(nombre);
    }
    void guardadoSobreImagenAbierta()
    {
        QFETCH(QString, como);
        QFETCH(bool, otraCopia);
        QFETCH(QString, nombre);
        QTemporaryDir carpeta;
        QTemporaryDir otraCarpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const QString enlace = carpeta.filePath(QStringLiteral("enlace.mdb"));
        const QString destino = carpeta.filePath(nombre);
        BancoMemoria::creaEnBlanco(ruta);
        QCOMPARE(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(enlace).constData()), 0);
        auto abierta = std::make_unique<BancoMemoria>(ruta);
        abierta->escribe(0x1000, 0x11);
        {
            const auto antes = NodoArchivo::deRuta(destino);
            const QString dicho =
                otraCopia ? guardadoDeOtraCopia(como, destino) : guardadoPropio(como, destino, otraCarpeta.path());
            const bool esDiario = nombre.startsWith(QStringLiteral("memoria.mdb-"));
            const QString motivo = esDiario
                                       ? QStringLiteral("es el diario de la imagen de memoria %1, que está en uso").arg(ruta)
                                       : QStringLiteral("es una imagen de memoria en uso");
            QString esperado;
            if (como == QStringLiteral("texto"))
                esperado = QStringLiteral("No se puede escribir el archivo %1: %2").arg(destino, motivo);
            else if (esDiario)
                esperado = QStringLiteral("No se puede copiar la imagen de memoria a %1: %2").arg(destino, motivo);
            else
                esperado = QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(destino);
            QCOMPARE(dicho, QStringLiteral("refused: ") + esperado);
            // Nothing was put under the name.
            QCOMPARE(NodoArchivo::deRuta(destino), antes);
        }
        const QString fallo = segundaRechazadaYNadaPerdido(
            ruta, [&](quint16 direccion, quint8 valor) { abierta->escribe(direccion, valor); },
            [&] { abierta.reset(); });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        BancoMemoria tras(ruta);
        QCOMPARE(tras.lee(0x1000), quint8(0x11));
        QCOMPARE(tras.lee(0x0000), quint8(0));
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral("enlace.mdb"), QStringLiteral("memoria.mdb")}));
    }

    // A text save that found its name free puts its file there only while
    // the name is still free. An image made and opened there meanwhile, as
    // the start-up makes the working image, or the log such an image opens,
    // is never replaced: the save looks again and is refused. On every kind
    // of filesystem, however it places a file where no other stands.
    void nombreTomadoDuranteElGuardado_data()
    {
        QTest::addColumn<int>("sistema"); // -1: the temporary folder's own; -2: a FAT stick
        QTest::addColumn<bool>("diario");
        for (const bool diario : {false, true}) {
            const char* sobre = diario ? "onto its log" : "onto the image";
            QTest::addRow("%s, this filesystem", sobre) << -1 << diario;
            QTest::addRow("%s, no unnamed files", sobre) << int(SistemaArchivos::SinAnonimos) << diario;
            QTest::addRow("%s, nor renames that keep a name", sobre) << int(SistemaArchivos::SinNoSustituye) << diario;
            QTest::addRow("%s, nor hard links", sobre) << int(SistemaArchivos::SinEnlaces) << diario;
            QTest::addRow("%s, FAT", sobre) << int(SistemaArchivos::Fat) << diario;
            QTest::addRow("%s, a FAT stick", sobre) << -2 << diario;
        }
    }
    void nombreTomadoDuranteElGuardado()
    {
        QFETCH(int, sistema);
        QFETCH(bool, diario);
        QTemporaryDir local;
        std::unique_ptr<MontajeFat> fat;
        QString carpeta = local.path();
        if (sistema == -2) {
            fat = std::make_unique<MontajeFat>();
            EXIGE_MONTAJE(*fat);
            carpeta = fat->ruta();
        }
        const std::vector<FalloInyectado> fallos =
            sistema >= 0 ? fallosDe(SistemaArchivos(sistema)) : std::vector<FalloInyectado>{};
        const QString ruta = carpeta + QStringLiteral("/memoria.mdb");
        const QString destino = diario ? ruta + QStringLiteral("-wal") : ruta;
        QTemporaryDir otra;
        const QString respuesta = otra.filePath(QStringLiteral("respuesta.txt"));
        // The save stops at the flush of its new file, the name still free.
        LlamadaDetenida guardado(
            [&] {
                QFile f(respuesta);
                if (!f.open(QIODevice::WriteOnly) || f.write(guardadoDeTexto(destino).toUtf8()) < 0)
                    ::_exit(2);
            },
            {SYS_fsync, SYS_fdatasync}, 1, [&] { instalaFallosOSale(fallos); });
        EXIGE_DETENCION(guardado);
        QVERIFY(!QFileInfo::exists(destino));
        // Meanwhile the working image is made and opened under the name.
        QVERIFY(BancoMemoria::creaEnBlanco(ruta, BancoMemoria::Creacion::SiFalta));
        auto abierta = std::make_unique<BancoMemoria>(ruta);
        abierta->escribe(0x1000, 0x11);
        const auto imagen = NodoArchivo::deRuta(ruta);
        const auto suDiario = NodoArchivo::deRuta(destino);
        QVERIFY(suDiario);
        QCOMPARE(guardado.sigue(), 0);
        QCOMPARE(QString::fromUtf8(bytesDe(respuesta)),
                 QStringLiteral("refused: No se puede escribir el archivo %1: %2")
                     .arg(destino, motivoEnUso(ruta, diario)));
        QCOMPARE(NodoArchivo::deRuta(ruta), imagen);
        QCOMPARE(NodoArchivo::deRuta(destino), suDiario);
        const QString fallo = segundaRechazadaYNadaPerdido(
            ruta, [&](quint16 direccion, quint8 valor) { abierta->escribe(direccion, valor); },
            [&] { abierta.reset(); });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(BancoMemoria(ruta).lee(0x1000), quint8(0x11));
        QCOMPARE(archivosDe(carpeta), QStringList{QStringLiteral("memoria.mdb")});
    }

    // A lock request of the saving process that fails for any reason but
    // "this filesystem grants no locks" does not let a save replace an
    // open image or its log: the save is refused with the reason.
    void cerrojoRehusado_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("diario");
        const std::pair<int, const char*> codigos[] = {{EINTR, "EINTR"}, {ENOMEM, "ENOMEM"}, {EDEADLK, "EDEADLK"}};
        for (const auto& [codigo, nombre] : codigos)
            for (const bool diario : {false, true})
                QTest::addRow("%s, onto %s", nombre, diario ? "its log" : "the image") << codigo << diario;
    }
    void cerrojoRehusado()
    {
        QFETCH(int, codigo);
        QFETCH(bool, diario);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const QString destino = diario ? ruta + QStringLiteral("-journal") : ruta;
        BancoMemoria::creaEnBlanco(ruta);
        auto abierta = std::make_unique<BancoMemoria>(ruta);
        abierta->escribe(0x1000, 0x11);
        const auto antes = NodoArchivo::deRuta(destino);
        const QString dicho = textoEnHijoConFallos(cerrojosRehusados(codigo), [&] { return guardadoDeTexto(destino); });
        QCOMPARE(dicho, QStringLiteral("refused: No se puede escribir el archivo %1: %2")
                            .arg(destino, ErrorSistema::texto(codigo)));
        QCOMPARE(NodoArchivo::deRuta(destino), antes);
        const QString fallo = segundaRechazadaYNadaPerdido(
            ruta, [&](quint16 direccion, quint8 valor) { abierta->escribe(direccion, valor); },
            [&] { abierta.reset(); });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // A lock request cut short once by a signal is made again: the lock is
    // granted, and the save goes on. Text saves and image copies, through
    // the request at once (the hold every save takes, the new image's hold)
    // and the one that waits (the new file's, on a filesystem without
    // unnamed files).
    void cerrojoInterrumpidoUnaVez_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("orden");
        QTest::addColumn<int>("sistema"); // -1: the temporary folder's own
        for (const char* como : {"texto", "imagen"}) {
            QTest::addRow("%s, one EINTR on a request at once, then granted: the save succeeds", como)
                << QString::fromLatin1(como) << int(F_OFD_SETLK) << -1;
            QTest::addRow("%s, one EINTR on a request that waits, then granted: the save succeeds", como)
                << QString::fromLatin1(como) << int(F_OFD_SETLKW) << int(SistemaArchivos::SinAnonimos);
        }
    }
    void cerrojoInterrumpidoUnaVez()
    {
        QFETCH(QString, como);
        QFETCH(int, orden);
        QFETCH(int, sistema);
        QTemporaryDir carpeta;
        QTemporaryDir otra;
        const QString destino = carpeta.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(destino);
        std::vector<FalloInyectado> fallos =
            sistema >= 0 ? fallosDe(SistemaArchivos(sistema)) : std::vector<FalloInyectado>{};
        fallos.push_back({SYS_fcntl, EINTR, 1, 0xFFFFFFFFu, quint32(orden), 1});
        const QString dicho =
            textoEnHijoConFallos(fallos, [&] { return guardadoPropio(como, destino, otra.path()); });
        QCOMPARE(dicho, QStringLiteral("saved"));
        if (como == QStringLiteral("texto"))
            QCOMPARE(bytesDe(destino), QByteArray("texto de esta copia\r\n"));
        else
            QCOMPARE(BancoMemoria(destino).lee(0x0000), quint8(0xEE));
        QCOMPARE(archivosDe(carpeta), QStringList{QStringLiteral("memoria.mdb")});
    }

    // A file that is no memory image is not called one: when another
    // program locks the bytes an image's hold covers, or the request is
    // refused as if it did, the save is refused for that lock.
    void bloqueadoSinSerImagen_data()
    {
        QTest::addColumn<int>("codigo"); // 0: another open file really holds the lock
        QTest::addRow("held by another open file") << 0;
        QTest::addRow("refused with EAGAIN") << EAGAIN;
        QTest::addRow("refused with EACCES") << EACCES;
    }
    void bloqueadoSinSerImagen()
    {
        QFETCH(int, codigo);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("programa.ass"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("viejo\r\n");
        }
        Descriptor otro(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CLOEXEC));
        QVERIFY(otro);
        if (codigo == 0)
            QVERIFY(RetencionImagen::toma(otro.get()));
        const std::vector<FalloInyectado> fallos =
            codigo == 0 ? std::vector<FalloInyectado>{}
                        : std::vector<FalloInyectado>{{SYS_fcntl, codigo, 1, 0xFFFFFFFFu, quint32(F_OFD_SETLK)}};
        const QString dicho = textoEnHijoConFallos(fallos, [&] { return guardadoDeTexto(ruta); });
        QCOMPARE(dicho, QStringLiteral("refused: No se puede escribir el archivo %1: otro programa lo tiene bloqueado")
                            .arg(ruta));
        QCOMPARE(bytesDe(ruta), QByteArray("viejo\r\n"));
    }

    // Once the image is closed its file and its log's name are files like
    // any other, and a save replaces them.
    void guardadoSobreImagenCerrada()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        { BancoMemoria(ruta).escribe(0x1000, 0x11); }
        for (const QString& destino : {ruta, ruta + QStringLiteral("-wal")}) {
            QString error;
            QVERIFY2(EscrituraArchivo::escribe(destino, "texto", error), qPrintable(error));
            QCOMPARE(bytesDe(destino), QByteArray("texto"));
        }
    }

    // Whether the logs' names fit is judged by the name of the file the
    // image's name leads to, after which SQLite names them.
    void diarioTrasUnEnlace_data()
    {
        QTest::addColumn<bool>("largoElEnlace");
        QTest::addRow("long link to a short name") << true;
        QTest::addRow("short link to a long name") << false;
    }
    void diarioTrasUnEnlace()
    {
        QFETCH(bool, largoElEnlace);
        QTemporaryDir carpeta;
        const QString largo = QString(250, u'm');
        const QString archivo = carpeta.filePath(largoElEnlace ? QStringLiteral("m.mdb") : largo);
        const QString enlace = carpeta.filePath(largoElEnlace ? largo : QStringLiteral("m.mdb"));
        BancoMemoria::creaEnBlanco(archivo);
        QVERIFY(QFile::link(archivo, enlace));
        const QString mensaje = mensajeDe([&] { BancoMemoria(enlace).escribe(0x1000, 0x22); });
        if (largoElEnlace) {
            QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
            QCOMPARE(BancoMemoria(archivo).lee(0x1000), quint8(0x22));
        } else {
            QCOMPARE(mensaje, QStringLiteral("La imagen de memoria %1 no se puede abrir: el nombre de su diario "
                                             "sería demasiado largo. Dé a la imagen un nombre más corto.")
                                  .arg(enlace));
        }
    }
};

QTEST_GUILESS_MAIN(TstRetencionImagen)
#include "tst_retencion_imagen.moc"
