#pragma once

#include <QString>

#include <memory>

/// A lock held on a file for as long as this object lives, or until the
/// process ends: the kernel drops the lock of a process that dies, so a
/// crashed holder never leaves a stale claim behind.
///
/// The locks are open-file-description locks, so two holders inside one
/// process exclude each other just as two processes do, and a query never
/// takes the lock it asks about.
class CerrojoArchivo
{
public:
    /// How a lock is shared.
    enum class Modo {
        Exclusivo,  ///< one holder at most; the file is removed on release
        Compartido, ///< any number of holders; excludes exclusive holders
    };

    /// Takes the lock on `ruta` at once, creating the file (mode 0600) when
    /// missing. Returns null when another holder keeps it. Throws
    /// std::runtime_error when the file cannot be opened at all.
    static std::unique_ptr<CerrojoArchivo> toma(const QString& ruta, Modo modo);

    /// Whether anyone holds a lock on `ruta` that would keep out a holder of
    /// mode `modo`. Takes nothing.
    static bool ocupado(const QString& ruta, Modo modo);

    ~CerrojoArchivo();
    CerrojoArchivo(const CerrojoArchivo&) = delete;
    CerrojoArchivo& operator=(const CerrojoArchivo&) = delete;

    /// The locked file.
    const QString& ruta() const { return rutaArchivo; }

private:
    CerrojoArchivo(QString ruta, int descriptor, Modo modo);

    QString rutaArchivo;
    int descriptor;
    Modo modo;
};
