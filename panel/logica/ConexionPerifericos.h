#pragma once

#include "platform/Aviso.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

class BuscadorTitulos;
class Maquina;

/// The main program's side of connecting peripherals to ports: the port
/// table (`Maquina::puertos`) and the list of connections the panel shows
/// (columns "Periférico" and "Puerto", one row per connection in the order
/// they were made). A peripheral is found by the exact title of its window;
/// nothing else identifies it, and it is not told when it is connected or
/// disconnected. Each outcome carries the message for the user; the
/// connection window shows it.
class ConexionPerifericos : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Look-ups made for a peripheral's window before it counts as absent.
    static constexpr int intentosBusqueda = 500;

    /// One connection.
    struct Fila {
        QString periferico; ///< the name as typed, which frames carry
        int puerto = 0;     ///< 0 to 255
    };

    /// What a connection attempt came to.
    struct Resultado {
        /// True when the peripheral was connected: the connection window
        /// closes, then shows the message.
        bool conectado = false;
        /// The refusal, or the notice of the connection.
        Aviso aviso;
    };

    ConexionPerifericos(Maquina& maquina, BuscadorTitulos& buscador, QObject* padre = nullptr);

    /// Connects the peripheral titled `nombre` to the port given as text.
    /// A refusal changes nothing (the connection window stays open). On
    /// success the port is recorded and a row is added.
    Resultado conecta(const QString& nombre, const QString& textoPuerto);

    /// Disconnects the connection in row `fila` (the selected row): the port
    /// becomes free, the row goes and the notice for the user comes back.
    /// -1 or any row that does not exist does nothing and says nothing.
    std::optional<Aviso> desconecta(int fila);

    /// The connections, in the order made.
    const QList<Fila>& filas() const { return conexiones; }

    /// Reads a port text as the connection window does: a number (blanks
    /// around it, a sign, a decimal point or comma and an exponent allowed),
    /// rounded half to even. No value when the text is not a number.
    static std::optional<double> numeroPuerto(const QString& texto);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    Maquina& maquina;
    BuscadorTitulos& buscador;
    QList<Fila> conexiones;
};
