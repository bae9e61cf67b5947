/*
 * Keeps the property file as a single JSON object. lee reads the bytes through LecturaArchivo with
 * tamanoMaximo as the limit and parses them. leeControl uses lee and takes one control's entry,
 * and escribe writes indented JSON through EscrituraArchivo. Every method returns false with a
 * Spanish message in error, and an output argument is assigned only on success.
 */
#include "textcontrol/diseno/ArchivoPropiedades.h"

#include "platform/EscrituraArchivo.h"
#include "platform/LecturaArchivo.h"

#include <QJsonDocument>
#include <QJsonParseError>

bool ArchivoPropiedades::lee(const QString& ruta, QJsonObject& datos, QString& error)
{
    QByteArray bytes;
    if (!LecturaArchivo::leeTodo(ruta, tamanoMaximo, bytes, error))
        return false;
    QJsonParseError fallo;
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &fallo);
    // Both a parse error and valid JSON that is not an object, such as an array, are refused. Qt's
    // own parse message is reported for the first case.
    if (fallo.error != QJsonParseError::NoError || !documento.isObject()) {
        error = QStringLiteral("El archivo %1 no contiene propiedades: %2")
                    .arg(ruta, fallo.error != QJsonParseError::NoError ? fallo.errorString()
                                                                       : QStringLiteral("no es un objeto JSON"));
        return false;
    }
    datos = documento.object();
    return true;
}

bool ArchivoPropiedades::leeControl(const QString& ruta, const QString& nombre, QJsonObject& bolsa, QString& error)
{
    QJsonObject datos;
    if (!lee(ruta, datos, error))
        return false;
    const QJsonValue valor = datos.value(nombre);
    // A missing key, seen as undefined, is told apart from an entry that exists but is not an
    // object, such as a number or null.
    if (!valor.isObject()) {
        error = QStringLiteral("El archivo %1 no contiene propiedades: %2")
                    .arg(ruta, valor.isUndefined() ? QStringLiteral("no tiene el control %1").arg(nombre)
                                                   : QStringLiteral("el control %1 no es un objeto JSON").arg(nombre));
        return false;
    }
    bolsa = valor.toObject();
    return true;
}

bool ArchivoPropiedades::escribe(const QString& ruta, const QJsonObject& datos, QString& error)
{
    return EscrituraArchivo::escribe(ruta, QJsonDocument(datos).toJson(QJsonDocument::Indented), error);
}
