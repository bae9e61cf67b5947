#pragma once

#include "platform/LucesTeclado.h"

/// The keyboard lights of the X server the application is shown on, read
/// through the XKB extension at each question ("Caps Lock" and "Num Lock"
/// indicators of the core keyboard). On any other platform (offscreen,
/// Wayland) and on a server without such an indicator the state is unknown.
class LucesTecladoX11 : public LucesTeclado
{
public:
    std::optional<bool> mayusculas() const override;
    std::optional<bool> numerico() const override;
};
