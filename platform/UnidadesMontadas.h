#pragma once

#include <QByteArray>
#include <QStringList>

/// The drives a folder window offers: the folders where filesystems are
/// mounted, read from the kernel's mount table alone. No filesystem is
/// asked anything, so a mount whose server has stopped answering (a network
/// or FUSE mount) cannot hold the list up; whether a drive can be read is
/// found when it is chosen, as with a drive that holds no disc.
class UnidadesMontadas
{
public:
    /// The mount folders of this process's mount table, sorted, each once;
    /// "/" alone when the table cannot be read.
    static QStringList actuales();

    /// The mount folders that `tabla`, the text of /proc/self/mountinfo,
    /// gives, sorted, each once. Left out: the kernel's own interfaces and
    /// the desktop's services, which hold no files of their own (by their
    /// type), and whatever is mounted in the system's own folders: /dev,
    /// /proc, /sys, /run (but for /run/media, where some desktops mount
    /// removable drives), /var/run and /var/lock.
    static QStringList deTabla(const QByteArray& tabla);
};
