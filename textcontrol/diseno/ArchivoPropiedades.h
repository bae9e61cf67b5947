#pragma once

#include <QJsonObject>
#include <QString>

/// The file in which the design-time host keeps the stored properties of
/// its controls: a JSON object whose keys are the controls' names and whose
/// values are their property bags.
class ArchivoPropiedades
{
public:
    /// The largest property file that is read; far above the few kilobytes
    /// a host's properties take.
    static constexpr qint64 tamanoMaximo = 16 * 1024 * 1024;

    /// Reads the file, an ordinary file up to `tamanoMaximo`. On failure
    /// (missing, unreadable, too large, not a JSON object) returns false
    /// with the reason in error and leaves datos alone.
    static bool lee(const QString& ruta, QJsonObject& datos, QString& error);
    /// Reads the file and takes the stored properties of the control named
    /// nombre. A file without that control, or whose entry for it is not an
    /// object, holds no properties of it: false with the reason in error,
    /// bolsa left alone.
    static bool leeControl(const QString& ruta, const QString& nombre, QJsonObject& bolsa, QString& error);
    /// Writes the file through `EscrituraArchivo`: on failure returns false
    /// with the reason in error and the old file stays whole.
    static bool escribe(const QString& ruta, const QJsonObject& datos, QString& error);
};
