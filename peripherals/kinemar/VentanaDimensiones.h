#pragma once

#include "peripherals/kinemar/logica/AjustesKinemar.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QLineEdit;
class Rimlight;
class RobotKinemar;
class ServiciosControl;

/// The dimensions window `dimensiones`: a picture of the arm with leader
/// lines to four boxes, one per link length (a1, a3, a2, d1). It opens with
/// the current lengths; "Reestablecer dimensiones" puts back the initial
/// ones; on closing, each box that holds a number replaces its length and
/// any other box leaves its length as it was.
class VentanaDimensiones : public QDialog
{
    Q_OBJECT

public:
    VentanaDimensiones(RobotKinemar& robot, ServiciosControl* servicios = nullptr, QWidget* padre = nullptr);

    /// The boxes in the order a1, a3, a2, d1 (`Text1`, `Text2`, `Text4`,
    /// `Text5`).
    QLineEdit* caja(int i) const { return cajas[size_t(i)]; }
    Rimlight* botonReestablecer() const { return Rimlight1; }

    /// Closing by any way applies the boxes.
    void done(int resultado) override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    RobotKinemar& robot;
    std::array<QLineEdit*, 4> cajas {};
    Rimlight* Rimlight1;
    QPixmap brazo;
    QRect zonaBrazo;
};
