#pragma once

#include <QString>

#include <stdexcept>

/// A failure of the memory image: a file that is not a valid image, a
/// database that cannot be read or updated, or a value the image must not
/// hold. The text is the message for the user.
class ErrorMemoria : public std::runtime_error
{
public:
    /// What the failure was, where a caller tells it apart.
    enum class Causa {
        Otra,  ///< any failure a caller only shows
        EnUso,     ///< the image file is held by another open image
        Bloqueada, ///< another program that holds no image locks the file:
                   ///< a reader, or a save at work over it
        SinEspacio, ///< a new file could not be written for lack of room:
                    ///< the disk is full, or its user's quota is spent
    };

    explicit ErrorMemoria(const QString& mensaje, Causa causa = Causa::Otra)
        : std::runtime_error(mensaje.toStdString()), texto(mensaje), motivo(causa)
    {
    }
    const QString& mensaje() const { return texto; }
    Causa causa() const { return motivo; }

private:
    QString texto;
    Causa motivo;
};
