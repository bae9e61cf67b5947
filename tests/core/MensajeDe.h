#pragma once

// The message of a memory-image operation that refuses, for tests that
// compare it whole.
#include "core/ErrorMemoria.h"

#include <QString>

#include <functional>

/// The message of what `trabajo` refused, empty when it was done.
inline QString mensajeDe(const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const ErrorMemoria& e) {
        return e.mensaje();
    }
    return QString();
}
