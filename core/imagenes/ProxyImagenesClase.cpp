/*
 * Overrides only the decoration role. It reads the source item's ModeloTraza::rolClase value and
 * returns the cached icon for that class, leaving every other role to the identity proxy.
 */
#include "core/imagenes/ProxyImagenesClase.h"

#include "core/imagenes/ImagenesClase.h"
#include "core/ModeloTraza.h"

ProxyImagenesClase::ProxyImagenesClase(const ImagenesClase& imagenes, QObject* padre)
    : QIdentityProxyModel(padre), imagenes(imagenes)
{
}

QVariant ProxyImagenesClase::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DecorationRole)
        return QIdentityProxyModel::data(indice, rol);
    const QVariant clase = QIdentityProxyModel::data(indice, ModeloTraza::rolClase);
    if (!clase.isValid())
        return QVariant();
    const QIcon icono = imagenes.icono(clase.toInt());
    // A class outside 1-21 gives a null icon, which becomes an empty QVariant, so no decoration is
    // shown.
    return icono.isNull() ? QVariant() : QVariant(icono);
}
