#pragma once

#include <QObject>

class ConexionPerifericos;
class QTreeView;
class Rimlight;
class ServicioDialogos;

/// Binds the main window's list of connected peripherals `perConnects` and
/// its button `Rimlight4` "Desconectar" to the peripheral connections: the
/// list is a view over the connections (one row per connection, columns
/// "Periférico" and "Puerto"), and the button disconnects the selected row
/// (nothing when no row is selected) and tells the user through `dialogos`.
class ListaPerifericos : public QObject
{
    Q_OBJECT

public:
    ListaPerifericos(ConexionPerifericos& conexiones, ServicioDialogos& dialogos, QTreeView* perConnects,
                     Rimlight* desconectar, QObject* padre = nullptr);

    /// What the button does: disconnects the selected row, if any.
    void desconectaSeleccionado();

private:
    ConexionPerifericos& conexiones;
    ServicioDialogos& dialogos;
    QTreeView* perConnects;
};
