/*
 * Finds a window's settings resource by the window's name and hands it to `DatosVentana` to apply.
 * If the resource cannot be read, it throws.
 */
#include "panel/Formulario.h"

#include "controls/ControlBase/DatosVentana.h"

#include <stdexcept>

void Formulario::aplica(QWidget* ventana, const QString& nombreVentana)
{
    QString error;
    const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/formularios/%1.json").arg(nombreVentana), &error);
    // The resource name comes from `nombreVentana`: "Memoria" gives ":/formularios/Memoria.json".
    // The exception text carries the reader's own error.
    if (!datos)
        throw std::runtime_error(QStringLiteral("Faltan los datos de la ventana %1: %2")
                                     .arg(nombreVentana, error)
                                     .toStdString());
    DatosVentana::aplica(ventana, *datos);
}
