#pragma once

#include <QString>

#include <stdexcept>

/// A failure of the memory image: a file that is not a valid image, a
/// database that cannot be read or updated, or a value the image must not
/// hold. The text is the message for the user.
class ErrorMemoria : public std::runtime_error
{
public:
    explicit ErrorMemoria(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), texto(mensaje)
    {
    }
    const QString& mensaje() const { return texto; }

private:
    QString texto;
};
