#pragma once

#include <QDialog>

class QLabel;
class Rimlight;
class ServiciosControl;
class Temporizador;

/// The about box `AcercaDe` ("Acerca de Vescora"): the product, its parts
/// and a credits text that scrolls upward through a small panel in an
/// endless loop, one step every 35 ms from the moment the box opens.
/// "Aceptar" closes it; every opening starts the credits from the bottom.
class AcercaDe : public QDialog
{
    Q_OBJECT

public:
    /// Where the credits start and step, in twips.
    static constexpr int arribaInicial = 1200;
    static constexpr int paso = 10;
    /// Past this top the credits start again from the bottom.
    static constexpr int arribaMinima = -17500;
    static constexpr int intervaloMs = 35;

    /// With `temporizadorReal` false the credits move only through tick()
    /// (tests). `servicios` is passed to the button (null: the platform's).
    explicit AcercaDe(bool temporizadorReal = true, QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);
    ~AcercaDe() override;

    /// The about command: opens a fresh box modally over `padre`.
    static void muestra(QWidget* padre, bool temporizadorReal = true);

    /// The credits, lines separated by CR LF.
    static QString creditos();

    /// One scroll step (the timer's tick).
    void tick();
    /// The credits' top inside their panel, in twips.
    int arribaTexto() const { return arriba; }

    Temporizador* timer1() const { return temporizador; }
    Rimlight* botonAceptar() const { return cmdOK; }
    QLabel* text1() const { return texto; }

private:
    int arriba = arribaInicial;
    QLabel* texto;
    Rimlight* cmdOK;
    Temporizador* temporizador;
};
