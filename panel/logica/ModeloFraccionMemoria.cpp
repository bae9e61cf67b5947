/*
 * Shows 24 bytes of the machine's memory as a table of six rows of four cached texts.
 * rellenaCasillas reads every byte into the cache and repaints the whole table; data reads only
 * the cache, and the headers are computed from the start address. refresca is the polling entry:
 * it reads again only when Maquina's memoriaModificada is set, then clears that flag, which it
 * shares with the code that sets it, such as ImagenesMemoria::carga.
 */
#include "panel/logica/ModeloFraccionMemoria.h"

#include "core/BancoMemoria.h"
#include "platform/Hex.h"
#include "core/Maquina.h"

ModeloFraccionMemoria::ModeloFraccionMemoria(Maquina& maquina, quint16 inicio, QObject* padre)
    : QAbstractTableModel(padre), maquina(maquina), desde(inicio)
{
    rellenaCasillas();
}

bool ModeloFraccionMemoria::leeInicio(const QString& respuesta, quint16& inicio)
{
    quint32 valor = 0;
    // On a refused answer inicio is left untouched.
    if (!Hex::lee(respuesta, valor, 0xFFFF))
        return false;
    inicio = quint16(valor);
    return true;
}

QString ModeloFraccionMemoria::mensajeInicio(const QString& respuesta)
{
    return respuesta + QStringLiteral(" es un formato inválido de posicion de memoria");
}

QString ModeloFraccionMemoria::caption() const
{
    return QStringLiteral("Posiciones de memoria [%1h - %2h]").arg(Hex::texto(desde, 4), Hex::texto(fin(), 4));
}

QString ModeloFraccionMemoria::etiqueta(int fila) const
{
    // The quint16 cast wraps: with S = FFF0h, row 5 is headed 0004h.
    return Hex::texto(quint16(desde + 4 * fila), 4) + u'h';
}

void ModeloFraccionMemoria::rellenaCasillas()
{
    for (int k = 0; k < numBytes; ++k)
        bytes[k] = maquina.baseDatosMemoria.abierta() ? Hex::texto(maquina.baseDatosMemoria.lee(quint16(desde + k)), 2)
                                                      : QString();
    Q_EMIT dataChanged(index(0, 0), index(filas - 1, columnas - 1), {Qt::DisplayRole});
}

bool ModeloFraccionMemoria::refresca()
{
    if (!maquina.memoriaModificada)
        return false;
    maquina.memoriaModificada = false;
    rellenaCasillas();
    return true;
}

int ModeloFraccionMemoria::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : filas;
}

int ModeloFraccionMemoria::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : columnas;
}

QVariant ModeloFraccionMemoria::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    if (rol != Qt::DisplayRole)
        return {};
    // Row-major cache: row 2, column 3 is byte 11, the one at S + 11.
    return bytes[indice.row() * columnas + indice.column()];
}

QVariant ModeloFraccionMemoria::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    if (rol != Qt::DisplayRole)
        return {};
    if (orientacion == Qt::Vertical)
        return etiqueta(seccion);
    // Columns carry no header text.
    return QString();
}
