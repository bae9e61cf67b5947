#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class Rimlight;
class RobotKinemar;
class ServicioDialogos;
class ServiciosControl;

/// The joint-ranges window `alcance`: a minimum and a maximum box per joint.
/// It opens with the current limits; "Reestablecer alcance" puts back the
/// initial ones; closing makes the boxes the robot's limits. A box that
/// holds no whole number of 16 bits keeps the window open with a message,
/// and no limit changes.
class VentanaAlcance : public QDialog
{
    Q_OBJECT

public:
    VentanaAlcance(RobotKinemar& robot, ServicioDialogos& dialogos, ServiciosControl* servicios = nullptr,
                   QWidget* padre = nullptr);

    /// The boxes: q1 minimum and maximum, then q2's, then q3's.
    QLineEdit* caja(int i) const { return cajas[size_t(i)]; }
    Rimlight* botonReestablecer() const { return Rimlight1; }

    /// Closing by any way applies the boxes, or refuses to close.
    void done(int resultado) override;

private:
    RobotKinemar& robot;
    ServicioDialogos& dialogos;
    std::array<QLineEdit*, 6> cajas {};
    Rimlight* Rimlight1;
};
