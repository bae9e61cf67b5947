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
/// "-wal", "-shm" or "-journal" added), which SQLite reads back into the
/// image and removes by name when the image closes.
class RetencionImagen
{
public:
    /// The bytes an image's hold covers.
    static constexpr CerrojoArchivo::Tramo bytes{0x40000000, 512};

    /// Holds an open file (open for writing) as an open image holds it, at
    /// once. False with errno set: EAGAIN (or EACCES) when another holds it.
    static bool toma(int descriptor);

    /// What an open image would lose if a save replaced a file.
    enum class Obstaculo {
        Ninguno, ///< nothing: no image holds the file nor the file its name logs for
        Imagen,  ///< the file is an image that is open
        Diario,  ///< the name is the log of an image that is open
    };

    /// Looks at the file at `ruta` (a path whose symbolic links are already
    /// followed) and, when its name is that of a log, at the file it is the
    /// log of, and keeps either from being opened as an image for as long as
    /// this object lives, so that a save can replace the file safely
    /// meanwhile. With `archivo` false only the log's image is looked at and
    /// held (for a caller that holds the file itself). A filesystem that
    /// grants no locks holds no images either.
    explicit RetencionImagen(const QString& ruta, bool archivo = true);

    /// What stands in the way; with anything but Ninguno, nothing is held.
    Obstaculo obstaculo() const { return hallado; }
    /// The image that stands in the way: the file itself, or the file whose
    /// log `ruta` names.
    const QString& imagen() const { return rutaImagen; }
    /// The reason to give the user, in Spanish, for a save refused by
    /// `obstaculo()`: that the file is a memory image in use, or its log.
    QString motivo() const;

private:
    /// Keeps the file at `ruta` from being opened as an image; false when an
    /// open image holds it already.
    bool impide(const QString& ruta, Descriptor& destino);

    Descriptor delArchivo;
    Descriptor deSuImagen;
    Obstaculo hallado = Obstaculo::Ninguno;
    QString rutaImagen;
};
