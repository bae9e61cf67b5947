#pragma once

#include <QAbstractProxyModel>

#include <vector>

/// Shows a trace (the tree or the grid) to a view with its growth held back
/// while asked to: a run adds a node and a row per instruction, and a view
/// that lays itself out again after every insertion would make a long run
/// slow down as the trace grows. While `diferido` is on, new top-level rows
/// and new rows under them are published only by `publica` (a few times a
/// second); at other times every insertion is published at once. The source
/// only appends top-level rows and rows under them (deeper rows come with
/// their parent) or is reset.
class ModeloDiferido : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit ModeloDiferido(QObject* padre = nullptr);

    void setSourceModel(QAbstractItemModel* fuente) override;

    /// Holds new rows back (true) or publishes them as they come (false,
    /// which first publishes what was held).
    void setDiferido(bool diferido);
    bool diferido() const { return retenido; }
    /// Publishes every row the source has that the view does not know yet.
    void publica();

    QModelIndex mapToSource(const QModelIndex& indice) const override;
    QModelIndex mapFromSource(const QModelIndex& indiceFuente) const override;
    QModelIndex index(int fila, int columna, const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& hijo) const override;
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& padre = QModelIndex()) const override;
    /// Headers are the source's, section for section.
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

Q_SIGNALS:
    /// New top-level rows were published (first to last), so a view can
    /// expand or follow them.
    void filasPublicadas(int primera, int ultima);

private:
    /// The published rows under a source parent (a root or the top level);
    /// -1 for deeper parents, whose rows are never held back.
    int publicadas(const QModelIndex& padreFuente) const;
    void alInsertar();
    void alReiniciar();

    bool retenido = false;
    int raices = 0;
    std::vector<int> hijos; // published nodes per published root
};
