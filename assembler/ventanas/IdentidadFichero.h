#pragma once

#include <QString>

#include <sys/types.h>

/// Which file stands under a path at one moment: its device and inode, with
/// its size and modification time. A file put under the same name later (a
/// different program saved there, a copy written by another window) or
/// rewritten since has another identity, whatever its name.
class IdentidadFichero
{
public:
    /// The identity of the file at ruta now; none when there is no file.
    static IdentidadFichero de(const QString& ruta);

    /// True when a file stands at ruta and it is not this one.
    bool otroEn(const QString& ruta) const;

    bool existe() const { return hay; }
    bool operator==(const IdentidadFichero&) const = default;

private:
    bool hay = false;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    off_t tamano = 0;
    qint64 segundos = 0;
    qint64 nanosegundos = 0;
};
