// What reading the drive list costs on a host with many mounts, as a
// container host has: a mount table of 400, 4,000 and 40,000 mounts, each
// on a folder of its own, read by UnidadesMontadas::deTabla. Each figure is
// the mean per reading, in wall time.
#include "platform/UnidadesMontadas.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

/// A mount table as /proc/self/mountinfo writes it: the root, the system's
/// own mounts, a USB stick, and `montajes` container layers, one folder
/// each, with every tenth one mounted twice over (the second line hides the
/// first, and the folder is listed once).
QByteArray tabla(int montajes)
{
    QByteArray t = "27 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n"
                   "21 27 0:20 / /proc rw - proc proc rw\n"
                   "22 27 0:21 / /sys rw - sysfs sysfs rw\n"
                   "23 27 0:22 / /run rw - tmpfs tmpfs rw\n"
                   "41 27 8:17 / /media/alumno/STICK rw - vfat /dev/sdb1 rw\n";
    for (int i = 0; i < montajes; ++i) {
        const QByteArray carpeta = "/var/lib/containers/storage/overlay/" + QByteArray::number(i * 7919 % 100003, 16)
                                   + "/merged";
        const int veces = i % 10 == 0 ? 2 : 1;
        for (int v = 0; v < veces; ++v)
            t += QByteArray::number(100 + i) + " 27 0:" + QByteArray::number(60 + i) + " / " + carpeta
                 + " rw,relatime shared:9 - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n";
    }
    return t;
}

void mide(int montajes, int veces)
{
    const QByteArray texto = tabla(montajes);
    qsizetype unidades = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        unidades += UnidadesMontadas::deTabla(texto).size();
    const double ms = reloj.nsecsElapsed() / 1e6 / veces;
    std::printf("deTabla, %6d mounts: %10.3f ms  (%lld drives, %d runs)\n", montajes, ms,
                static_cast<long long>(unidades / veces), veces);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    mide(400, 200);
    mide(4000, 20);
    mide(40000, 3);
    return 0;
}
