#pragma once

#include <QDialog>

class Rimlight;
class ServiciosControl;

/// The photographs window `fotos`: a picture of the arm over the whole
/// window but a bottom strip, a separating line, the robot's name and an
/// "Aceptar" button that closes it.
class VentanaFotos : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaFotos(ServiciosControl* servicios = nullptr, QWidget* padre = nullptr);

    Rimlight* botonAceptar() const { return Rimlight1; }

private:
    Rimlight* Rimlight1;
};
