#pragma once

// A machine over a blank memory image of its own, and the shared state, for
// the tests that read and write memory.
#include "core/BancoMemoria.h"
#include "platform/DialogosSimulados.h"
#include "core/Generico.h"
#include "core/Maquina.h"

#include <QTemporaryDir>

#include <memory>

/// A temporary folder with a blank memory image "memoria.mdb", open as the
/// memory of `maquina`; `g`'s messages go to simulated dialogs. Fixtures
/// derive from it and build what needs them in their own members.
struct ImagenEnBlanco {
    QTemporaryDir dir;
    DialogosSimulados dialogos;
    Generico g;
    Maquina maquina;

    ImagenEnBlanco()
    {
        const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        maquina.baseDatosMemoria.abre(ruta);
    }
};
