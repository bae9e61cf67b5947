#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

/// Which file a name or an open descriptor stands for: the device and inode
/// that every name of a file shares. Two paths that differ (a hard link, a
/// bind mount, a symbolic link followed) lead to one file exactly when their
/// nodes are equal.
struct NodoArchivo {
    dev_t dispositivo = 0;
    ino_t nodo = 0;

    bool operator==(const NodoArchivo&) const = default;

    /// The file at `ruta`, its symbolic links followed (or, with
    /// `sigueEnlaces` false, the last one itself); none, with errno set,
    /// when nothing can be found there.
    static std::optional<NodoArchivo> deRuta(const QString& ruta, bool sigueEnlaces = true);
    /// The file of `nombre` in the open folder `carpeta`, a last symbolic
    /// link not followed; none, with errno set, when nothing is there.
    static std::optional<NodoArchivo> en(int carpeta, const QByteArray& nombre);
    /// The file an open descriptor holds.
    static std::optional<NodoArchivo> deDescriptor(int descriptor);

    /// Whether `ruta` (its last symbolic link not followed) still leads to
    /// the file open as `descriptor`.
    static bool llevaA(const QString& ruta, int descriptor);
    /// The same for `nombre` in the open folder `carpeta`.
    static bool llevaA(int carpeta, const QByteArray& nombre, int descriptor);
};
