#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <optional>

/// The stored properties of one control, as its host window keeps them.
///
/// Keys are matched without regard to case. A read gives the default when the
/// key is absent and no value when the stored value cannot be converted to
/// the type asked for (the caller then skips that property). A write with a
/// default leaves the key out when the value equals it; a write without one
/// always stores the value. The contents travel as a JSON object.
class BolsaPropiedades
{
public:
    BolsaPropiedades() = default;
    /// A bag holding the keys and values of a JSON object.
    explicit BolsaPropiedades(const QJsonObject& datos);

    /// The contents as a JSON object, keys spelt as they were written.
    QJsonObject json() const { return datos; }

    /// True when the key is present (any case).
    bool contiene(const QString& clave) const;
    /// The raw stored value; undefined when the key is absent.
    QJsonValue valor(const QString& clave) const;
    /// Removes the key (any case).
    void quita(const QString& clave);
    /// True when no key is stored.
    bool vacia() const { return datos.isEmpty(); }

    /// A 32-bit integer. Numbers are rounded half to even, booleans give -1 or 0,
    /// numeric texts are read; anything else, or a value out of range, fails.
    std::optional<qint32> leeEntero(const QString& clave, qint32 porDefecto) const;
    /// A 32-bit colour value (0x00BBGGRR or a system colour); a negative stored
    /// number is taken as its 32-bit pattern.
    std::optional<quint32> leeColor(const QString& clave, quint32 porDefecto) const;
    /// A boolean: JSON booleans, numbers (non-zero is true), "True"/"False".
    std::optional<bool> leeBooleano(const QString& clave, bool porDefecto) const;
    /// A text; numbers and booleans are given as text.
    std::optional<QString> leeTexto(const QString& clave, const QString& porDefecto) const;
    /// A floating-point number; numeric texts are read.
    std::optional<double> leeReal(const QString& clave, double porDefecto) const;
    /// A picture stored as base64 PNG text; an absent key or "" gives a null image.
    std::optional<QImage> leeImagen(const QString& clave) const;

    /// Stores an integer, or leaves the key out when it equals the default.
    void escribeEntero(const QString& clave, qint32 valor, std::optional<qint32> porDefecto = std::nullopt);
    /// Stores a colour value, or leaves the key out when it equals the default.
    void escribeColor(const QString& clave, quint32 valor, std::optional<quint32> porDefecto = std::nullopt);
    /// Stores a boolean, or leaves the key out when it equals the default.
    void escribeBooleano(const QString& clave, bool valor, std::optional<bool> porDefecto = std::nullopt);
    /// Stores a text, or leaves the key out when it equals the default.
    void escribeTexto(const QString& clave, const QString& valor,
                      std::optional<QString> porDefecto = std::nullopt);
    /// Stores a number, or leaves the key out when it equals the default.
    void escribeReal(const QString& clave, double valor, std::optional<double> porDefecto = std::nullopt);
    /// Stores a picture as base64 PNG text ("" for a null image); always written.
    void escribeImagen(const QString& clave, const QImage& imagen);

private:
    /// The key as stored, matching clave without regard to case; empty when absent.
    QString claveGuardada(const QString& clave) const;
    /// Replaces any spelling of the key with this one.
    void pon(const QString& clave, const QJsonValue& valor);
    /// Leaves the key out when the value is its default, stores it otherwise.
    void ponSalvoDefecto(const QString& clave, const QJsonValue& valor, bool esDefecto);

    QJsonObject datos;
};
