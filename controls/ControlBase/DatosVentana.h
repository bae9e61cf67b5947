#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class QWidget;

/// The stored data of a host window's controls: one JSON object whose keys
/// are the controls' names and whose values are their property bags. A host
/// keeps it as a resource beside its code and applies it after building its
/// controls.
class DatosVentana
{
public:
    /// Reads a stored-data file or resource (":/..."). Gives no value, and the
    /// reason in `error`, when it cannot be read or is not a JSON object.
    static std::optional<QJsonObject> leeRecurso(const QString& ruta, QString* error = nullptr);

    /// Loads every control the window placed (named controls, not those a
    /// control created for itself): sets its ambient user mode, then runs its
    /// read procedure and layout pass with its bag (empty when the data does
    /// not name it).
    static void aplica(QWidget* ventana, const QJsonObject& datos, bool modoUsuario = true);

    /// Collects the stored properties of every control the window placed;
    /// controls with nothing to store are left out.
    static QJsonObject recoge(const QWidget* ventana);
};
