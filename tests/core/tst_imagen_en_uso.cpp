// Image files that other processes hold, and what saving an image leaves
// beside its target: a copy or a blank image never replaces a file another
// session is using, never deletes a file of the user's, goes through a
// symbolic link, takes any name the filesystem accepts, and tells a failure
// with the system's reason in Spanish.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/ErrorSistema.h"
#include "tests/core/SesionMatada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
}

QStringList archivosDe(const QTemporaryDir& dir)
{
    QStringList nombres =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nombres.sort();
    return nombres;
}

/// An image of its own with one byte set, copied (or made blank) at
/// `destino`; the message of a refusal, empty when it was done.
QString sustituye(const QString& fuente, const QString& destino, bool copia)
{
    try {
        if (copia) {
            BancoMemoria banco(fuente);
            banco.escribe(0x1000, 0x55);
            banco.copiaA(destino);
        } else {
            BancoMemoria::creaEnBlanco(destino);
        }
    } catch (const ErrorMemoria& e) {
        return e.mensaje();
    }
    return QString();
}

/// The two ways an image takes a file's name, one row each.
void filasCopiaYEnBlanco()
{
    QTest::addColumn<bool>("copia");
    QTest::addRow("copy") << true;
    QTest::addRow("blank image") << false;
}

} // namespace

class TstImagenEnUso : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString fuente;

private Q_SLOTS:
    void init()
    {
        fuente = dir.filePath(QStringLiteral("memoria.mdb"));
        QFile::remove(fuente);
        BancoMemoria::creaEnBlanco(fuente);
    }

    // Another process works on the file: a copy or a blank image over it is
    // refused as in use, and every store of that session, before and after,
    // stays in the file.
    void imagenDeOtraSesion_data()
    {
        filasCopiaYEnBlanco();
    }
    void imagenDeOtraSesion()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString prueba = carpeta.filePath(QStringLiteral("prueba.mdb"));
        BancoMemoria::creaEnBlanco(prueba);
        BancoMemoria* enHijo = nullptr;
        QString mensaje;
        const bool muerto = muereTrasTrabajo(
            [&] {
                enHijo = new BancoMemoria(prueba); // never closed: the process dies holding it
                enHijo->escribe(0x1000, 0xA1);
            },
            [&] { mensaje = sustituye(fuente, prueba, copia); }, [&] { enHijo->escribe(0x1001, 0xA2); });
        QVERIFY(muerto);
        QCOMPARE(mensaje, QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(prueba));
        BancoMemoria tras(prueba);
        QCOMPARE(tras.lee(0x1000), quint8(0xA1));
        QCOMPARE(tras.lee(0x1001), quint8(0xA2));
    }

    // Files of the user's beside the target are never touched, whatever
    // their names look like.
    void archivosDelUsuarioQuedan_data()
    {
        filasCopiaYEnBlanco();
    }
    void archivosDelUsuarioQuedan()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("a.mdb"));
        const QStringList suyos{QStringLiteral("a.mdb.nuevo"), QStringLiteral("a.mdb.tmp"),
                                QStringLiteral(".a.mdb.swp")};
        for (const QString& nombre : suyos) {
            QFile f(carpeta.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(nombre.toUtf8());
        }
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        for (const QString& nombre : suyos)
            QCOMPARE(bytesDe(carpeta.filePath(nombre)), nombre.toUtf8());
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral(".a.mdb.swp"), QStringLiteral("a.mdb"),
                                                   QStringLiteral("a.mdb.nuevo"), QStringLiteral("a.mdb.tmp")}));
        QCOMPARE(BancoMemoria(destino).lee(0x1000), quint8(copia ? 0x55 : 0));
    }

    // Through a symbolic link the file it leads to takes the image; the link
    // stays a link.
    void atravesDeUnEnlace_data()
    {
        filasCopiaYEnBlanco();
    }
    void atravesDeUnEnlace()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString real = carpeta.filePath(QStringLiteral("real.mdb"));
        const QString enlace = carpeta.filePath(QStringLiteral("enlace.mdb"));
        BancoMemoria::creaEnBlanco(real);
        BancoMemoria(real).escribe(0x1000, 0x77);
        QVERIFY(QFile::link(real, enlace));
        const QString mensaje = sustituye(fuente, enlace, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(BancoMemoria(real).lee(0x1000), quint8(copia ? 0x55 : 0));
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral("enlace.mdb"), QStringLiteral("real.mdb")}));
    }

    // A name of as many bytes as the filesystem allows.
    void nombreMasLargo_data()
    {
        filasCopiaYEnBlanco();
    }
    void nombreMasLargo()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString nombre = QString(251, u'n') + QStringLiteral(".mdb");
        const QString destino = carpeta.filePath(nombre);
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(archivosDe(carpeta), QStringList{nombre});
    }

    // A failed save names the file the user chose and gives the system's
    // reason in Spanish.
    void motivosEnCastellano_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::addColumn<QString>("contexto");
        QTest::addRow("copy into a missing folder") << true << "No se puede copiar la imagen de memoria a";
        QTest::addRow("blank image in a missing folder") << false << "No se puede crear la imagen de memoria";
    }
    void motivosEnCastellano()
    {
        QFETCH(bool, copia);
        QFETCH(QString, contexto);
        const QString destino = dir.filePath(QStringLiteral("falta/copia.mdb"));
        const QString mensaje = sustituye(fuente, destino, copia);
        QCOMPARE(mensaje, QStringLiteral("%1 %2: No existe el fichero o el directorio").arg(contexto, destino));
    }

    // What a copy or a blank image killed part-way left (the new file and
    // its log) goes when the same file is saved next.
    void restosDeUnaImagenMatada_data()
    {
        filasCopiaYEnBlanco();
    }
    void restosDeUnaImagenMatada()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("a.mdb"));
        const pid_t hijo = fork();
        QVERIFY(hijo >= 0);
        if (hijo == 0) {
            // Killed with SIGKILL where the file size limit stops the write.
            std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
            rlimit limite{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limite);
            sustituye(fuente, destino, copia);
            _exit(2); // not killed
        }
        int estado = 0;
        QCOMPARE(waitpid(hijo, &estado, 0), hijo);
        QVERIFY(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
        QVERIFY(!archivosDe(carpeta).isEmpty()); // the killed save left its new file
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(archivosDe(carpeta), QStringList{QStringLiteral("a.mdb")});
    }

    void discoLlenoEnCastellano()
    {
        // In a child process the file size limit makes the disk refuse the
        // copy part-way.
        const QString destino = dir.filePath(QStringLiteral("copia.mdb"));
        const int codigo = codigoEnHijo([&] {
            BancoMemoria banco(fuente);
            rlimit limite{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                banco.copiaA(destino);
            } catch (const ErrorMemoria& e) {
                const QString inicio = QStringLiteral("No se puede copiar la imagen de memoria a %1: ").arg(destino);
                for (const int motivo : {EFBIG, ENOSPC})
                    if (e.mensaje() == inicio + ErrorSistema::texto(motivo))
                        return 0;
                return 3; // another text
            }
            return 2; // never refused
        });
        QCOMPARE(codigo, 0);
        QVERIFY(!QFile::exists(destino));
    }
};

QTEST_GUILESS_MAIN(TstImagenEnUso)
#include "tst_imagen_en_uso.moc"
