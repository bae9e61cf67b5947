#pragma once

#include "peripherals/cliente/ElectorEdicion.h"

#include <QDialog>

class Rimlight;
class ServiciosControl;
class option32;

/// The edition chooser "Atención": shown when both editions of the main
/// program run. Two option items, made exclusive here, pick the edition;
/// Aceptar (or closing the window) keeps the last one picked, Cancelar ends
/// the program.
class ElejirVescora : public QDialog, public ElectorEdicion
{
    Q_OBJECT

public:
    /// The chooser; its controls use `servicios` (null: the platform's).
    explicit ElejirVescora(ServiciosControl* servicios = nullptr, QWidget* padre = nullptr);

    /// Shows the chooser modally with "Vescora" picked; the edition picked,
    /// or no value after Cancelar.
    std::optional<QString> elige() override;

    /// The edition picked so far.
    const QString& nombreEdicion() const { return edicion; }

    /// The option items and buttons, for tests.
    option32* opcionVescora() const { return option321; }
    option32* opcionOrvane() const { return option322; }
    Rimlight* botonAceptar() const { return Rimlight1; }
    Rimlight* botonCancelar() const { return Rimlight2; }

private:
    void eligeVescora();
    void eligeOrvane();

    option32* option321;
    option32* option322;
    Rimlight* Rimlight1;
    Rimlight* Rimlight2;
    QString edicion;
    bool cancelado = false;
};
