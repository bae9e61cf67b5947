#pragma once

#include <QByteArray>
#include <QString>

/// The one way the system opens a file to read it. Only an ordinary file is
/// read, and only up to a size the caller chooses: a folder, a device or a
/// named pipe is refused before it is opened (opening a pipe would wait for
/// a writer, and a device may never end), the file is opened without
/// waiting and looked at again in case its name now stands for something
/// else, and a file that is or grows larger than the bound is refused.
class LecturaArchivo
{
public:
    /// How opening or reading went.
    enum class Resultado {
        Bien,     ///< open, or read so far without trouble
        Apertura, ///< the file could not be looked at or opened: `codigo` says why
        NoNormal, ///< a folder, a device or a pipe
        Grande,   ///< larger than the bound
        Lectura,  ///< a read failed: `codigo` says why
    };

    /// A reader that takes no more than tamanoMaximo bytes of a file.
    explicit LecturaArchivo(qint64 tamanoMaximo);
    ~LecturaArchivo();
    LecturaArchivo(const LecturaArchivo&) = delete;
    LecturaArchivo& operator=(const LecturaArchivo&) = delete;

    /// Opens the file ruta; anything but Bien leaves nothing open.
    Resultado abre(const QString& ruta);
    /// Reads up to maximo bytes into destino: how many were read, 0 at the
    /// end of the file, -1 when a read fails or the bound is passed (see
    /// `resultado`).
    qint64 lee(char* destino, qint64 maximo);

    Resultado resultado() const { return estado; }
    /// The errno value of a failed open or read.
    int codigo() const { return errorSistema; }
    qint64 tamanoMaximo() const { return limite; }
    /// The file's size when it was opened.
    qint64 tamano() const { return tamanoAbierto; }
    /// What went wrong, in words that follow the file's name and a colon.
    QString motivo() const;

    /// Reads a whole file. On failure returns false with a message that
    /// names the file and says why, and leaves bytes alone.
    static bool leeTodo(const QString& ruta, qint64 tamanoMaximo, QByteArray& bytes, QString& error);

private:
    Resultado falla(Resultado r, int codigoSistema = 0);

    qint64 limite;
    QString rutaAbierta;
    qint64 leidos = 0;
    qint64 tamanoAbierto = 0;
    int descriptor = -1;
    Resultado estado = Resultado::Bien;
    int errorSistema = 0;
};
