#include "platform/UnidadesMontadas.h"

#include <QFile>
#include <QList>
#include <QSet>

namespace {

/// Filesystems that hold no files of the user's: the kernel's interfaces,
/// the automounter's triggers (the filesystem mounted there when it fires
/// has a line of its own) and the desktop's own FUSE services.
const QSet<QByteArray> sinArchivos = {
    "autofs",   "binfmt_misc", "bpf",       "cgroup",    "cgroup2",        "configfs",    "debugfs",
    "devpts",   "devtmpfs",    "efivarfs",  "fusectl",   "hugetlbfs",      "mqueue",      "nfsd",
    "nsfs",     "proc",        "pstore",    "ramfs",     "rootfs",         "rpc_pipefs",  "securityfs",
    "selinuxfs", "sysfs",      "tracefs",   "fuse.gvfsd-fuse", "fuse.portal",
};

/// Whether `carpeta` is the folder `raiz` or lies below it.
bool dentroDe(const QString& carpeta, QLatin1String raiz)
{
    return carpeta == raiz || carpeta.startsWith(raiz + u'/');
}

/// Folders whose mounts are the system's own: its interfaces, and the
/// runtime folder /run with all it holds (locks, users' runtime folders,
/// services' credentials, containers' namespaces and layers). Only /run/media
/// is the user's: some desktops (udisks2) mount removable drives there.
bool delSistema(const QString& carpeta)
{
    if (dentroDe(carpeta, QLatin1String("/run/media")))
        return false;
    for (const char* c : {"/dev", "/proc", "/sys", "/run", "/var/run", "/var/lock"})
        if (dentroDe(carpeta, QLatin1String(c)))
            return true;
    return false;
}

/// A path as the mount table writes it: space, tab, new line and backslash
/// as three octal digits after a backslash.
QByteArray sinEscapes(const QByteArray& campo)
{
    QByteArray r;
    r.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const auto octal = [&](qsizetype j) { return j < campo.size() && campo[j] >= '0' && campo[j] <= '7'; };
        if (campo[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            r += char((campo[i + 1] - '0') * 64 + (campo[i + 2] - '0') * 8 + (campo[i + 3] - '0'));
            i += 3;
        } else {
            r += campo[i];
        }
    }
    return r;
}

} // namespace

QStringList UnidadesMontadas::deTabla(const QByteArray& tabla)
{
    QStringList carpetas;
    // The folders listed so far, looked up in a set: a container host has
    // tens of thousands of mounts, and a search of the list for each one
    // takes seconds there.
    QSet<QString> vistas;
    for (const QByteArray& linea : tabla.split('\n')) {
        // ID, parent ID, device, root, mount folder, options, optional
        // fields up to "-", then the filesystem type, source and options.
        const QList<QByteArray> campos = linea.split(' ');
        const qsizetype guion = campos.indexOf("-", 6);
        if (guion < 0 || guion + 1 >= campos.size() || campos[guion + 1].isEmpty())
            continue;
        const QString carpeta = QFile::decodeName(sinEscapes(campos[4]));
        if (!carpeta.startsWith(u'/') || delSistema(carpeta) || sinArchivos.contains(campos[guion + 1])
            || vistas.contains(carpeta))
            continue;
        vistas.insert(carpeta);
        carpetas << carpeta;
    }
    carpetas.sort();
    return carpetas;
}

QStringList UnidadesMontadas::actuales()
{
    QFile tabla(QStringLiteral("/proc/self/mountinfo"));
    if (!tabla.open(QIODevice::ReadOnly))
        return {QStringLiteral("/")};
    const QStringList carpetas = deTabla(tabla.readAll());
    return carpetas.isEmpty() ? QStringList{QStringLiteral("/")} : carpetas;
}
