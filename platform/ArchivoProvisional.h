#pragma once

#include "platform/Descriptor.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

/// The new file of a save, made in the folder of the file it is to replace
/// and put in that file's place once it is whole and on the disk.
///
/// Where the filesystem can (ext4, XFS, Btrfs, tmpfs...) the file has no
/// name while it is written: a process killed at any point before it is
/// placed leaves nothing behind. Elsewhere (FAT and exFAT sticks, shared
/// folders of a virtual machine, network filesystems) it is written under a
/// name of its own from the start.
///
/// A new file that bears a name before it takes the target's (the whole
/// save on those filesystems, or the instant between two calls here) bears
/// one of a few fixed short names made from the target's name, hidden and
/// of about 14 bytes whatever the target's length, so any name the
/// filesystem accepts can be saved. While its save runs the file is locked
/// (where the filesystem grants locks), and, where the filesystem keeps
/// extended attributes, marked with the target's name. Each save of a
/// target first looks at those few names (no listing of the folder): one
/// that nobody holds, of this user (where the filesystem keeps owners) and
/// marked for that target (or, where no marks are kept, named for it) is
/// what a killed save left, and goes. Nothing else is ever removed. When
/// all of them are taken by what may not be removed, or by saves at work,
/// the file takes a random name of its own instead, which no later save
/// looks for.
///
/// Its lock is an open-file lock on the file's first byte, which SQLite
/// never locks, so a holder may lock the file as an image as well.
class ArchivoProvisional
{
public:
    /// Creates the new file for `destino` (a path whose symbolic links are
    /// already followed), after clearing what killed saves of `destino`
    /// left. The file is empty, open for reading and writing, and readable
    /// and writable by its owner only. Returns null with errno set when it
    /// cannot be made.
    static std::unique_ptr<ArchivoProvisional> crea(const QString& destino);

    /// Removes the file unless it was put in place.
    ~ArchivoProvisional();
    ArchivoProvisional(const ArchivoProvisional&) = delete;
    ArchivoProvisional& operator=(const ArchivoProvisional&) = delete;

    /// The open file.
    int descriptor() const { return archivo.get(); }

    /// Writes every byte at the file's current position. False with errno
    /// set on failure (ENOSPC, EDQUOT, EFBIG...).
    bool escribe(const QByteArray& bytes);

    /// Who may read and write the file once it is placed.
    enum class Permisos {
        Heredados, ///< those of the file it replaces, or, for a new name,
                   ///< those of any file the user creates (the umask's)
        Privados,  ///< its owner alone (0600), whatever stood under the
                   ///< name: a program's own state, which no other user
                   ///< needs to open
    };

    /// Gives the file its final permissions, where the filesystem keeps
    /// any (FAT keeps none), then flushes it to the disk. False with errno
    /// set on failure.
    bool termina(Permisos permisos = Permisos::Heredados);

    /// Puts the file under the target's name: replacing the file there, or,
    /// with `sustituye` false, only when the name is free (false with errno
    /// EEXIST when it is taken). Then the folder's entries are flushed. On
    /// failure returns false with errno set, and the target is as it was;
    /// ESTALE says that the new file lost its name to another save (one
    /// whose lock this one's could not see, on another machine), and the
    /// save can be made again. Where the free name is first taken by an
    /// empty file (without renames that keep a name, nor hard links), a lock
    /// on that file that another program took the moment it was made fails
    /// the placing with EAGAIN, and any other failure of that lock with its
    /// own errno.
    bool coloca(bool sustituye);

    /// Runs `guardado`, a whole save that makes a new file of its own and
    /// places it, again while it fails because that file lost its name to
    /// another save (errno ESTALE from `coloca`), up to a few times in all.
    /// Returns what its last run returned, with errno as that run left it.
    static bool repiteSiSePierde(const std::function<bool()>& guardado);

    /// The file a name stands for: the end of its chain of symbolic links,
    /// so that a save through a link writes the file and keeps the link.
    static QString destinoFinal(const QString& ruta);

private:
    /// The permissions a newly created file gets: read and write for all,
    /// less the process's file-creation mask.
    static mode_t permisosNuevos();

    ArchivoProvisional(Descriptor carpeta, QByteArray nombreDestino, Descriptor archivo, QByteArray hueco);

    /// Gives the unnamed file the name `nombre` in the folder.
    bool enlaza(const QByteArray& nombre) const;
    /// Gives the unnamed file one of the target's fixed names.
    bool enlazaEnHueco();
    /// Renames the named file to the target's name only when that is free,
    /// on any filesystem.
    bool renombraSinSustituir();

    Descriptor carpeta;          // the target's folder
    QByteArray nombreDestino;    // the target's name in it
    Descriptor archivo;          // the new file
    QByteArray hueco;            // the name it bears; empty while it has none
    bool colocado = false;
};
