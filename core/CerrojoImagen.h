#pragma once

#include <QString>

#include <memory>

/// A hold on an image file that keeps out every SQLite connection to it, in
/// this process or another, and that cannot be taken while one holds the
/// file: a write lock, taken at once, on the bytes where SQLite keeps its own
/// locks. An open image holds those bytes for as long as it is open, so the
/// hold is what tells a file another copy of the program is using from one
/// at rest. While it is held the file and its logs may be replaced or
/// removed without any session losing its work.
///
/// The lock is an open-file-description lock, which conflicts with SQLite's
/// record locks even inside one process.
class CerrojoImagen
{
public:
    /// How taking the hold went.
    enum class Estado {
        Tomado, ///< held
        EnUso,  ///< an open image (or another hold) keeps the file
        Falta,  ///< no file of that name
        Fallo,  ///< the file cannot be opened for writing: `codigo` says why
    };

    /// Opens the file at `ruta` (links are not followed) and takes the hold.
    /// Null unless Tomado; `codigo` is the errno value of a Fallo.
    static std::unique_ptr<CerrojoImagen> toma(const QString& ruta, Estado& estado, int& codigo);

    /// Takes the hold on a file already open for writing, such as a new
    /// image before it gets its name. False with errno set on failure. The
    /// hold lasts until the descriptor's file is closed.
    static bool tomaEn(int descriptor);

    ~CerrojoImagen();
    CerrojoImagen(const CerrojoImagen&) = delete;
    CerrojoImagen& operator=(const CerrojoImagen&) = delete;

    /// The open, held file.
    int descriptor() const { return fd; }
    /// Whether the path still leads to the held file.
    bool sigueEn(const QString& ruta) const;

private:
    explicit CerrojoImagen(int descriptor);

    int fd;
};
