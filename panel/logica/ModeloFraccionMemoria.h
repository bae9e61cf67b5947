#pragma once

#include <QAbstractTableModel>

class Maquina;

/// 24 consecutive bytes of memory from a start address S, as six rows of
/// four: row r holds the bytes at S + 4r to S + 4r + 3, each as two hex
/// digits, and is headed by the address S + 4r ("0FF0h"). Addresses wrap
/// past FFFFh to 0000h.
///
/// The bytes shown are those read by the last `rellenaCasillas`; a refresh
/// happens when `refresca` finds the machine's memoriaModificada set
/// (which it then clears), so however many writes come in between, the
/// bytes are read again at most once per call.
class ModeloFraccionMemoria : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int numBytes = 24;
    static constexpr int filas = 6;
    static constexpr int columnas = 4;

    ModeloFraccionMemoria(Maquina& maquina, quint16 inicio, QObject* padre = nullptr);

    /// Reads a start address as typed: hex digits only, either case,
    /// 0 to FFFFh. False for anything else.
    static bool leeInicio(const QString& respuesta, quint16& inicio);
    /// The message for an address that does not read.
    static QString mensajeInicio(const QString& respuesta);

    quint16 inicio() const { return desde; }
    /// The last address shown, S + 23 wrapped.
    quint16 fin() const { return quint16(desde + numBytes - 1); }
    /// "Posiciones de memoria [S h - E h]".
    QString caption() const;
    /// The header of row r: S + 4r as four upper-case digits and "h".
    QString etiqueta(int fila) const;

    /// Reads the 24 bytes again.
    void rellenaCasillas();
    /// The timer's tick: reads them again when memory changed since the last
    /// tick, and clears the flag. Returns whether it read.
    bool refresca();

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    Maquina& maquina;
    quint16 desde;
    QString bytes[numBytes];
};
