#pragma once

#include "platform/CerrojoArchivo.h"
#include "platform/Descriptor.h"

#include <QString>

/// The hold an open memory image keeps on its file, and what every save
/// checks against it before it replaces a file.
///
/// An open image holds its file with an exclusive open-file lock over the
/// bytes SQLite locks in a database file (the pending byte, the reserved
/// byte and the 510 shared bytes that follow, from offset 2^30), so that no
/// other copy of the program, and no other SQLite program, can take it. A
/// file held so is never replaced by a save, nor is its log (its name with
/// "-wal", "-shm" or "-journal" added, in any letter case), which SQLite
/// reads back into the image and removes by name when the image closes.
///
/// A log's name whose image does not exist yet has no image to hold: an
/// existing file of that name that a save replaces while the image is
/// created and opened beside it is lost to the image's log.
class RetencionImagen
{
public:
    /// The bytes an image's hold covers.
    static constexpr CerrojoArchivo::Tramo bytes{0x40000000, 512};

    /// Holds an open file (open for writing) as an open image holds it, at
    /// once. False with errno set: EAGAIN (or EACCES) when another holds it.
    static bool toma(int descriptor);

    /// Who keeps `toma` from holding a file.
    enum class Tenedor {
        Nadie,  ///< no one any longer: the hold may be asked for again
        Imagen, ///< an open image, or a save placing one: an exclusive
                ///< open-file lock over every byte a hold covers, as `toma`
                ///< takes it
        Otro,   ///< a lock no image takes: a reader's shared lock, the shared
                ///< hold of a save at work, another SQLite program's record
                ///< locks (on part of the bytes, or on all of them in its
                ///< exclusive state), the whole file locked by another
    };
    /// Asks who holds the open file `descriptor` once `toma` failed with
    /// EAGAIN or EACCES. A question that fails counts as an image, which is
    /// what most often stands there.
    static Tenedor tenedor(int descriptor);
    /// The process of this user's that holds the file at `ruta` as an open
    /// image holds it (see CerrojoArchivo::titular); 0 when none is found.
    static pid_t proceso(const QString& ruta);

    /// What a hold looks at.
    enum class Alcance {
        ArchivoYDiario, ///< the file itself and, when its name is a log's, that log's image
        SoloDiario,     ///< only the image whose log the name is (the caller holds the file itself)
    };

    /// What stands in the way of a save that would replace the file.
    enum class Obstaculo {
        Ninguno,   ///< nothing: no image holds the file nor the file its name logs for
        Imagen,    ///< the file is an image that is open
        Diario,    ///< the name is the log of an image that is open
        Bloqueado, ///< another program locks the file (or the log's image), which is no image
        Fallo,     ///< the lock request failed: whether an image holds it is not known
    };

    /// Looks at the file at `ruta` (a path whose symbolic links are already
    /// followed) and, when its name is that of a log, at the file it is the
    /// log of, and keeps either from being opened as an image for as long as
    /// this object lives, so that a save can replace the file safely
    /// meanwhile. A filesystem that grants no locks holds no images either.
    explicit RetencionImagen(const QString& ruta, Alcance alcance = Alcance::ArchivoYDiario);

    /// What stands in the way; with anything but Ninguno, nothing is held.
    Obstaculo obstaculo() const { return hallado; }
    /// Whether nothing bore the name when it was looked at: nothing was held
    /// under it then, so a save must put its file there only while the name
    /// is still free, lest it replace an image made there meanwhile.
    bool nombreLibre() const { return libre; }
    /// The reason to give the user, in Spanish, for a save refused by
    /// `obstaculo()`: that the file is a memory image in use, or its log,
    /// that another program locks it, or why its lock could not be asked for.
    QString motivo() const;
    /// The reason for a file another program locks, which is no image:
    /// "otro programa lo tiene bloqueado".
    static QString motivoBloqueado();

private:
    /// What looking at one file came to.
    enum class Vista {
        Retenido, ///< held now, or nothing there an image could be
        EnUso,    ///< an open image holds it
        Bloqueado, ///< something that is no image holds a lock on its bytes
        Fallo,     ///< the lock request failed: `codigo` says why
    };

    /// Keeps the file at `ruta` from being opened as an image, holding it
    /// in `destino`; says what stood in the way when it could not.
    Vista retiene(const QString& ruta, Descriptor& destino);

    Descriptor delArchivo;
    Descriptor deSuImagen;
    Obstaculo hallado = Obstaculo::Ninguno;
    bool libre = false;
    bool enSuImagen = false; // what stands in the way is the log's image
    int codigo = 0;
    QString rutaImagen; // the file that stands in the way: `ruta`, or the image it is the log of
};
