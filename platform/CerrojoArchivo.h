#pragma once

#include "platform/Descriptor.h"

#include <QString>

#include <memory>
#include <optional>
#include <sys/types.h>

/// Locks on files, the one kind the system takes: open-file-description
/// locks. Such a lock belongs to the open file it was taken through, not to
/// the process: only closing that open file (every descriptor of it), or
/// dropping the lock, releases it, whatever else the process opens or
/// closes; and locks taken through two open files exclude each other inside
/// one process just as between two. The kernel drops the locks of a process
/// that dies, so a crashed holder never leaves a stale claim behind.
///
/// An object of this class is a lock file: a file that exists only to be
/// locked, held for as long as the object lives.
class CerrojoArchivo
{
public:
    /// How a lock is shared.
    enum class Modo {
        Exclusivo,  ///< one holder at most
        Compartido, ///< any number of holders; excludes exclusive holders
    };

    /// A run of bytes of a file; a length of 0 runs to the end of any file.
    struct Tramo {
        off_t inicio = 0;
        off_t largo = 0;
    };

    /// Locks a run of bytes of an open file at once. False with errno set:
    /// EAGAIN (or EACCES) when another holder keeps them. A request cut
    /// short by a signal (EINTR) is made again, a bounded number of times.
    static bool bloquea(int descriptor, Modo modo, Tramo tramo);
    /// The same, waiting while another holder keeps them. A wait cut short by
    /// signals is taken up again, a bounded number of times: a process whose
    /// every request is interrupted fails with EINTR instead of waiting for
    /// ever.
    static bool esperaYBloquea(int descriptor, Modo modo, Tramo tramo);
    /// A lock that another open file (or process) holds.
    struct Ajeno {
        Modo modo;   ///< how it is shared
        Tramo tramo; ///< the bytes it covers, whole (not only where they meet the run asked about)
        /// Whether it is an open-file lock, the kind this class takes. The
        /// other kind, a process's record lock (SQLite's, `lockf`'s), names
        /// its holder's process instead; the kernel reports adjacent record
        /// locks of one process as one, so only the kind tells a lock taken
        /// as one run from several that happen to cover it.
        bool deArchivoAbierto;
    };

    /// Asks whether another open file holds a lock on the run that would keep
    /// out a holder of mode `modo`, into `ocupado`. Takes nothing. False with
    /// errno set when the question itself fails.
    static bool consulta(int descriptor, Modo modo, Tramo tramo, bool& ocupado);
    /// The same, telling which lock keeps such a holder out, into `ajeno`
    /// (empty when none does; one of them when several do).
    static bool consulta(int descriptor, Modo modo, Tramo tramo, std::optional<Ajeno>& ajeno);
    /// Whether another open file holds such a lock; a question that fails
    /// counts as none.
    static bool ocupado(int descriptor, Modo modo, Tramo tramo);

    /// The process that holds, through a descriptor of its own, an open-file
    /// lock of mode `modo` over exactly `tramo` of the file at `ruta` (its
    /// links followed). The kernel names no holder of such a lock (`consulta`
    /// gets no process), so it is looked for among the processes this user
    /// may look into: /proc/PID/fdinfo lists the locks taken through each
    /// descriptor. 0 when none is found there; when several processes share
    /// the open file that holds it, one of them.
    static pid_t titular(const QString& ruta, Modo modo, Tramo tramo);

    /// Whether a failed request's `codigo` says that the filesystem grants no
    /// locks to anyone (a network filesystem without its lock service, a
    /// kernel without open-file locks), rather than that this request failed.
    /// No lock can be held there, so none stands in the way either.
    ///
    /// Known and kept: a failed lock request read so (ENOLCK) lets a save
    /// replace an image held on that filesystem. Where locks truly fail, the
    /// holder holds nothing either.
    static bool sistemaSinCerrojos(int codigo);

    /// Takes the lock on the lock file `ruta` at once, creating the file
    /// (mode 0600) when missing; an exclusive holder removes the file when
    /// it lets go. Returns null when another holder keeps it. Throws
    /// std::runtime_error when the file cannot be opened at all.
    static std::unique_ptr<CerrojoArchivo> toma(const QString& ruta, Modo modo);

    /// Whether anyone holds a lock on the lock file `ruta` that would keep
    /// out a holder of mode `modo`. Takes nothing.
    static bool ocupado(const QString& ruta, Modo modo);

    ~CerrojoArchivo();
    CerrojoArchivo(const CerrojoArchivo&) = delete;
    CerrojoArchivo& operator=(const CerrojoArchivo&) = delete;

    /// The locked file.
    const QString& ruta() const { return rutaArchivo; }

private:
    CerrojoArchivo(QString ruta, Descriptor descriptor, Modo modo);

    QString rutaArchivo;
    Descriptor descriptor;
    Modo modo;
};
