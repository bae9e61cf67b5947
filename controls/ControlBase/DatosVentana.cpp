/*
 * Saves and restores the properties of a window's controls as one JSON object keyed by control
 * name. leeRecurso reads that object from a file or Qt resource. aplica gives each control the
 * window placed its entry, and recoge builds the object back from those controls. Both find the
 * controls with the same depth-first walk, so the names recoge writes are the names aplica looks
 * up.
 */
#include "controls/ControlBase/DatosVentana.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ControlBase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <functional>

namespace {

// Visits the controls a window placed: named, not internal, and not inside an
// internal control.
void recorre(const QObject* objeto, const std::function<void(ControlBase*)>& visita)
{
    for (QObject* hijo : objeto->children()) {
        auto* control = qobject_cast<ControlBase*>(hijo);
        // An internal control is skipped with its whole subtree, so the parts a control builds for
        // itself (such as a Foldbox's lamp and title button) are never loaded or stored on their
        // own.
        if (control && control->interno())
            continue;
        if (control && !control->objectName().isEmpty())
            visita(control);
        // Unnamed controls and plain widgets are not visited but are still searched, so a named
        // control inside a plain frame is found.
        recorre(hijo, visita);
    }
}

} // namespace

std::optional<QJsonObject> DatosVentana::leeRecurso(const QString& ruta, QString* error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (error)
            *error = archivo.errorString();
        return std::nullopt;
    }
    QJsonParseError analisis;
    const QJsonDocument documento = QJsonDocument::fromJson(archivo.readAll(), &analisis);
    if (analisis.error != QJsonParseError::NoError) {
        if (error)
            *error = analisis.errorString();
        return std::nullopt;
    }
    if (!documento.isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return documento.object();
}

void DatosVentana::aplica(QWidget* ventana, const QJsonObject& datos, bool modoUsuario)
{
    recorre(ventana, [&](ControlBase* control) {
        // User mode is set before the read, because a control's read procedure may branch on it.
        control->setModoUsuario(modoUsuario);
        // A control the data does not name gets an undefined value, whose toObject() is an empty
        // object, so it is still loaded with its defaults.
        control->cargaPropiedades(BolsaPropiedades(datos.value(control->objectName()).toObject()));
    });
}

QJsonObject DatosVentana::recoge(const QWidget* ventana)
{
    QJsonObject datos;
    recorre(ventana, [&](ControlBase* control) {
        BolsaPropiedades bolsa;
        control->escribePropiedades(bolsa);
        // insert replaces an existing key, so when two controls share a name only the last one
        // visited is kept.
        if (!bolsa.vacia())
            datos.insert(control->objectName(), bolsa.json());
    });
    return datos;
}
