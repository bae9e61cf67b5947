#pragma once

#include "peripherals/ventanas/VentanaPeriferico.h"

#include <array>

class ClientePeriferico;
class ModeloLampex;
class Rimlight;
class ServiciosControl;
class diodoLED;

/// Lampex's window `periferico`: eight lamps in a row, bit 7 at the left,
/// each with its bit number below, and a RESET button that switches them
/// all off.
class VentanaLampex : public VentanaPeriferico
{
    Q_OBJECT

public:
    /// The window over the model; its controls use `servicios` (null: the
    /// platform's).
    VentanaLampex(ModeloLampex& modelo, ClientePeriferico& cliente, ServiciosControl* servicios = nullptr,
                  QWidget* padre = nullptr);

    /// Lamp `i` (0 to 7), for tests.
    diodoLED* lampara(int i) const { return diodo1[size_t(i)]; }
    /// The RESET button, for tests.
    Rimlight* botonReset() const { return Rimlight1; }

private:
    ModeloLampex& modelo;
    std::array<diodoLED*, 8> diodo1 {};
    Rimlight* Rimlight1;
};
