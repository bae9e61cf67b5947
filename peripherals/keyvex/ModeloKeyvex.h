#pragma once

#include "peripherals/cliente/PuertoPeriferico.h"

#include <QObject>

#include <array>

/// The input port set with eight pairs of latching buttons: in column i the
/// "1" button or the "0" button is pressed, and the byte read has bit i set
/// when the "1" is. Writes are ignored.
class ModeloKeyvex : public QObject, public PuertoPeriferico
{
    Q_OBJECT

public:
    static constexpr int numColumnas = 8;

    explicit ModeloKeyvex(QObject* padre = nullptr);

    /// Whether the "1" button of column `i` (0 to 7) is pressed; otherwise
    /// its "0" button is.
    bool bit(int i) const { return bits[size_t(i)]; }

    /// The byte set on the buttons, 0 to 255.
    qint16 leePuerto() override;
    /// Does nothing: the port is input only.
    void escribePuerto(qint16 valor) override;
    /// A click on the "1" button of column `i`: it stays pressed, its "0"
    /// partner is released.
    void pulsaUno(int i);
    /// A click on the "0" button of column `i`.
    void pulsaCero(int i);

Q_SIGNALS:
    /// Column `i` now has its "1" (true) or its "0" (false) pressed.
    void columnaCambiada(int i, bool uno);

private:
    void fija(int i, bool uno);

    std::array<bool, numColumnas> bits {};
};
