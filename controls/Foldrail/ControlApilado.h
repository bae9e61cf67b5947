#pragma once

#include <QtGlobal>

/// A control that knows its place in a stack of fold-out containers: the
/// stack moves the controls that follow a container by comparing `orden`.
class ControlApilado
{
public:
    virtual ~ControlApilado() = default;

    /// The control's position in its host's stack (higher: further down).
    virtual qint16 orden() const = 0;
};
