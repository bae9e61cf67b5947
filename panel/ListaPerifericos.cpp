/*
 * Sets the peripherals tree view up as a single-row-selection view over the `ConexionPerifericos`
 * model, and ties the disconnect button's Click to `desconectaSeleccionado`. That method passes
 * the selected row number to the model and shows the model's reply through the dialog service.
 */
#include "panel/ListaPerifericos.h"

#include "panel/logica/ConexionPerifericos.h"
#include "controls/Rimlight/Rimlight.h"
#include "platform/ServicioDialogos.h"

#include <QHeaderView>
#include <QTreeView>

ListaPerifericos::ListaPerifericos(ConexionPerifericos& conexiones, ServicioDialogos& dialogos,
                                   QTreeView* perConnects, Rimlight* desconectar, QObject* padre)
    : QObject(padre)
    , conexiones(conexiones)
    , dialogos(dialogos)
    , perConnects(perConnects)
{
    // With single row selection, at most one row is ever selected, so the first selected row is
    // the only one.
    perConnects->setSelectionMode(QAbstractItemView::SingleSelection);
    perConnects->setSelectionBehavior(QAbstractItemView::SelectRows);
    perConnects->setModel(&conexiones);
    // Both columns within the list's width: the port column takes the rest.
    perConnects->header()->resizeSection(0, 120);
    perConnects->header()->resizeSection(1, 50);
    connect(desconectar, &Rimlight::Click, this, &ListaPerifericos::desconectaSeleccionado);
}

void ListaPerifericos::desconectaSeleccionado()
{
    const QModelIndexList elegidas = perConnects->selectionModel()->selectedRows();
    // If nothing is selected, the click does nothing and no dialog appears.
    if (elegidas.isEmpty())
        return;
    // Whatever `desconecta` returns for that row goes straight to `muestra`. This class adds no
    // text of its own.
    dialogos.muestra(conexiones.desconecta(elegidas.first().row()));
}
