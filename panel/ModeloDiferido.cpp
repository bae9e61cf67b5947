/*
 * Passes a source model's indexes through one to one, with the same row, column and internal
 * pointer, but caps the row count of the top level and of each root at the counts it has published
 * (`raices`, and `hijos` per root). `publica` raises those caps with real row insertions, so a
 * view only learns of rows when they are published. A source insertion publishes at once unless
 * `retenido` is on, and a source reset drops both caps to zero and publishes everything again.
 * Rows deeper than the roots are never capped.
 */
#include "panel/ModeloDiferido.h"

ModeloDiferido::ModeloDiferido(QObject* padre)
    : QAbstractProxyModel(padre)
{
}

void ModeloDiferido::setSourceModel(QAbstractItemModel* fuente)
{
    // The reset covers the disconnection and the clearing of the counts, so the view sees no rows
    // at all while the source changes. The `publica` at the end then hands every existing row over
    // as insertions.
    beginResetModel();
    // Removes every connection from the old source to this proxy, the data-change lambda included,
    // because its context object is `this`.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(fuente);
    raices = 0;
    hijos.clear();
    if (fuente) {
        connect(fuente, &QAbstractItemModel::rowsInserted, this, &ModeloDiferido::alInsertar);
        connect(fuente, &QAbstractItemModel::modelReset, this, &ModeloDiferido::alReiniciar);
        connect(fuente, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        connect(fuente, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                    // A change is only passed on when both corners are published; rows that are
                    // not yet published are read afresh when they are inserted.
                    const QModelIndex pa = mapFromSource(a);
                    const QModelIndex pb = mapFromSource(b);
                    if (pa.isValid() && pb.isValid())
                        Q_EMIT dataChanged(pa, pb, roles);
                });
    }
    endResetModel();
    publica();
}

void ModeloDiferido::setDiferido(bool diferido)
{
    retenido = diferido;
    // Leaving the held state publishes the backlog at once.
    if (!retenido)
        publica();
}

void ModeloDiferido::alInsertar()
{
    // The inserted range is ignored: `publica` compares counts instead, so while rows are held
    // they wait for the next call.
    if (!retenido)
        publica();
}

void ModeloDiferido::alReiniciar()
{
    // A source reset makes both caps zero inside a proxy reset, then republishes whatever the new
    // source already holds.
    beginResetModel();
    raices = 0;
    hijos.clear();
    endResetModel();
    publica();
}

void ModeloDiferido::publica()
{
    QAbstractItemModel* fuente = sourceModel();
    if (!fuente)
        return;
    // New nodes under the roots the view knows.
    for (int r = 0; r < raices; ++r) {
        const int total = fuente->rowCount(fuente->index(r, 0));
        if (total > hijos[size_t(r)]) {
            beginInsertRows(index(r, 0), hijos[size_t(r)], total - 1);
            hijos[size_t(r)] = total;
            endInsertRows();
        }
    }
    // New roots, published with all their nodes.
    const int totalRaices = fuente->rowCount();
    // Example: `raices` 2 and a source with 5 roots insert rows 2 to 4 at the top. Each new root's
    // child count is recorded before `endInsertRows`, so the view finds its children as soon as
    // the roots appear.
    if (totalRaices > raices) {
        const int primera = raices;
        beginInsertRows(QModelIndex(), primera, totalRaices - 1);
        for (int r = primera; r < totalRaices; ++r)
            hijos.push_back(fuente->rowCount(fuente->index(r, 0)));
        raices = totalRaices;
        endInsertRows();
        // Emitted after the insertion has ended, so that receivers can expand or scroll to rows
        // that already exist.
        Q_EMIT filasPublicadas(primera, totalRaices - 1);
    }
}

int ModeloDiferido::publicadas(const QModelIndex& padreFuente) const
{
    if (!padreFuente.isValid())
        return raices;
    if (!padreFuente.parent().isValid())
        return padreFuente.row() < raices ? hijos[size_t(padreFuente.row())] : 0;
    return -1;
}

QModelIndex ModeloDiferido::mapToSource(const QModelIndex& indice) const
{
    if (!indice.isValid() || !sourceModel())
        return QModelIndex();
    // Rebuilds the source index from the same row, column and pointer, which relies on the proxy's
    // indexes carrying the source's pointer unchanged.
    return createSourceIndex(indice.row(), indice.column(), indice.internalPointer());
}

QModelIndex ModeloDiferido::mapFromSource(const QModelIndex& indiceFuente) const
{
    if (!indiceFuente.isValid())
        return QModelIndex();
    const int n = publicadas(indiceFuente.parent());
    // Source rows past the published count map to an invalid index, which hides them from views;
    // deeper parents (-1) are not capped.
    if (n >= 0 && indiceFuente.row() >= n)
        return QModelIndex();
    return createIndex(indiceFuente.row(), indiceFuente.column(), indiceFuente.internalPointer());
}

QModelIndex ModeloDiferido::index(int fila, int columna, const QModelIndex& padre) const
{
    // Bounds are checked against the capped count, so a view cannot reach unpublished rows.
    if (!sourceModel() || fila < 0 || fila >= rowCount(padre))
        return QModelIndex();
    return mapFromSource(sourceModel()->index(fila, columna, mapToSource(padre)));
}

QModelIndex ModeloDiferido::parent(const QModelIndex& hijo) const
{
    if (!hijo.isValid() || !sourceModel())
        return QModelIndex();
    return mapFromSource(sourceModel()->parent(mapToSource(hijo)));
}

int ModeloDiferido::rowCount(const QModelIndex& padre) const
{
    if (!sourceModel())
        return 0;
    const QModelIndex fuente = mapToSource(padre);
    const int n = publicadas(fuente);
    // -1 means an uncapped parent, so the source's own count is used.
    return n >= 0 ? n : sourceModel()->rowCount(fuente);
}

int ModeloDiferido::columnCount(const QModelIndex& padre) const
{
    return sourceModel() ? sourceModel()->columnCount(mapToSource(padre)) : 0;
}

bool ModeloDiferido::hasChildren(const QModelIndex& padre) const
{
    // Uses the capped count, so a root with no published children shows no expander.
    return rowCount(padre) > 0;
}

QVariant ModeloDiferido::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    return sourceModel() ? sourceModel()->headerData(seccion, orientacion, rol) : QVariant();
}
