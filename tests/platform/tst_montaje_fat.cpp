// The FAT fixture: what is written through the mount lands in the image,
// the mount lacks what FAT lacks and the folder beside it has, and the
// fixture leaves no mount behind.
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
