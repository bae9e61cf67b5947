#pragma once

// A main window loaded over a fresh application folder, for the window tests.
#include "platform/DialogosSimulados.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "assembler/ventanas/Ensamblador.h"
#include "panel/CaminoDatos.h"
#include "panel/ColumnaDerecha.h"
#include "controls/LED/diodoLED.h"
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
    Generico g;
    Maquina maquina;
    SelectorFijo selector;
    std::unique_ptr<VentanaPrincipal> ventana;

    /// Builds the window and runs its load sequence in the temporary folder.
    bool carga()
    {
        ventana = std::make_unique<VentanaPrincipal>(g, dialogos, maquina, selector, false);
        return ventana->carga(dir.path());
    }

    /// A control of the window, found by the name the window gives it
    /// ("PC", "diodoLED1", "SSTab1", ...), as a user finds it by sight.
    template <typename T>
    T* control(const QString& nombre) const
    {
        T* encontrado = ventana->findChild<T*>(nombre);
        if (!encontrado)
            qFatal("The main window has no control %s", qPrintable(nombre));
        return encontrado;
    }
    /// The right column with the fold-out boxes and what they hold.
    ColumnaDerecha* columna() const { return ventana->findChild<ColumnaDerecha*>(); }
    /// The datapath drawing with the readouts.
    CaminoDatos* camino() const { return control<CaminoDatos>(QStringLiteral("Picture1")); }
    /// Lamp i (1 to 8) of the row of lamps.
    diodoLED* diodo(int i) const { return control<diodoLED>(QStringLiteral("diodoLED%1").arg(i)); }
    /// The assembler editor while it is open; null otherwise.
    Ensamblador* editor() const { return ventana->findChild<Ensamblador*>(); }
};
