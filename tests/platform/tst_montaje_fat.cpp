// The FAT fixture: what is written through the mount lands in the image,
// the mount lacks what FAT lacks and the folder beside it has, a name
// removed goes at once, and the fixture leaves no mount behind.
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/MontajeFat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The mount of `ruta` in this process's view, "" when there is none.
QString tipoMontaje(const QString& ruta)
{
    QFile f(QStringLiteral("/proc/self/mounts"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(no /proc/self/mounts)");
    // Mount points there escape a space as \040; these paths have none.
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.split(' ');
        if (campos.size() > 2 && campos.at(1) == QFile::encodeName(ruta))
            return QString::fromLatin1(campos.at(2));
    }
    return QString();
}

QByteArray nombre(const QString& carpeta, const char* archivo)
{
    return QFile::encodeName(QDir(carpeta).filePath(QString::fromLatin1(archivo)));
}

/// One operation a save may use, in a folder; -1 with errno when refused.
using Operacion = int (*)(const QString& carpeta);

int cambiaPermisos(const QString& carpeta)
{
    const int fd = ::open(nombre(carpeta, "PERMISOS.TXT").constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const int r = ::fchmod(fd, 0644);
    const int error = errno;
    ::close(fd);
    errno = error;
    return r;
}

int enlaza(const QString& carpeta)
{
    const QByteArray origen = nombre(carpeta, "ORIGEN.TXT");
    const int fd = ::open(origen.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    ::close(fd);
    return ::link(origen.constData(), nombre(carpeta, "ENLACE.TXT").constData());
}

int abreSinNombre(const QString& carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd < 0 ? -1 : 0;
}

/// Writes `bytes` to a new file `archivo` in a folder; false when refused.
bool crea(const QString& carpeta, const char* archivo, const QByteArray& bytes)
{
    QFile f(QDir(carpeta).filePath(QString::fromLatin1(archivo)));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// Removes the name of a file that stays open, as SQLite removes a log
/// whose close the FUSE server has yet to hear of; -1 with errno when
/// refused.
int quitaAbierto(const QString& carpeta)
{
    return ::unlink(nombre(carpeta, "VIEJO.TXT").constData());
}

/// Renames a file over one that stays open, as a save replaces the file it
/// holds; -1 with errno when refused.
int sustituyeAbierto(const QString& carpeta)
{
    if (!crea(carpeta, "NUEVO.TXT", "nuevo"))
        return -1;
    return ::rename(nombre(carpeta, "NUEVO.TXT").constData(), nombre(carpeta, "VIEJO.TXT").constData());
}

} // namespace

class TstMontajeFat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escrituraLlegaAImagen()
    {
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        QCOMPARE(tipoMontaje(fat.ruta()), QStringLiteral("fuse.fusefat"));

        const QByteArray marca = "Vescora en FAT " + QByteArray::number(::getpid());
        QFile f(QDir(fat.ruta()).filePath(QStringLiteral("PRUEBA.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(marca), marca.size());
        f.close();

        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), marca);
        QFile imagen(fat.imagen());
        QVERIFY(imagen.open(QIODevice::ReadOnly));
        QVERIFY2(imagen.readAll().contains(marca), "the bytes are not in the FAT image");
    }

    void faltaLoQueFatNoTiene_data()
    {
        QTest::addColumn<Operacion>("operacion");
        QTest::addRow("fchmod") << Operacion(cambiaPermisos);
        QTest::addRow("link") << Operacion(enlaza);
        QTest::addRow("O_TMPFILE") << Operacion(abreSinNombre);
    }
    void faltaLoQueFatNoTiene()
    {
        QFETCH(Operacion, operacion);
        MontajeFat fat;
        EXIGE_MONTAJE(fat);

        const QString alLado = QFileInfo(fat.ruta()).path();
        QVERIFY2(operacion(alLado) == 0, std::strerror(errno));
        errno = 0;
        QCOMPARE(operacion(fat.ruta()), -1);
        qInfo("refused with %s", strerrorname_np(errno));
    }

    // A name removed goes at once, as on the kernel's own FAT driver, also
    // while a descriptor keeps the file open: the FUSE server hears of a
    // close only after it returns, so a test that reads the folder just
    // after closing must not find the file kept under a hidden name.
    void nombreQuitadoSeVa_data()
    {
        QTest::addColumn<Operacion>("operacion");
        QTest::addColumn<QString>("quedan");
        QTest::addRow("removed") << Operacion(quitaAbierto) << QString();
        QTest::addRow("replaced by a rename") << Operacion(sustituyeAbierto) << QStringLiteral("VIEJO.TXT");
    }
    void nombreQuitadoSeVa()
    {
        QFETCH(Operacion, operacion);
        QFETCH(QString, quedan);
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        QVERIFY(crea(fat.ruta(), "VIEJO.TXT", "viejo"));
        const int fd = ::open(nombre(fat.ruta(), "VIEJO.TXT").constData(), O_RDWR | O_CLOEXEC);
        QVERIFY2(fd >= 0, std::strerror(errno));
        const int r = operacion(fat.ruta());
        const int error = errno;
        const QString lista = listaDe(fat.ruta());
        ::close(fd);
        QVERIFY2(r == 0, std::strerror(error));
        QCOMPARE(lista, quedan);
    }

    void noDejaMontaje()
    {
        QString ruta;
        {
            MontajeFat fat;
            EXIGE_MONTAJE(fat);
            ruta = fat.ruta();
            QFile f(QDir(ruta).filePath(QStringLiteral("CIERRE.TXT")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("x"), 1);
        }
        QCOMPARE(tipoMontaje(ruta), QString());
        QVERIFY(!QFileInfo::exists(ruta));
    }
};

QTEST_GUILESS_MAIN(TstMontajeFat)
#include "tst_montaje_fat.moc"
