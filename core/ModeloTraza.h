#pragma once

#include "core/AlmacenEstados.h"
#include "core/ReservaTextos.h"

#include <QAbstractItemModel>

#include <vector>

class EstadoMaquina;

/// The trace tree: one root per run ("PC=" and the address the run started
/// at), under it one node per executed instruction with its text and class,
/// and, when chosen, eleven register nodes under each instruction. All texts
/// are taken from the readouts when the node is written.
///
/// The tree is held compactly (a few bytes per instruction, the texts
/// pooled) and shown through the item model; a view maps the class role to
/// the class picture and expands the roots.
///
/// The tree keeps its own counters and open-root flag: keys are "R" &
/// contadorTraza and "I" & contadorInstrucciones. They survive a machine
/// reset; only the clear-trace command sets them back.
class ModeloTraza : public QAbstractItemModel
{
    Q_OBJECT
    /// "Deshabilitar": no tree nodes are written. Checking it closes the
    /// open root, so the trace starts a fresh root when it is switched on.
    Q_PROPERTY(bool deshabilitado READ deshabilitado WRITE setDeshabilitado NOTIFY deshabilitadoCambiado)
    /// "Incluir estados": each instruction node gets the register nodes.
    Q_PROPERTY(bool estados READ estados WRITE setEstados NOTIFY estadosCambiado)
    /// Whether the estados check box takes clicks (not while the tree is off).
    Q_PROPERTY(bool estadosHabilitado READ estadosHabilitado NOTIFY deshabilitadoCambiado)

public:
    /// Data roles beyond the display text.
    enum Rol {
        rolClase = Qt::UserRole + 1, ///< int: picture class 1-21 (9 for a root); none for register nodes
        rolClave,                    ///< QString: "R" & n for a root, "I" & n for an instruction; none otherwise
        rolExpandido,                ///< bool: the node is shown expanded (the roots)
    };
    Q_ENUM(Rol)
    /// Picture class of a run's root node.
    static constexpr int claseRaiz = 9;

    explicit ModeloTraza(const EstadoMaquina& estado, QObject* padre = nullptr);

    /// Trace roots made so far (key "R" & n). Wide enough never to overflow.
    qint64 contadorTraza = 0;
    /// Traced instruction nodes so far (key "I" & n).
    qint64 contadorInstrucciones = 0;
    /// A root for the current run is open: new nodes go under it.
    bool nodoTrazaAbierto = false;

    /// The trace-root step, before an opcode fetch: with the tree on and no
    /// root open, opens root "R" & (contadorTraza + 1) with "PC=" & I_PC.
    void anotaRaiz();
    /// The trace-node step, after an instruction: with the tree on, adds its
    /// node under the open root (register nodes with estados), and counts it.
    void anotaNodo(const QString& textoInstruccion, int claseInstruccion);
    /// The clear-trace command: removes every node, sets both counters to 0
    /// and closes the open root.
    void borra();

    bool deshabilitado() const { return trazaDeshabilitada; }
    void setDeshabilitado(bool valor);
    bool estados() const { return conEstados; }
    void setEstados(bool valor);
    bool estadosHabilitado() const { return !trazaDeshabilitada; }

    /// Number of instruction nodes in the tree.
    qint64 numeroNodos() const { return qint64(textos.size()); }

    QModelIndex index(int fila, int columna, const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& hijo) const override;
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void deshabilitadoCambiado(bool deshabilitado);
    void estadosCambiado(bool estados);

private:
    /// What an index stands for, kept in the low bits of its internal id.
    enum Tipo : quintptr { tipoRaiz = 1, tipoInstruccion = 2, tipoRegistro = 3 };

    struct Raiz {
        QString texto;
        qint64 numero;       ///< n of the key "R" & n
        qint64 primeraClave; ///< n of the key "I" & n of its first node
        size_t inicio;       ///< index of its first node
    };

    static quintptr id(size_t numero, Tipo tipo) { return quintptr(numero) << 2 | tipo; }
    static Tipo tipoDe(const QModelIndex& i) { return Tipo(i.internalId() & 3); }
    static size_t numeroDe(const QModelIndex& i) { return size_t(i.internalId() >> 2); }
    /// The root a node lies under.
    size_t raizDe(size_t nodo) const;
    size_t finDe(size_t raiz) const;
    void abreRaiz();

    const EstadoMaquina& estado;
    bool trazaDeshabilitada = false;
    bool conEstados = false;

    std::vector<Raiz> raices;
    // One entry per instruction node, in order.
    std::vector<quint32> textos;  ///< number in the text pool
    std::vector<quint8> clases;
    std::vector<quint32> estadosNodo; ///< snapshot number, or sinEstado
    static constexpr quint32 sinEstado = 0xFFFFFFFFu;

    ReservaTextos reserva;
    AlmacenEstados instantaneas;
};
