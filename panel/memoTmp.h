#pragma once

#include <QDialog>

class Maquina;
class ModeloFraccionMemoria;
class QTableView;
class QTimer;
class ServicioDialogos;

/// The memory fragment viewer `memoTmp`: 24 consecutive bytes from a start
/// address the user gives, as six rows of four headed by their first
/// address. Every 500 ms it reads them again if memory was written since
/// (the program-wide memoriaModificada). It only reads memory. Modeless,
/// so it stays open beside the main window while the machine runs.
class memoTmp : public QDialog
{
    Q_OBJECT

public:
    /// Milliseconds between two looks at the memory-changed flag.
    static constexpr int intervaloMs = 500;

    /// With `temporizadorReal` false the timer moves only when tests call tick().
    memoTmp(ServicioDialogos& dialogos, Maquina& maquina, bool temporizadorReal = true, QWidget* padre = nullptr);
    ~memoTmp() override;

    /// The load: asks for the start address until it reads or the user
    /// gives up (empty answer or Cancel), then sets the window up. Returns
    /// false when the user gave up: the window is then never shown.
    bool carga();

    /// The 24 bytes read again.
    void rellenaCasillas();
    /// A tick of `Timer1`: refreshes when memory changed.
    void tick();

    QTableView* memo() const { return vista; }
    ModeloFraccionMemoria* modelo() const { return fraccion; }

private:
    void ajustaTamanio();

    ServicioDialogos& dialogos;
    Maquina& maquina;
    bool temporizadorReal;
    ModeloFraccionMemoria* fraccion = nullptr;
    QTableView* vista = nullptr;
    QTimer* timer1 = nullptr;
};
