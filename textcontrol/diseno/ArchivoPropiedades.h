#pragma once

#include <QJsonObject>
#include <QString>

/// The file in which the design-time host keeps the stored properties of
/// its controls: a JSON object whose keys are the controls' names and whose
/// values are their property bags.
class ArchivoPropiedades
{
public:
    /// Reads the file. On failure (missing, unreadable, not a JSON object)
    /// returns false with the reason in error and leaves datos alone.
    static bool lee(const QString& ruta, QJsonObject& datos, QString& error);
    /// Reads the file and takes the stored properties of the control named
    /// nombre. A file without that control, or whose entry for it is not an
    /// object, holds no properties of it: false with the reason in error,
    /// bolsa left alone.
    static bool leeControl(const QString& ruta, const QString& nombre, QJsonObject& bolsa, QString& error);
    /// Writes the file through a temporary file that replaces the old one
    /// only when complete. On failure returns false with the reason in error.
    static bool escribe(const QString& ruta, const QJsonObject& datos, QString& error);
};
