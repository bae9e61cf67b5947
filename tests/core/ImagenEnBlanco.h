#pragma once

// The shared state over a blank memory image of its own, for the tests that
// read and write memory.
#include "BancoMemoria.h"
#include "DialogosSimulados.h"
#include "Generico.h"

#include <QTemporaryDir>

#include <memory>

/// A temporary folder with a blank memory image "memoria.mdb", open as the
/// memory of `g`, whose messages go to simulated dialogs. Fixtures derive
/// from it and build what needs `g` in their own members.
struct ImagenEnBlanco {
    QTemporaryDir dir;
    DialogosSimulados dialogos;
    Generico g{dialogos};

    ImagenEnBlanco()
    {
        const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        g.baseDatosMemoria = std::make_unique<BancoMemoria>(ruta);
    }
};
