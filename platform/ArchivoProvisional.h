#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <sys/types.h>

/// The new file of a save, made beside the file it is to replace and put in
/// that file's place once it is whole.
///
/// Its name is short and of its own (about 24 bytes, whatever the target's
/// length), so any name the filesystem accepts can be saved, and unique: it
/// is created exclusively, and it is the only file a failed save removes.
/// While the save runs the file carries a lock, so that a save in progress
/// in another process is never taken for what a killed save left behind;
/// it is also marked with the name of the file it was made for. Before each
/// save, what killed saves of the same target left behind (a file of this
/// kind, named for that target, owned by this user, marked for it and held
/// by nobody) is removed; nothing else ever is.
///
/// The lock is an open-file-description lock on the file's first byte,
/// which SQLite never locks, so a database may be built in the file too.
class ArchivoProvisional
{
public:
    /// Creates the new file beside `destino` (a path whose symbolic links are
    /// already followed), after removing what killed saves of `destino` left.
    /// The file is empty, writable by its owner only, and open. Returns null
    /// with errno set when it cannot be made.
    static std::unique_ptr<ArchivoProvisional> crea(const QString& destino);

    /// Removes the file unless it was put in place.
    ~ArchivoProvisional();
    ArchivoProvisional(const ArchivoProvisional&) = delete;
    ArchivoProvisional& operator=(const ArchivoProvisional&) = delete;

    /// The open file.
    int descriptor() const { return fd; }
    /// Its path, beside the target.
    const QString& ruta() const { return rutaPropia; }

    /// Gives the file its final permissions, drops its mark and flushes it
    /// to the disk. False with errno set on failure.
    bool termina(mode_t permisos);

    /// Puts the file under the target's name: replacing the file there, or,
    /// with `sustituye` false, only when the name is free (false with errno
    /// EEXIST when it is taken). Then the folder's entries are flushed. On
    /// failure returns false with errno set, and the file is still there.
    bool coloca(bool sustituye);

    /// The file a name stands for: the end of its chain of symbolic links,
    /// so that a save through a link writes the file and keeps the link.
    static QString destinoFinal(const QString& ruta);

    /// The permissions a newly created file gets: read and write for all,
    /// less the process's file-creation mask.
    static mode_t permisosNuevos();

    /// Removes what killed saves of `destino` left beside it. Returns how
    /// many files it removed.
    static int limpiaRestos(const QString& destino);

private:
    ArchivoProvisional(QString ruta, QString destino, int descriptor);

    QString rutaPropia;
    QString rutaDestino;
    int fd;
    bool colocado = false;
};
