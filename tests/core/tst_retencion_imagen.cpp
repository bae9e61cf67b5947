// An open memory image is never replaced by a save, nor is its log: not by
// this copy's text saves or image copies, not by another copy's, under the
// image's name or another name of its file. And an image opened through a
// link is judged by the name of its file, which its logs bear.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/EscrituraArchivo.h"
#include "platform/NodoArchivo.h"
#include "tests/core/MensajeDe.h"
#include "tests/core/SegundaCopia.h"
#include "tests/platform/ContenidoCarpeta.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
                for (const char* nombre : {"memoria.mdb", "enlace.mdb", "memoria.mdb-wal", "memoria.mdb-journal"})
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
