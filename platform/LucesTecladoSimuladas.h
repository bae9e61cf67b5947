#pragma once

#include "platform/LucesTeclado.h"

/// Keyboard lights for tests: they report whatever the test sets, unknown
/// until it sets anything.
class LucesTecladoSimuladas : public LucesTeclado
{
public:
    std::optional<bool> mayusculas() const override { return mayus; }
    std::optional<bool> numerico() const override { return num; }

    std::optional<bool> mayus;
    std::optional<bool> num;
};
