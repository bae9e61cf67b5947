#pragma once

#include "core/FicheroEjecutable.h"

#include <QDialog>

class Maquina;
class QLabel;
class QPushButton;
class ServicioDialogos;
class TablaProgramas;
class Temporizador;
class Transferencia;
class porcentaje;

/// The progress window `Transfiriendo` ("Transferir a Memoria"): on its
/// first activation it transfers the checked program into memory with a
/// percentage bar and a small animation (a new picture every 150 ms while
/// the transfer runs), then shows the byte count and an "Aceptar" button.
/// The window cannot be closed while the transfer runs.
class VentanaTransfiriendo : public QDialog
{
    Q_OBJECT

public:
    /// `fotograma` is the animation's picture number, kept by the caller
    /// from one showing of the window to the next. With `temporizadorReal`
    /// false the animation moves only through tick() (tests).
    VentanaTransfiriendo(ServicioDialogos& dialogos, Maquina& maquina, TablaProgramas& tabla, const QString& nombre,
                         ProgramaEjecutable programa, int& fotograma, bool temporizadorReal = true,
                         QWidget* padre = nullptr);
    ~VentanaTransfiriendo() override;

    /// Runs the transfer (once; the first activation calls it).
    void transferir();
    /// One tick of the animation timer.
    void tick();
    /// True once the transfer has ended.
    bool terminada() const { return transferenciaTerminada; }

    QLabel* label1() const { return etiqueta1; }
    QLabel* label2() const { return etiqueta2; }
    QLabel* label3() const { return etiqueta3; }
    QLabel* label4() const { return etiqueta4; }
    QLabel* image1() const { return imagen; }
    porcentaje* barra() const { return ratiobar; }
    QPushButton* command1() const { return aceptar; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    ServicioDialogos& dialogos;
    Maquina& maquina;
    TablaProgramas& tabla;
    QString nombre;
    ProgramaEjecutable programa;
    int& fotograma;
    bool primeraActivacion = false;
    bool transferenciaTerminada = false;
    bool transfiriendo = false;
    QLabel* etiqueta1;
    QLabel* etiqueta2;
    QLabel* etiqueta3;
    QLabel* etiqueta4;
    QLabel* imagen;
    porcentaje* ratiobar;
    QPushButton* aceptar;
    Temporizador* timer1;
};
