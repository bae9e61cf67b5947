/*
 * Serves the trace grid as a Qt table model backed by compact per-row storage. restauraGrid fixes
 * the columns and maps each caption to a Contenido once; anotaFilaTraza then records, per executed
 * instruction, a snapshot of the readouts and the pooled number of the instruction's text.
 * textoCelda works in grid rows, with row 0 as the captions, while data and indiceFila shift by
 * one because views show the captions as the header. The top-row property moves to keep the newest
 * rows visible and resets to 1 whenever the rows are discarded.
 */
#include "core/ModeloGridTraza.h"

#include "core/EstadoMaquina.h"
#include "platform/Hex.h"

#include <limits>

QStringList ModeloGridTraza::registrosPorDefecto()
{
    return {QStringLiteral("PC"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("Instrucción")};
}

ModeloGridTraza::ModeloGridTraza(const EstadoMaquina& estado, QObject* padre)
    : QAbstractTableModel(padre), estado(estado)
{
    // Until restauraGrid runs, no column is followed.
    registrosSeguidos.fill(QStringLiteral("NULL"));
}

ModeloGridTraza::Contenido ModeloGridTraza::contenidoDe(const QString& cabecera)
{
    if (cabecera == u"PC")
        return Contenido::PC;
    if (cabecera == u"SP")
        return Contenido::SP;
    if (cabecera == u"A")
        return Contenido::A;
    if (cabecera == u"B")
        return Contenido::B;
    if (cabecera == u"C")
        return Contenido::C;
    if (cabecera == u"D")
        return Contenido::D;
    if (cabecera == u"E")
        return Contenido::E;
    if (cabecera == u"RF")
        return Contenido::RF;
    if (cabecera == u"Instrucción")
        return Contenido::Instruccion;
    return Contenido::Nada;
}

void ModeloGridTraza::restauraGrid(const QStringList& captionsPulsados)
{
    beginResetModel();
    registrosSeguidos.fill(QStringLiteral("NULL"));
    // Captions past maxColumnas (9) are dropped, so registrosSeguidos, which has nine slots, is
    // never indexed past its end.
    cabeceras = captionsPulsados.mid(0, maxColumnas);
    contenidos.clear();
    for (int i = 0; i < cabeceras.size(); ++i) {
        registrosSeguidos[size_t(i)] = cabeceras[i];
        contenidos.push_back(contenidoDe(cabeceras[i]));
    }
    vaciaFilas();
    endResetModel();
    // Set after the reset so views get the new top row once the model is empty; fijaSuperior stays
    // silent when it is already 1.
    fijaSuperior(1);
}

void ModeloGridTraza::borraFilas()
{
    beginResetModel();
    vaciaFilas();
    endResetModel();
    fijaSuperior(1);
}

void ModeloGridTraza::vaciaFilas()
{
    textos.clear();
    // Releases the storage of a long trace instead of only emptying it.
    textos.shrink_to_fit();
    reserva.vacia();
    instantaneas.vacia();
}

void ModeloGridTraza::anotaFilaTraza(const QString& textoInstruccion)
{
    const int fila = rowCount();
    // rowCount returns an int, so once the row count reaches the int limit further rows are
    // dropped silently.
    if (fila == std::numeric_limits<int>::max())
        return; // the view cannot address more rows
    // The text is pooled before the insertion begins, so the row appears with its text number
    // already known.
    const quint32 texto = reserva.interna(textoInstruccion);
    beginInsertRows(QModelIndex(), fila, fila);
    // The snapshot is taken at this moment, so the caller appends the row only after the
    // instruction has changed the readouts.
    instantaneas.anota(estado);
    textos.push_back(texto);
    endInsertRows();
    // The newest rows stay in view: with 11 data rows filas() is 12, so the top grid row becomes
    // 3.
    if (filas() > 10)
        fijaSuperior(filas() - 9);
}

void ModeloGridTraza::setTrazaSeria(bool valor)
{
    if (valor == seriaDeshabilitada)
        return;
    seriaDeshabilitada = valor;
    Q_EMIT trazaSeriaCambiada(valor);
}

void ModeloGridTraza::fijaSuperior(qint64 fila)
{
    if (fila == superior)
        return;
    superior = fila;
    Q_EMIT filaSuperiorCambiada(fila);
}

QString ModeloGridTraza::textoCelda(qint64 fila, int columna) const
{
    // Any cell outside the columns or rows reads as empty text rather than failing.
    if (columna < 0 || columna >= cabeceras.size() || fila < 0 || fila >= filas())
        return QString();
    if (fila == 0)
        return cabeceras[columna];
    // Grid row k is the k-th instruction, whose snapshot and text sit at index k - 1.
    const quint32 n = quint32(fila - 1);
    using R = AlmacenEstados;
    switch (contenidos[size_t(columna)]) {
    case Contenido::PC: return instantaneas.texto(n, R::PC);
    case Contenido::SP: return instantaneas.texto(n, R::SP);
    case Contenido::A: return instantaneas.texto(n, R::A);
    case Contenido::B: return instantaneas.texto(n, R::B);
    case Contenido::C: return instantaneas.texto(n, R::C);
    case Contenido::D: return instantaneas.texto(n, R::D);
    case Contenido::E: return instantaneas.texto(n, R::E);
    // The flags byte is shown as two hex digits followed by h.
    case Contenido::RF: return Hex::texto(quint32(instantaneas.rf(n)), 2) + u'h';
    case Contenido::Instruccion: return reserva.texto(textos[n]);
    case Contenido::Nada: return QString();
    }
    return QString();
}

QModelIndex ModeloGridTraza::indiceFila(qint64 fila) const
{
    // The header row 0 has no model row, and neither does any row at or past filas(), so both give
    // an invalid index.
    if (fila < 1 || fila >= filas())
        return QModelIndex();
    return index(int(fila - 1), 0);
}

int ModeloGridTraza::rowCount(const QModelIndex& padre) const
{
    // The model is a flat table: no index has children.
    return padre.isValid() ? 0 : int(textos.size());
}

int ModeloGridTraza::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(cabeceras.size());
}

QVariant ModeloGridTraza::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return textoCelda(qint64(indice.row()) + 1, indice.column()); // see indiceFila
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant ModeloGridTraza::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= cabeceras.size())
        return QVariant();
    switch (rol) {
    case Qt::DisplayRole: return cabeceras[seccion];
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

Qt::ItemFlags ModeloGridTraza::flags(const QModelIndex& indice) const
{
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                            : Qt::NoItemFlags;
}
