#pragma once

// A FAT filesystem the test itself mounts, as a student's USB stick: a 32 MB
// FAT16 image made by mkfs.fat in a temporary folder, mounted read-write
// through FUSE by fusefat on a folder beside it; as on the kernel's FAT
// driver, a name removed goes at once. Needs no root: an ordinary
// user mounts through the setuid fusermount. The destructor unmounts it and
// removes the image and both folders. A machine without these tools, or
// that refuses the mount, skips the test, or fails it under VESCORA_CI=1
// (EXIGE_MONTAJE).
#include "tests/platform/FaltaHerramienta.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

/// Mounts a new FAT image on construction. `bien()` says whether it is
/// mounted; when not, `motivo()` says why, and `falta()` whether that is
/// this machine's lack rather than a fault.
class MontajeFat
{
public:
    MontajeFat() { hecho = monta(); }
    ~MontajeFat() { desmonta(); }
    MontajeFat(const MontajeFat&) = delete;
    MontajeFat& operator=(const MontajeFat&) = delete;

    /// Whether the FAT filesystem is mounted at `ruta()`.
    bool bien() const { return hecho; }
    /// Why it is not mounted: a missing program or device, the mount refused,
    /// or a step of the set-up that failed.
    QString motivo() const { return razon; }
    /// Whether it is not mounted for want of a program, the FUSE device or
    /// the right to mount: what a machine may lack, not a fault of the test.
    bool falta() const { return sinHerramienta; }
    /// The mounted folder, the root of the FAT filesystem.
    QString ruta() const { return dir.filePath(QStringLiteral("montaje")); }
    /// The image file that holds the filesystem.
    QString imagen() const { return dir.filePath(QStringLiteral("fat.img")); }
    /// The fusefat process that serves the mount; 0 when none runs.
    qint64 servidorId() const { return servidor.processId(); }

private:
    static QString programa(const QString& nombre)
    {
        // mkfs.fat lives in /usr/sbin, outside an ordinary user's PATH.
        const QString enRuta = QStandardPaths::findExecutable(nombre);
        if (!enRuta.isEmpty())
            return enRuta;
        return QStandardPaths::findExecutable(nombre, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }

    static dev_t dispositivo(const QString& ruta)
    {
        struct stat st{};
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_dev : dev_t(0);
    }

    /// The last line fusefat wrote to its log, as the reason it gives.
    QString ultimaLinea() const
    {
        QFile f(dir.filePath(QStringLiteral("fusefat.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QList<QByteArray> lineas = f.readAll().trimmed().split('\n');
        return QString::fromLocal8Bit(lineas.last().trimmed());
    }

    bool monta()
    {
        if (!dir.isValid())
            return falla(QStringLiteral("no temporary folder: ") + dir.errorString());
        const QString mkfs = programa(QStringLiteral("mkfs.fat"));
        const QString fusefat = programa(QStringLiteral("fusefat"));
        desmontador = programa(QStringLiteral("fusermount"));
        if (mkfs.isEmpty())
            return faltaAqui(QStringLiteral("mkfs.fat is missing (package dosfstools)"));
        if (fusefat.isEmpty())
            return faltaAqui(QStringLiteral("fusefat is missing (package fusefat)"));
        if (desmontador.isEmpty())
            return faltaAqui(QStringLiteral("fusermount is missing (package fuse3)"));
        // libfuse opens the device as the user before it mounts.
        if (::access("/dev/fuse", F_OK) != 0)
            return faltaAqui(QStringLiteral("/dev/fuse is missing: this kernel has no FUSE"));
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return faltaAqui(QStringLiteral("/dev/fuse: ") + QString::fromLocal8Bit(std::strerror(errno)));

        QProcess mkfsFat;
        mkfsFat.setProcessChannelMode(QProcess::MergedChannels);
        mkfsFat.start(mkfs, {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("16"), imagen(),
                             QString::number(32 * 1024)});
        if (!mkfsFat.waitForFinished(30000) || mkfsFat.exitStatus() != QProcess::NormalExit
            || mkfsFat.exitCode() != 0)
            return falla(QStringLiteral("mkfs.fat failed: ") + QString::fromLocal8Bit(mkfsFat.readAll().trimmed()));
        if (::mkdir(QFile::encodeName(ruta()).constData(), 0700) != 0)
            return falla(QStringLiteral("no mount folder"));

        // In the foreground, so that the process ends when the filesystem is
        // unmounted (and says why when the mount is refused); it also ends,
        // unmounting, when the test process dies.
        servidor.setStandardOutputFile(QProcess::nullDevice());
        servidor.setStandardErrorFile(dir.filePath(QStringLiteral("fusefat.txt")));
        servidor.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // A name removed goes at once, as on the kernel's FAT driver. Without
        // hard_remove, libfuse keeps a file removed while it thinks it open
        // under a hidden name (.fuse_hidden...) until it hears of the close;
        // the kernel tells it only after close() has returned, so a folder
        // read just after a close (SQLite closes a log, then removes it)
        // could list the file under that name while the server lags behind.
        // A file removed while open can no longer be read through the mount.
        servidor.start(fusefat, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("rw+,hard_remove"), imagen(),
                                 ruta()});
        if (!servidor.waitForStarted(10000))
            return faltaAqui(QStringLiteral("fusefat did not start: ") + servidor.errorString());

        // Mounted once the folder is on a device of its own.
        const dev_t padre = dispositivo(dir.path());
        QDeadlineTimer plazo(10000);
        while (dispositivo(ruta()) == padre) {
            if (servidor.waitForFinished(20))
                return faltaAqui(QStringLiteral("mount refused: ") + ultimaLinea());
            if (plazo.hasExpired()) {
                servidor.kill();
                servidor.waitForFinished(5000);
                return faltaAqui(QStringLiteral("fusefat did not mount within 10 s"));
            }
        }
        return true;
    }

    void desmonta()
    {
        if (servidor.state() == QProcess::NotRunning)
            return;
        // The kernel refuses while a file there is still open: try again.
        if (hecho) {
            for (int intento = 0; intento < 50; ++intento) {
                QProcess desmontaje;
                desmontaje.setProcessChannelMode(QProcess::MergedChannels);
                desmontaje.start(desmontador, {QStringLiteral("-u"), ruta()});
                if (desmontaje.waitForFinished(10000) && desmontaje.exitStatus() == QProcess::NormalExit
                    && desmontaje.exitCode() == 0)
                    break;
                QThread::msleep(100);
            }
        }
        // Unmounted, fusefat ends; if not, SIGTERM makes it unmount and end.
        if (!servidor.waitForFinished(5000)) {
            servidor.terminate();
            if (!servidor.waitForFinished(5000)) {
                servidor.kill();
                servidor.waitForFinished(5000);
            }
        }
    }

    bool falla(const QString& texto)
    {
        razon = texto;
        return false;
    }

    bool faltaAqui(const QString& texto)
    {
        sinHerramienta = true;
        return falla(texto);
    }

    QTemporaryDir dir;
    QProcess servidor; // fusefat, serving the mount
    QString desmontador; // fusermount
    QString razon;
    bool hecho = false;
    bool sinHerramienta = false;
};

/// Returns from the test function unless `fat` (a MontajeFat) is mounted:
/// a machine without the tools or the right to mount skips the test (fails
/// it under VESCORA_CI=1); a set-up step that failed fails it.
#define EXIGE_MONTAJE(fat) EXIGE_O_FALTA((fat).bien(), (fat).falta(), (fat).motivo())
