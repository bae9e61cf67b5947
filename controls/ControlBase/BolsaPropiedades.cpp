/*
 * Keeps a control's stored properties in a JSON object and finds keys without regard to case, by
 * scanning the stored keys. Each typed reader first checks whether the key is present, giving the
 * default if not. It then coerces the raw value through comoNumero or comoEnteroEntre, giving no
 * value when that fails. Each writer goes through ponSalvoDefecto, which either removes every
 * spelling of the key or replaces them all with the new one, so a write leaves at most one
 * spelling stored.
 */
#include "controls/ControlBase/BolsaPropiedades.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <limits>

namespace {

// A stored value as a number, the way the original store coerced it.
std::optional<double> comoNumero(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    // True becomes -1, so leeEntero reads it as -1 and leeBooleano as true.
    if (v.isBool())
        return v.toBool() ? -1.0 : 0.0;
    if (v.isString()) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 12 " gives 12; a text that does not parse gives no
        // value.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// A stored value as a whole number, rounded half to even; no value when it
// is not a finite number or falls outside [minimo, maximo].
std::optional<double> comoEnteroEntre(const QJsonValue& v, double minimo, double maximo)
{
    const auto n = comoNumero(v);
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    // nearbyint under the default rounding mode: 2.5 becomes 2, 3.5 becomes 4, -1.5 becomes -2.
    const double redondeado = std::nearbyint(*n);
    if (redondeado < minimo || redondeado > maximo)
        return std::nullopt;
    return redondeado;
}

} // namespace

BolsaPropiedades::BolsaPropiedades(const QJsonObject& datos)
    : datos(datos)
{
}

QString BolsaPropiedades::claveGuardada(const QString& clave) const
{
    // Linear scan; when two spellings are stored, the first in the object's iteration order is
    // returned.
    for (auto it = datos.constBegin(); it != datos.constEnd(); ++it) {
        if (it.key().compare(clave, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

bool BolsaPropiedades::contiene(const QString& clave) const
{
    return !claveGuardada(clave).isEmpty();
}

QJsonValue BolsaPropiedades::valor(const QString& clave) const
{
    const QString guardada = claveGuardada(clave);
    return guardada.isEmpty() ? QJsonValue(QJsonValue::Undefined) : datos.value(guardada);
}

void BolsaPropiedades::quita(const QString& clave)
{
    // Repeats until no spelling is left, so stored "Alto" and "ALTO" both go.
    for (QString guardada = claveGuardada(clave); !guardada.isEmpty(); guardada = claveGuardada(clave))
        datos.remove(guardada);
}

void BolsaPropiedades::pon(const QString& clave, const QJsonValue& valor)
{
    // Removing first means writing "alto" over a stored "Alto" leaves only "alto".
    quita(clave);
    datos.insert(clave, valor);
}

std::optional<qint32> BolsaPropiedades::leeEntero(const QString& clave, qint32 porDefecto) const
{
    if (!contiene(clave))
        return porDefecto;
    const auto n = comoEnteroEntre(valor(clave), std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max());
    if (!n)
        return std::nullopt;
    return static_cast<qint32>(*n);
}

std::optional<quint32> BolsaPropiedades::leeColor(const QString& clave, quint32 porDefecto) const
{
    if (!contiene(clave))
        return porDefecto;
    // The range runs from the lowest qint32 to the highest quint32, so a stored -1 and a stored
    // 4294967295 are both accepted.
    const auto n = comoEnteroEntre(valor(clave), std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<quint32>::max());
    if (!n)
        return std::nullopt;
    // The cast goes through qint64 because qint64 to quint32 wraps modulo 2^32: -1 becomes
    // 0xFFFFFFFF. A direct cast from a negative double would not.
    return static_cast<quint32>(static_cast<qint64>(*n));
}

std::optional<bool> BolsaPropiedades::leeBooleano(const QString& clave, bool porDefecto) const
{
    if (!contiene(clave))
        return porDefecto;
    const QJsonValue v = valor(clave);
    if (v.isBool())
        return v.toBool();
    // Texts "true" and "false" are tried before the numeric reading, in any case; " 0 " then reads
    // as false.
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto n = comoNumero(v);
    // NaN fails, but an infinity is non-zero and reads as true.
    if (!n || std::isnan(*n))
        return std::nullopt;
    return *n != 0.0;
}

std::optional<QString> BolsaPropiedades::leeTexto(const QString& clave, const QString& porDefecto) const
{
    if (!contiene(clave))
        return porDefecto;
    const QJsonValue v = valor(clave);
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Up to 15 significant digits: 0.1 gives "0.1", 1e20 gives "1e+20".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    // Null, arrays and objects give no value.
    return std::nullopt;
}

std::optional<double> BolsaPropiedades::leeReal(const QString& clave, double porDefecto) const
{
    if (!contiene(clave))
        return porDefecto;
    const auto n = comoNumero(valor(clave));
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return n;
}

std::optional<QImage> BolsaPropiedades::leeImagen(const QString& clave) const
{
    if (!contiene(clave))
        return QImage();
    const QJsonValue v = valor(clave);
    if (!v.isString())
        return std::nullopt;
    if (v.toString().isEmpty())
        return QImage();
    const auto bytes = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QImage imagen;
    if (!imagen.loadFromData(*bytes, "PNG"))
        return std::nullopt;
    return imagen;
}

void BolsaPropiedades::ponSalvoDefecto(const QString& clave, const QJsonValue& valor, bool esDefecto)
{
    if (esDefecto)
        quita(clave);
    else
        pon(clave, valor);
}

void BolsaPropiedades::escribeEntero(const QString& clave, qint32 v, std::optional<qint32> porDefecto)
{
    ponSalvoDefecto(clave, QJsonValue(qint64(v)), porDefecto && v == *porDefecto);
}

void BolsaPropiedades::escribeColor(const QString& clave, quint32 v, std::optional<quint32> porDefecto)
{
    // Through qint64 a system colour such as 0x8000000F is stored as a positive number, which
    // leeColor accepts back.
    ponSalvoDefecto(clave, QJsonValue(qint64(v)), porDefecto && v == *porDefecto);
}

void BolsaPropiedades::escribeBooleano(const QString& clave, bool v, std::optional<bool> porDefecto)
{
    ponSalvoDefecto(clave, QJsonValue(v), porDefecto && v == *porDefecto);
}

void BolsaPropiedades::escribeTexto(const QString& clave, const QString& v, std::optional<QString> porDefecto)
{
    ponSalvoDefecto(clave, QJsonValue(v), porDefecto && v == *porDefecto);
}

void BolsaPropiedades::escribeReal(const QString& clave, double v, std::optional<double> porDefecto)
{
    // Equality is exact, so a value that differs from the default only by rounding is still
    // stored.
    ponSalvoDefecto(clave, QJsonValue(v), porDefecto && v == *porDefecto);
}

void BolsaPropiedades::escribeImagen(const QString& clave, const QImage& imagen)
{
    if (imagen.isNull()) {
        // A null image is stored as "" and the key is kept, so leeImagen gives a null image.
        pon(clave, QJsonValue(QString()));
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    pon(clave, QJsonValue(QString::fromLatin1(png.toBase64())));
}
