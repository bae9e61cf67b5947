#pragma once

#include "peripherals/cliente/ClientePeriferico.h"

#include <functional>
#include <memory>

class PuertoPeriferico;
class QWidget;

/// What every peripheral program does from its start to its end: find the
/// main program through the link client (the edition chooser on screen when
/// needed), then show its window and run until that window closes or the
/// main program ends.
class ArranquePeriferico
{
public:
    /// Makes the program's main window once the link is up.
    using CreaVentana = std::function<std::unique_ptr<QWidget>(ClientePeriferico& cliente)>;

    /// Runs the program; the QApplication must exist. Returns the exit code:
    /// 0 after the window closes, the main program ended or the chooser was
    /// cancelled, 1 when no main program could be linked (the user has been
    /// told).
    static int ejecuta(const ClientePeriferico::Opciones& opciones, PuertoPeriferico& puerto,
                       const CreaVentana& creaVentana);
};
