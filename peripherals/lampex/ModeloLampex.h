#pragma once

#include "peripherals/cliente/PuertoPeriferico.h"

#include <QObject>

#include <array>

/// The output port shown on eight lamps: lamp i stands for bit i of the
/// last value written. Every read answers 0.
class ModeloLampex : public QObject, public PuertoPeriferico
{
    Q_OBJECT

public:
    static constexpr int numLamparas = 8;

    explicit ModeloLampex(QObject* padre = nullptr);

    /// Whether lamp `i` (0 to 7) is on.
    bool encendido(int i) const { return lamparas[size_t(i)]; }

    /// Always 0.
    qint16 leePuerto() override;
    /// Shows the value on the lamps: 0 to 255 bit by bit, 255 or more all
    /// on, a negative value all off.
    void escribePuerto(qint16 valor) override;
    /// Switches every lamp off (the main program is not told).
    void reset();

Q_SIGNALS:
    /// Lamp `i` was switched on or off.
    void lamparaCambiada(int i, bool encendido);

private:
    void fija(int i, bool encendido);

    std::array<bool, numLamparas> lamparas {};
};
