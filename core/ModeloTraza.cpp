/*
 * Builds a Qt item model of a three-level trace tree (run roots, instruction nodes, register
 * nodes) over flat storage. Roots sit in one vector, and each records the index of its first node.
 * Instruction nodes are parallel vectors of pooled text number, class and snapshot number.
 * anotaRaiz and anotaNodo only append at the end, inside insert notifications, and borra empties
 * everything inside a reset. Every index packs a number shifted left two bits with its kind in the
 * low bits, and parent() finds a node's root by binary search over the roots' starts.
 */
#include "core/ModeloTraza.h"

#include "core/EstadoMaquina.h"

#include <algorithm>

ModeloTraza::ModeloTraza(const EstadoMaquina& estado, QObject* padre)
    : QAbstractItemModel(padre), estado(estado)
{
}

void ModeloTraza::anotaRaiz()
{
    // A root opens once per run: nodoTrazaAbierto stays set until setDeshabilitado(true) or borra
    // clears it.
    if (!trazaDeshabilitada && !nodoTrazaAbierto)
        abreRaiz();
}

void ModeloTraza::abreRaiz()
{
    // Counted before use, so the first root after a clear is R1.
    ++contadorTraza;
    const int fila = int(raices.size());
    beginInsertRows(QModelIndex(), fila, fila);
    // inicio is textos.size(), so the root's nodes begin with the next node appended, and
    // primeraClave is the key number that node will show.
    raices.push_back(Raiz{QStringLiteral("PC=") + estado.texto(EstadoMaquina::I_PC), contadorTraza,
                          contadorInstrucciones, textos.size()});
    endInsertRows();
    nodoTrazaAbierto = true;
}

void ModeloTraza::anotaNodo(const QString& textoInstruccion, int claseInstruccion)
{
    if (trazaDeshabilitada)
        return;
    // A node always goes under a root: should the tree be empty here (a
    // caller that skipped the root step), open one first.
    if (raices.empty())
        abreRaiz();
    const size_t raiz = raices.size() - 1;
    // Row inside the root is the global node index minus the root's start: with inicio 10 and 13
    // nodes held, the new node is row 3.
    const int fila = int(textos.size() - raices[raiz].inicio);
    const quint32 texto = reserva.interna(textoInstruccion);
    // Without estados the node stores sinEstado, which makes rowCount and index() give it no
    // register children.
    const quint32 instantanea = conEstados ? instantaneas.anota(estado) : sinEstado;

    // The parent index is built exactly as index() builds a top-level root, so the view recognises
    // it.
    beginInsertRows(createIndex(int(raiz), 0, id(raiz, tipoRaiz)), fila, fila);
    textos.push_back(texto);
    // Stored in a byte, so the class is clamped: 300 is kept as 255 and -1 as 0.
    clases.push_back(quint8(std::clamp(claseInstruccion, 0, 255)));
    estadosNodo.push_back(instantanea);
    endInsertRows();
    // Node keys are computed from the root's primeraClave plus the node's offset, not read from
    // this counter.
    ++contadorInstrucciones;
}

void ModeloTraza::borra()
{
    // Clearing inside a model reset makes views drop every index; shrink_to_fit also gives back
    // the memory.
    beginResetModel();
    raices.clear();
    raices.shrink_to_fit();
    textos.clear();
    textos.shrink_to_fit();
    clases.clear();
    clases.shrink_to_fit();
    estadosNodo.clear();
    estadosNodo.shrink_to_fit();
    reserva.vacia();
    instantaneas.vacia();
    endResetModel();
    // With both counters at 0, the next root is R1 and its first node is I0.
    nodoTrazaAbierto = false;
    contadorTraza = 0;
    contadorInstrucciones = 0;
}

void ModeloTraza::setDeshabilitado(bool valor)
{
    // An unchanged value emits nothing, so bindings that write the property back do not loop.
    if (valor == trazaDeshabilitada)
        return;
    trazaDeshabilitada = valor;
    // Closing the root means the next run after switching back on opens a fresh root instead of
    // appending to the old one.
    if (valor)
        nodoTrazaAbierto = false;
    Q_EMIT deshabilitadoCambiado(valor);
}

void ModeloTraza::setEstados(bool valor)
{
    if (valor == conEstados)
        return;
    conEstados = valor;
    Q_EMIT estadosCambiado(valor);
}

size_t ModeloTraza::raizDe(size_t nodo) const
{
    // Last root whose first node is at or before this one (a root left
    // without nodes shares its start with the next).
    const auto it = std::upper_bound(raices.begin(), raices.end(), nodo,
                                     [](size_t n, const Raiz& r) { return n < r.inicio; });
    // upper_bound finds the first root starting after the node, and one back is its root. Starts
    // 0,4,4,9 with node 4 give position 3, so root 2; the empty root 1 is skipped.
    return size_t(it - raices.begin()) - 1;
}

size_t ModeloTraza::finDe(size_t raiz) const
{
    // The last root runs to the end of the node vectors.
    return raiz + 1 < raices.size() ? raices[raiz + 1].inicio : textos.size();
}

QModelIndex ModeloTraza::index(int fila, int columna, const QModelIndex& padre) const
{
    if (fila < 0 || columna != 0)
        return QModelIndex();
    if (!padre.isValid())
        return size_t(fila) < raices.size() ? createIndex(fila, 0, id(size_t(fila), tipoRaiz)) : QModelIndex();
    const size_t n = numeroDe(padre);
    switch (tipoDe(padre)) {
    case tipoRaiz: {
        // An instruction row is an offset from its root's start, kept inside that root's span by
        // finDe.
        const size_t nodo = raices[n].inicio + size_t(fila);
        return nodo < finDe(n) ? createIndex(fila, 0, id(nodo, tipoInstruccion)) : QModelIndex();
    }
    case tipoInstruccion:
        // A register index carries the instruction's node number; its row says which register it
        // is.
        return estadosNodo[n] != sinEstado && fila < AlmacenEstados::numRegistros
                   ? createIndex(fila, 0, id(n, tipoRegistro))
                   : QModelIndex();
    default:
        return QModelIndex();
    }
}

QModelIndex ModeloTraza::parent(const QModelIndex& hijo) const
{
    if (!hijo.isValid())
        return QModelIndex();
    const size_t n = numeroDe(hijo);
    switch (tipoDe(hijo)) {
    case tipoInstruccion: {
        // Roots are the top-level rows, so a root's number is also its row.
        const size_t r = raizDe(n);
        return createIndex(int(r), 0, id(r, tipoRaiz));
    }
    case tipoRegistro: {
        const size_t r = raizDe(n);
        // The register's parent row is the instruction's offset within its own root.
        return createIndex(int(n - raices[r].inicio), 0, id(n, tipoInstruccion));
    }
    default:
        return QModelIndex();
    }
}

int ModeloTraza::rowCount(const QModelIndex& padre) const
{
    if (!padre.isValid())
        return int(raices.size());
    if (padre.column() != 0)
        return 0;
    const size_t n = numeroDe(padre);
    switch (tipoDe(padre)) {
    // A root's child count is the span up to the next root's start, which is zero for a root left
    // empty.
    case tipoRaiz: return int(finDe(n) - raices[n].inicio);
    case tipoInstruccion: return estadosNodo[n] != sinEstado ? AlmacenEstados::numRegistros : 0;
    default: return 0;
    }
}

int ModeloTraza::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ModeloTraza::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return QVariant();
    const size_t n = numeroDe(indice);
    switch (tipoDe(indice)) {
    case tipoRaiz: {
        const Raiz& r = raices[n];
        switch (rol) {
        case Qt::DisplayRole: return r.texto;
        case rolClase: return claseRaiz;
        case rolClave: return QStringLiteral("R%1").arg(r.numero);
        case rolExpandido: return true;
        default: return QVariant();
        }
    }
    case tipoInstruccion:
        switch (rol) {
        case Qt::DisplayRole: return reserva.texto(textos[n]);
        case rolClase: return int(clases[n]);
        case rolClave: {
            const Raiz& r = raices[raizDe(n)];
            // With primeraClave 7 and inicio 20, node 22 shows "I9".
            return QStringLiteral("I%1").arg(r.primeraClave + qint64(n - r.inicio));
        }
        case rolExpandido: return false;
        default: return QVariant();
        }
    case tipoRegistro:
        switch (rol) {
        case Qt::DisplayRole: {
            // The row is taken directly as the register, and the text is "name=value" from that
            // node's snapshot.
            const auto registro = AlmacenEstados::Registro(indice.row());
            return AlmacenEstados::nombre(registro) + u'=' + instantaneas.texto(estadosNodo[n], registro);
        }
        case rolExpandido: return false;
        default: return QVariant();
        }
    }
    return QVariant();
}

Qt::ItemFlags ModeloTraza::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Register nodes are marked as leaves so views need not ask for their children.
    if (tipoDe(indice) == tipoRegistro)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QHash<int, QByteArray> ModeloTraza::roleNames() const
{
    // Keeping the base names preserves display and the other standard roles next to the three
    // added ones.
    QHash<int, QByteArray> nombres = QAbstractItemModel::roleNames();
    nombres.insert(rolClase, "clase");
    nombres.insert(rolClave, "clave");
    nombres.insert(rolExpandido, "expandido");
    return nombres;
}
