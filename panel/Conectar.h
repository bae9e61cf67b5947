#pragma once

#include <QDialog>

class ConexionPerifericos;
class QLineEdit;
class Rimlight;
class ServicioDialogos;
class ServiciosControl;

/// The connection window "Conexión a periférico": the name of a running
/// peripheral's window and a port number. Aceptar connects them (the window
/// closes and the user is told); a refusal is shown and the window stays
/// open with what was typed; Cancelar closes it recording nothing.
class Conectar : public QDialog
{
    Q_OBJECT

public:
    /// The window over the connections, telling the user through
    /// `dialogos`; its buttons use `servicios` (null: the platform's).
    Conectar(ConexionPerifericos& conexiones, ServicioDialogos& dialogos, ServiciosControl* servicios = nullptr,
             QWidget* padre = nullptr);

    /// The text boxes and buttons, for tests.
    QLineEdit* campoNombre() const { return nombre; }
    QLineEdit* campoPuerto() const { return numPuerto; }
    Rimlight* botonAceptar() const { return cmdOK; }
    Rimlight* botonCancelar() const { return Rimlight1; }

    /// What Aceptar does.
    void acepta();

private:
    ConexionPerifericos& conexiones;
    ServicioDialogos& dialogos;
    QLineEdit* nombre;
    QLineEdit* numPuerto;
    Rimlight* cmdOK;
    Rimlight* Rimlight1;
};
