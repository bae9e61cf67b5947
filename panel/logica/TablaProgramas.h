#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <array>

class EstadoMaquina;

/// The table of loaded programs and the drop-down list that shows it: one
/// entry per program in loading order, the selected program's four addresses
/// on four panels, and the enabled state of the list and its two delete
/// buttons. The table holds the program rows (`programas`); row k belongs
/// to the k-th entry of the list. Registering or deleting a program never
/// touches memory.
///
/// As an item model it is the list of entries (one row per program, the
/// name as its text), for the drop-down list to show with setModel.
class TablaProgramas : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int maxProgramas = 32;
    /// One row of the program table: name, first and last instruction
    /// address, first and last data address.
    using FilaPrograma = std::array<QString, 5>;

    /// Outcome of registering a program.
    enum class Registro {
        Registrado, ///< a new entry and row were added
        YaListado,  ///< the name was listed already; its row is kept as it was
        TablaLlena, ///< 32 programs are listed; nothing was added
    };

    /// Index of each address panel.
    enum Panel {
        DirINSTInicial,  ///< first instruction address
        DirINSTFinal,    ///< last instruction address
        DirDATOSInicial, ///< first data address
        DirDATOSFinal,   ///< last data address
    };

    explicit TablaProgramas(EstadoMaquina& estado, QObject* padre = nullptr);

    /// The program rows; rows past the last entry are empty.
    std::array<FilaPrograma, maxProgramas> programas;

    /// Empties every row and the list; the panels show "0000", the list and
    /// both delete buttons are disabled.
    void limpia();

    /// The list's entries, in loading order.
    const QStringList& entradas() const { return lista; }
    /// The list's shown text (the selected program's name).
    const QString& textoMostrado() const { return mostrado; }
    /// Sets the list's shown text, as choosing an entry does; the caller then
    /// calls actualizaDatosProgramaActual.
    void fijaTextoMostrado(const QString& texto);
    /// The caption of one of the four address panels.
    const QString& panel(Panel p) const { return paneles[p]; }
    bool listaHabilitada() const { return listaActiva; }
    bool botonesHabilitados() const { return botonesActivos; }

    /// True when a program of this name can be registered: it is listed
    /// already, or fewer than 32 programs are listed.
    bool admite(const QString& nombre) const;

    /// Registers a program with its header values: first instruction
    /// address, number of code bytes, first data address, number of data
    /// bytes. A listed name keeps its earlier row.
    Registro registra(const QString& nombre, quint16 direccionInstrucciones, quint32 numCodigo,
                      quint16 direccionDatos, quint32 numDatos);
    /// Enables both delete buttons (the loader does it once it has the header).
    void habilitaBotones();
    /// After a load: selects the named entry, shows it and enables the list.
    void seleccionaTrasCarga(const QString& nombre);

    /// Shows the selected program on the four panels and writes its first
    /// instruction address into PC. With an empty list the panels show
    /// "0000" and PC is left alone; a shown text naming no program keeps the
    /// panels and empties PC.
    void actualizaDatosProgramaActual();
    /// Deletes the program whose name is the shown text.
    void eliminaSeleccionado();
    /// Deletes every program.
    void eliminaTodos();

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

Q_SIGNALS:
    /// The entries, the shown text, a panel or an enabled state changed.
    void cambiado();

private:
    void vaciaFila(int fila);
    /// Empties the list of entries (as a model reset).
    void vaciaLista();

    EstadoMaquina& estado;
    QStringList lista;
    QString mostrado;
    std::array<QString, 4> paneles;
    bool listaActiva = false;
    bool botonesActivos = false;
};
