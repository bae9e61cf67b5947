#pragma once

#include <QDialog>
#include <QPixmap>

class Rimlight;
class ServiciosControl;

/// The about window `autor`: the program's name, its group, its version and
/// its robot over a background picture, and an "Aceptar" button that
/// closes it.
class VentanaAutor : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaAutor(ServiciosControl* servicios = nullptr, QWidget* padre = nullptr);

    Rimlight* botonAceptar() const { return Rimlight1; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Rimlight* Rimlight1;
    QPixmap imagen;
};
