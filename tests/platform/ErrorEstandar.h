#pragma once

// What a piece of code writes to the process's standard error, caught at the
// descriptor, so that what Qt or a C library writes there is caught too.
#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

/// What `accion` writes to standard error while it runs.
inline QByteArray errorDe(const std::function<void()>& accion)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        return "(no temporary file)";
    std::fflush(stderr);
    const int guardado = ::dup(STDERR_FILENO);
    ::dup2(archivo.handle(), STDERR_FILENO);
    accion();
    std::fflush(stderr);
    ::dup2(guardado, STDERR_FILENO);
    ::close(guardado);
    archivo.seek(0);
    return archivo.readAll();
}
