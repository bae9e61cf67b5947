#pragma once

#include "panel/ModeloDiferido.h"

#include <QWidget>

class ModeloGridTraza;
class QCheckBox;
class QGroupBox;
class QTableView;
class Rimlight;

/// The tab "Seguimiento de la traza": the frame `Frame2` "Opciones
/// Seguimiento" with the nine latching trace toggles (PC, SP, A, B, C, D, E,
/// RF, Instrucción), "CLEAR", "Imprimir" and "Deshabilitar traza", and under
/// it the trace grid `grid`.
class PestanaTraza : public QWidget
{
    Q_OBJECT

public:
    explicit PestanaTraza(QWidget* padre = nullptr);

    /// Shows the trace grid of `modelo` and follows its switch; null detaches.
    void connectTo(ModeloGridTraza* modelo);

    /// The nine toggles in column order.
    const QList<Rimlight*>& conmutadores() const { return toggles; }
    /// The captions of the pressed toggles, in column order.
    QStringList pulsados() const;
    /// Rebuilds the grid's columns from the toggles.
    void restauraGrid();

    Rimlight* botonClear() const { return rimlight14; }
    Rimlight* botonImprimir() const { return rimlight17; }
    QCheckBox* trazaSeria() const { return casillaSeria; }
    QTableView* grid() const { return vista; }

    /// Holds the grid's new rows back during a run (see ModeloDiferido).
    void setDiferido(bool diferido);
    /// Shows the rows held back and follows the newest.
    void publica();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void sigueFilaSuperior();
    void muestraFilaSuperior();
    void ajustaColumnaInstruccion();

    ModeloGridTraza* modelo = nullptr;
    ModeloDiferido visibles;
    QGroupBox* frame2;
    QList<Rimlight*> toggles;
    Rimlight* rimlight14;
    Rimlight* rimlight17;
    QCheckBox* casillaSeria;
    QTableView* vista;
};
