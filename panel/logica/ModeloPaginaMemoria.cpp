/*
 * Presents one page of ImagenMemoria as a 256-by-16 table with no cache: data reads the image for
 * each cell it is asked for. Two signals of the image keep views current: cambiada is mapped onto
 * the cells of the shown page, reemplazada repaints the whole page. fijaPagina resets the model
 * because every cell changes, and direccion and indiceDe convert between cells and addresses.
 */
#include "panel/logica/ModeloPaginaMemoria.h"

#include "core/BancoMemoria.h"
#include "platform/Hex.h"
#include "core/ImagenMemoria.h"

#include <algorithm>

ModeloPaginaMemoria::ModeloPaginaMemoria(const ImagenMemoria& imagen, QObject* padre)
    : QAbstractTableModel(padre), imagen(imagen)
{
    connect(&imagen, &ImagenMemoria::cambiada, this,
            [this](quint16 desde, quint16 hasta) { celdasCambiadas(desde, hasta); });
    connect(&imagen, &ImagenMemoria::reemplazada, this, &ModeloPaginaMemoria::actualiza);
}

void ModeloPaginaMemoria::fijaPagina(int pagina)
{
    beginResetModel();
    // The mask folds any number into 0 to 15: 17 gives 1, -1 gives 15.
    numPagina = pagina & 15;
    endResetModel();
}

quint16 ModeloPaginaMemoria::direccion(const QModelIndex& indice) const
{
    // With 4096-byte pages, page 2, row 3, column 5 is 2035h.
    return quint16(numPagina * BancoMemoria::tamPagina + indice.row() * 16 + indice.column());
}

QModelIndex ModeloPaginaMemoria::indiceDe(quint16 direccion) const
{
    // The top hex digit is the page: 2035h is page 2, row 03h, column 5.
    if (direccion >> 12 != numPagina)
        return QModelIndex();
    return index((direccion >> 4) & 0xFF, direccion & 15);
}

void ModeloPaginaMemoria::actualiza()
{
    Q_EMIT dataChanged(index(0, 0), index(255, 15), {Qt::DisplayRole});
}

void ModeloPaginaMemoria::celdasCambiadas(quint16 desde, quint16 hasta)
{
    // A range that wraps past FFFFh is two ranges.
    if (hasta < desde) {
        celdasCambiadas(desde, 0xFFFF);
        celdasCambiadas(0, hasta);
        return;
    }
    const int inicioPagina = numPagina * BancoMemoria::tamPagina;
    // The range is clipped to the shown page; a range wholly on other pages makes no signal.
    const int primera = std::max<int>(desde, inicioPagina);
    const int ultima = std::min<int>(hasta, inicioPagina + BancoMemoria::tamPagina - 1);
    if (primera > ultima)
        return;
    const int filaPrimera = (primera - inicioPagina) >> 4;
    const int filaUltima = (ultima - inicioPagina) >> 4;
    // A range within one row repaints only its columns (12h to 15h: row 1, columns 2 to 5); one
    // spanning rows repaints them whole (12h to 31h: rows 1 to 3, all columns).
    const int colPrimera = filaPrimera == filaUltima ? primera & 15 : 0;
    const int colUltima = filaPrimera == filaUltima ? ultima & 15 : 15;
    Q_EMIT dataChanged(index(filaPrimera, colPrimera), index(filaUltima, colUltima), {Qt::DisplayRole});
}

int ModeloPaginaMemoria::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 256;
}

int ModeloPaginaMemoria::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 16;
}

QVariant ModeloPaginaMemoria::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    // With no image open every cell is empty.
    if (rol != Qt::DisplayRole || !imagen.abierta())
        return {};
    return Hex::texto(imagen.lee(direccion(indice)), 2);
}

QVariant ModeloPaginaMemoria::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Horizontal)
        return BancoMemoria::nombreCampo(seccion);
    return Hex::texto(quint32(seccion), 2);
}
