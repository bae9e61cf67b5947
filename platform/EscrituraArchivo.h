#pragma once

#include <QByteArray>
#include <QString>

/// The one way the system writes a file. The bytes go to a new file in the
/// target's folder (see ArchivoProvisional), every write is checked, the new
/// file is synced to the disk, and only then does it take the target's
/// name. So a full disk, a quota or a file-size limit is reported with its
/// reason and leaves the old file whole, and a crash leaves either the old
/// file or the new one, and nothing a later save cannot clear. Any name the
/// filesystem accepts can be saved, on filesystems that keep no
/// permissions, owners, links or locks (a FAT stick, a network folder) too.
/// A memory image that is open, in this copy of the program or another, is
/// never replaced, nor is its log.
class EscrituraArchivo
{
public:
    /// What may stand under the target's name before the write.
    enum class Modo {
        Sustituye, ///< an old file is replaced (through a symbolic link: its target)
        Nuevo,     ///< the name must be free; an existing file is never touched
    };

    /// Writes bytes into the file ruta. On failure returns false with a
    /// message that names the file and gives the system's reason, removes
    /// whatever it created, and leaves an old file as it was.
    static bool escribe(const QString& ruta, const QByteArray& bytes, QString& error,
                        Modo modo = Modo::Sustituye);
};
