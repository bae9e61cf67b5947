#include "ModeloFraccionMemoria.h"

#include "BancoMemoria.h"
#include "Generico.h"

ModeloFraccionMemoria::ModeloFraccionMemoria(Generico& generico, quint16 inicio, QObject* padre)
    : QAbstractTableModel(padre), generico(generico), desde(inicio)
{
    rellenaCasillas();
}

bool ModeloFraccionMemoria::leeInicio(const QString& respuesta, quint16& inicio)
{
    quint32 valor = 0;
    if (!Generico::leeHex(respuesta, valor, 0xFFFF))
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
    return QStringLiteral("Posiciones de memoria [%1h - %2h]").arg(Generico::hex(desde, 4), Generico::hex(fin(), 4));
}

QString ModeloFraccionMemoria::etiqueta(int fila) const
{
    return Generico::hex(quint16(desde + 4 * fila), 4) + u'h';
}

void ModeloFraccionMemoria::rellenaCasillas()
{
    for (int k = 0; k < numBytes; ++k)
        bytes[k] = generico.baseDatosMemoria ? Generico::hex(generico.baseDatosMemoria->lee(quint16(desde + k)), 2)
                                             : QString();
    Q_EMIT dataChanged(index(0, 0), index(filas - 1, columnas - 1), {Qt::DisplayRole});
}

bool ModeloFraccionMemoria::refresca()
{
    if (!generico.memoriaModificada)
        return false;
    generico.memoriaModificada = false;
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
    return QString();
}
