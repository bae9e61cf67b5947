#pragma once

#include <QString>

class QWidget;

/// The stored settings of a window's controls: a JSON resource beside the
/// window's code (":/formularios/<window>.json"), applied after the window
/// has built its controls, through each control's own read procedure.
class Formulario
{
public:
    /// Applies the window's stored settings. A missing or broken resource is
    /// a fault of the build and throws.
    static void aplica(QWidget* ventana, const QString& nombreVentana);
};
