#pragma once

#include "platform/EscrituraArchivo.h"

#include <QString>
#include <QStringList>

/// Text files as the system keeps them: Windows-1252 bytes with CR LF line
/// ends. Reading also accepts bare LF (files edited elsewhere) and takes only
/// an ordinary file up to a size bound (`LecturaArchivo`). Writing goes
/// through `EscrituraArchivo`: a failed save says why and leaves the old
/// file whole.
class ArchivoTexto
{
public:
    /// The bound of a text file unless the reader names its own: far above
    /// any program, grammar or report the system writes.
    static constexpr qint64 tamanoMaximo = 16 * 1024 * 1024;

    /// Reads the whole file. On failure returns false and sets error to a
    /// message naming the file.
    static bool lee(const QString& ruta, QString& texto, QString& error, qint64 maximo = tamanoMaximo);
    /// Reads the file as lines, without their line ends. A final line end
    /// does not start an extra empty line.
    static bool leeLineas(const QString& ruta, QStringList& lineas, QString& error, qint64 maximo = tamanoMaximo);
    /// Writes the text as it stands (line ends included), encoded in 1252.
    static bool escribe(const QString& ruta, const QString& texto, QString& error,
                        EscrituraArchivo::Modo modo = EscrituraArchivo::Modo::Sustituye);
    /// Writes each line followed by CR LF.
    static bool escribeLineas(const QString& ruta, const QStringList& lineas, QString& error,
                              EscrituraArchivo::Modo modo = EscrituraArchivo::Modo::Sustituye);
    /// Splits a text at CR LF, lone CR or lone LF.
    static QStringList separaLineas(const QString& texto);
};
