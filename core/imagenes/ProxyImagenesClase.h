#pragma once

#include <QIdentityProxyModel>

class ImagenesClase;

/// Shows a trace model with its class pictures: the decoration of every
/// item is the picture of the class its model gives in the class role
/// (ModeloTraza::rolClase); items without a class have none.
class ProxyImagenesClase : public QIdentityProxyModel
{
    Q_OBJECT

public:
    ProxyImagenesClase(const ImagenesClase& imagenes, QObject* padre = nullptr);

    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

private:
    const ImagenesClase& imagenes;
};
