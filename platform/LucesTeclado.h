#pragma once

#include <optional>

/// The lock states a keyboard shows on its lights, as the display server
/// reports them. A state the platform does not report has no value.
class LucesTeclado
{
public:
    virtual ~LucesTeclado() = default;

    /// Caps Lock is on.
    virtual std::optional<bool> mayusculas() const = 0;
    /// Num Lock is on.
    virtual std::optional<bool> numerico() const = 0;
};
