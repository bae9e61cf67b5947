#include "ListaPerifericos.h"

#include "ConexionPerifericos.h"
#include "Rimlight.h"

#include <QTreeWidget>

ListaPerifericos::ListaPerifericos(ConexionPerifericos& conexiones, QTreeWidget* perConnects, Rimlight* desconectar,
                                   QObject* padre)
    : QObject(padre)
    , conexiones(conexiones)
    , perConnects(perConnects)
{
    perConnects->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&conexiones, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int primera, int ultima) {
                for (int fila = primera; fila <= ultima; ++fila) {
                    const ConexionPerifericos::Fila& f = this->conexiones.filas().at(fila);
                    this->perConnects->insertTopLevelItem(
                        fila, new QTreeWidgetItem({f.periferico, QString::number(f.puerto)}));
                }
            });
    connect(&conexiones, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int primera, int ultima) {
                for (int fila = ultima; fila >= primera; --fila)
                    delete this->perConnects->takeTopLevelItem(fila);
            });
    connect(&conexiones, &QAbstractItemModel::modelReset, this, &ListaPerifericos::recarga);
    connect(desconectar, &Rimlight::Click, this, &ListaPerifericos::desconectaSeleccionado);
    recarga();
}

void ListaPerifericos::desconectaSeleccionado()
{
    const QList<QTreeWidgetItem*> elegidos = perConnects->selectedItems();
    if (elegidos.isEmpty())
        return;
    conexiones.desconecta(perConnects->indexOfTopLevelItem(elegidos.first()));
}

void ListaPerifericos::recarga()
{
    perConnects->clear();
    for (const ConexionPerifericos::Fila& f : conexiones.filas())
        perConnects->addTopLevelItem(new QTreeWidgetItem({f.periferico, QString::number(f.puerto)}));
}
