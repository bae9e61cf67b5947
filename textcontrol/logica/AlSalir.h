#pragma once

#include <functional>
#include <utility>

/// Runs an action when the scope ends, however it ends: the way every flag,
/// frozen drawing or moved text box that the control sets for a while is put
/// back even when the work in between fails.
class AlSalir
{
public:
    explicit AlSalir(std::function<void()> accion) : accion(std::move(accion)) {}
    ~AlSalir()
    {
        if (accion)
            accion();
    }
    AlSalir(const AlSalir&) = delete;
    AlSalir& operator=(const AlSalir&) = delete;

private:
    std::function<void()> accion;
};
