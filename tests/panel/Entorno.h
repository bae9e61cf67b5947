#pragma once

// A main window loaded over a fresh application folder, for the window tests.
#include "platform/DialogosSimulados.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/SelectorFicheros.h"
#include "panel/VentanaPrincipal.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

/// A file dialog that answers with a fixed path (or a cancel).
class SelectorFijo : public SelectorFicheros
{
public:
    std::optional<QString> respuesta;
    std::optional<QString> abre(QWidget*, const QString&, const QString&) override { return respuesta; }
    std::optional<QString> guarda(QWidget*, const QString&, const QString&) override { return respuesta; }
    std::optional<QString> abreImagen(QWidget*, const QString&, const QString&) override { return respuesta; }
    std::optional<QString> guardaImagen(QWidget*, const QString&, const QString&) override { return respuesta; }
};

/// The student's folder, apart from the application folder: the process
/// works in it while the object lives.
struct CarpetaDeTrabajo {
    QTemporaryDir dir;
    QString anterior = QDir::currentPath();
    CarpetaDeTrabajo() { QDir::setCurrent(dir.path()); }
    ~CarpetaDeTrabajo() { QDir::setCurrent(anterior); }
    CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
    CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;
};

struct EntornoPrincipal {
    QTemporaryDir dir;
    DialogosSimulados dialogos;
    Generico g{dialogos};
    Maquina maquina;
    SelectorFijo selector;
    std::unique_ptr<VentanaPrincipal> ventana;

    /// Builds the window and runs its load sequence in the temporary folder.
    bool carga()
    {
        ventana = std::make_unique<VentanaPrincipal>(g, maquina, selector, false);
        return ventana->carga(dir.path());
    }
};
