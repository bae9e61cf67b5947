#pragma once

#include "platform/Aviso.h"

#include <QMetaType>
#include <QString>

/// A message the robot has for the user: the logic returns it (or, for a
/// command that came over the link, signals it) and the window shows it.
struct AvisoKinemar {
    QString texto;
    IconoMensaje icono = IconoMensaje::Ninguno;
    QString titulo;

    bool operator==(const AvisoKinemar&) const = default;
};

Q_DECLARE_METATYPE(AvisoKinemar)
