#include "textcontrol/diseno/ArchivoPropiedades.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

bool ArchivoPropiedades::lee(const QString& ruta, QJsonObject& datos, QString& error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    QJsonParseError fallo;
    const QJsonDocument documento = QJsonDocument::fromJson(archivo.readAll(), &fallo);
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
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("No se puede crear el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    const QByteArray bytes = QJsonDocument(datos).toJson(QJsonDocument::Indented);
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) {
        error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, archivo.errorString());
        archivo.cancelWriting();
        return false;
    }
    return true;
}
