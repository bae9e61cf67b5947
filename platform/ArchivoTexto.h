#pragma once

#include <QString>
#include <QStringList>

/// Text files as the system keeps them: Windows-1252 bytes with CR LF line
/// ends. Reading also accepts bare LF (files edited elsewhere). Writing goes
/// to a temporary file that replaces the old one only when complete, so a
/// failed save leaves the old file whole.
class ArchivoTexto
{
public:
    /// Reads the whole file. On failure returns false and sets error to a
    /// message naming the file.
    static bool lee(const QString& ruta, QString& texto, QString& error);
    /// Reads the file as lines, without their line ends. A final line end
    /// does not start an extra empty line.
    static bool leeLineas(const QString& ruta, QStringList& lineas, QString& error);
    /// Writes the text as it stands (line ends included), encoded in 1252.
    static bool escribe(const QString& ruta, const QString& texto, QString& error);
    /// Writes each line followed by CR LF.
    static bool escribeLineas(const QString& ruta, const QStringList& lineas, QString& error);
    /// Splits a text at CR LF, lone CR or lone LF.
    static QStringList separaLineas(const QString& texto);
};
