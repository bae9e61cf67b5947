#pragma once

#include "peripherals/ventanas/VentanaPeriferico.h"

#include <array>

class ClientePeriferico;
class ModeloKeyvex;
class Rimlight;
class ServiciosControl;

/// Keyvex's window `periferico`: eight columns of two latching buttons, the
/// "1" row above the "0" row, bit 7 at the left; in each column exactly one
/// of the two is pressed.
class VentanaKeyvex : public VentanaPeriferico
{
    Q_OBJECT

public:
    /// The window over the model; its buttons use `servicios` (null: the
    /// platform's).
    VentanaKeyvex(ModeloKeyvex& modelo, ClientePeriferico& cliente, ServiciosControl* servicios = nullptr,
                  QWidget* padre = nullptr);

    /// The "1" button of column `i`, for tests.
    Rimlight* botonUno(int i) const { return Rimlight2[size_t(i)]; }
    /// The "0" button of column `i`, for tests.
    Rimlight* botonCero(int i) const { return Rimlight1[size_t(i)]; }

private:
    void muestraColumna(int i, bool uno);

    ModeloKeyvex& modelo;
    std::array<Rimlight*, 8> Rimlight1 {}; ///< the "0" buttons
    std::array<Rimlight*, 8> Rimlight2 {}; ///< the "1" buttons
};
