#pragma once

#include "core/AlmacenEstados.h"
#include "core/ReservaTextos.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>

#include <vector>

class EstadoMaquina;

/// The trace grid: one column per followed register, headed by its caption,
/// and one row per executed instruction. Each new row reads the readouts as
/// they are after the instruction; a cell's text follows its column header:
/// "PC", "SP", "A" to "E", "RF" (the flags byte) or "Instrucción"; any other
/// header leaves the cell empty.
///
/// Rows are kept compactly (a register snapshot and a pooled text number).
/// The grid counts its rows one way: row 0 holds the captions and the k-th
/// executed instruction is row k (filas, textoCelda, filaSuperior). The item
/// model that views bind to shows the captions as its horizontal header, so
/// its row r is grid row r + 1; `indiceFila` is the one place that says so.
class ModeloGridTraza : public QAbstractTableModel
{
    Q_OBJECT
    /// "Deshabilitar traza": no grid rows are written.
    Q_PROPERTY(bool trazaSeria READ trazaSeria WRITE setTrazaSeria NOTIFY trazaSeriaCambiada)
    /// The grid row (header row = 0) that should be the top visible row.
    Q_PROPERTY(qint64 filaSuperior READ filaSuperior NOTIFY filaSuperiorCambiada)

public:
    /// At most this many columns (one per trace toggle).
    static constexpr int maxColumnas = 9;
    /// Width of every column, in twips.
    static constexpr int anchoColumna = 1100;
    /// The captions followed at start: PC, A, B, C, D, E, Instrucción.
    static QStringList registrosPorDefecto();

    explicit ModeloGridTraza(const EstadoMaquina& estado, QObject* padre = nullptr);

    /// The captions of the columns as restauraGrid set them, "NULL" past
    /// the last column.
    std::array<QString, maxColumnas> registrosSeguidos;

    /// Rebuilds the columns from the captions of the pressed trace toggles,
    /// in column order (the first nine count), fills registrosSeguidos
    /// (unused entries "NULL") and discards every row.
    void restauraGrid(const QStringList& captionsPulsados);
    /// The grid's CLEAR: keeps the header row and the columns, drops the rows.
    void borraFilas();
    /// Appends one row for the instruction just executed and keeps the
    /// newest rows in view (more than 10 grid rows: the top row becomes the
    /// row count - 9). Writes whether or not trazaSeria is set; the caller
    /// checks it.
    void anotaFilaTraza(const QString& textoInstruccion);

    bool trazaSeria() const { return seriaDeshabilitada; }
    void setTrazaSeria(bool valor);
    qint64 filaSuperior() const { return superior; }

    /// The column captions.
    const QStringList& columnas() const { return cabeceras; }
    /// Grid rows, the header row included (1 when there are no data rows).
    qint64 filas() const { return qint64(textos.size()) + 1; }
    /// The text of a grid cell; row 0 is the header row.
    QString textoCelda(qint64 fila, int columna) const;
    /// The model index that shows grid row `fila` (column 0); invalid for
    /// the header row and rows past the last.
    QModelIndex indiceFila(qint64 fila) const;
    /// The model index of the top visible row.
    QModelIndex indiceSuperior() const { return indiceFila(superior); }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

Q_SIGNALS:
    void trazaSeriaCambiada(bool trazaSeria);
    void filaSuperiorCambiada(qint64 filaSuperior);

private:
    /// What a column shows, from its header.
    enum class Contenido { PC, SP, A, B, C, D, E, RF, Instruccion, Nada };
    static Contenido contenidoDe(const QString& cabecera);
    void vaciaFilas();
    void fijaSuperior(qint64 fila);

    const EstadoMaquina& estado;
    bool seriaDeshabilitada = false;
    qint64 superior = 1;

    QStringList cabeceras;
    std::vector<Contenido> contenidos;
    // One entry per data row; row k's snapshot is snapshot k.
    std::vector<quint32> textos;
    ReservaTextos reserva;
    AlmacenEstados instantaneas;
};
