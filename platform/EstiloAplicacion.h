#pragma once

class QCoreApplication;

/// What every program of the system sets up before its first window, so that
/// all of them look and speak alike on a Linux desktop:
///  - the fonts the windows name (Arial, Courier New, Verdana, and the forms'
///    own MS Sans Serif 8.25, the font of every control that names none)
///    stand for the closest installed faces, Arial and Courier New for their
///    metric-compatible Liberation faces, so captions keep their widths;
///  - Qt's own dialogs, buttons and file error texts speak Spanish (Qt's
///    Spanish translations);
///  - every window opens wholly inside its screen's available area
///    (`VentanasEnPantalla`).
class EstiloAplicacion
{
public:
    /// Sets the font substitutions and installs the window keeper and the
    /// Spanish translations in `aplicacion`. Returns false when the
    /// translations are not installed (the program goes on in Qt's own
    /// English).
    static bool prepara(QCoreApplication& aplicacion);
};
