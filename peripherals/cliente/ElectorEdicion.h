#pragma once

#include <QString>

#include <optional>

/// Asks the user which edition of the main program to talk to when both
/// run: the edition chooser.
class ElectorEdicion
{
public:
    virtual ~ElectorEdicion() = default;

    /// The window title of the chosen edition, or no value when the user
    /// cancelled (the program then ends).
    virtual std::optional<QString> elige() = 0;
};
