/*
 * Keeps three structures in step: the QStringList shown through the model, the fixed array of
 * program rows (row k matches list entry k), and the four panel captions copied from the selected
 * row. Insertions into and removals from the list go through the model's begin/end calls, so an
 * attached view follows them. actualizaDatosProgramaActual derives the panels and PC from the
 * shown text. Selecting after a load and both delete paths call it once the list and rows are
 * settled.
 */
#include "panel/logica/TablaProgramas.h"

#include "core/EstadoMaquina.h"
#include "platform/Hex.h"

TablaProgramas::TablaProgramas(EstadoMaquina& estado, QObject* padre)
    : QAbstractListModel(padre), estado(estado)
{
    paneles.fill(QStringLiteral("0000"));
}

int TablaProgramas::rowCount(const QModelIndex& padre) const
{
    // A flat list: only the invisible root has children.
    return padre.isValid() ? 0 : int(lista.size());
}

QVariant TablaProgramas::data(const QModelIndex& indice, int rol) const
{
    // Only the display and edit roles carry the name. Every other role, and any row past the list,
    // gives an empty QVariant.
    if (!indice.isValid() || indice.row() >= lista.size() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return QVariant();
    return lista.at(indice.row());
}

void TablaProgramas::vaciaLista()
{
    beginResetModel();
    lista.clear();
    endResetModel();
}

void TablaProgramas::limpia()
{
    for (int fila = 0; fila < maxProgramas; ++fila)
        vaciaFila(fila);
    vaciaLista();
    mostrado.clear();
    paneles.fill(QStringLiteral("0000"));
    listaActiva = false;
    botonesActivos = false;
    Q_EMIT cambiado();
}

void TablaProgramas::vaciaFila(int fila)
{
    programas[size_t(fila)].fill(QString());
}

void TablaProgramas::fijaTextoMostrado(const QString& texto)
{
    if (mostrado == texto)
        return;
    mostrado = texto;
    Q_EMIT cambiado();
}

bool TablaProgramas::admite(const QString& nombre) const
{
    // A listed name is admitted even when the table is full, because registering it adds nothing.
    return lista.contains(nombre) || lista.size() < maxProgramas;
}

TablaProgramas::Registro TablaProgramas::registra(const QString& nombre, quint16 direccionInstrucciones,
                                                  quint32 numCodigo, quint16 direccionDatos,
                                                  quint32 numDatos)
{
    if (lista.contains(nombre))
        return Registro::YaListado;
    if (lista.size() >= maxProgramas)
        return Registro::TablaLlena;

    // The last address of an empty block is its first one; sums wrap at 64 KB.
    auto ultima = [](quint16 primera, quint32 cuenta) {
        // Example: primera FFFE with cuenta 4 gives (FFFE + 3) & FFFF = 0001. With cuenta 1 it
        // gives FFFE itself.
        return cuenta == 0 ? primera : quint16((primera + cuenta - 1) & 0xFFFF);
    };
    // The row used is the one at index lista.size() before the append, so it pairs with the entry
    // appended below.
    FilaPrograma& fila = programas[size_t(lista.size())];
    fila[0] = nombre;
    fila[1] = Hex::texto(direccionInstrucciones, 4);
    fila[2] = Hex::texto(ultima(direccionInstrucciones, numCodigo), 4);
    fila[3] = Hex::texto(direccionDatos, 4);
    fila[4] = Hex::texto(ultima(direccionDatos, numDatos), 4);
    beginInsertRows(QModelIndex(), int(lista.size()), int(lista.size()));
    lista.append(nombre);
    endInsertRows();
    Q_EMIT cambiado();
    return Registro::Registrado;
}

void TablaProgramas::habilitaBotones()
{
    if (botonesActivos)
        return;
    botonesActivos = true;
    Q_EMIT cambiado();
}

void TablaProgramas::seleccionaTrasCarga(const QString& nombre)
{
    // Sets mostrado directly, skipping fijaTextoMostrado's equality check and its own signal.
    mostrado = nombre;
    actualizaDatosProgramaActual();
    listaActiva = true;
    Q_EMIT cambiado();
}

void TablaProgramas::actualizaDatosProgramaActual()
{
    if (lista.isEmpty()) {
        paneles.fill(QStringLiteral("0000"));
        Q_EMIT cambiado();
        return;
    }
    for (int fila = 0; fila < lista.size(); ++fila) {
        const FilaPrograma& datos = programas[size_t(fila)];
        // Matches by name and stops at the first match; names are unique because registra refuses
        // a listed one.
        if (datos[0] == mostrado) {
            for (int p = 0; p < 4; ++p)
                paneles[size_t(p)] = datos[size_t(p + 1)];
            Q_EMIT cambiado();
            estado.set_PC(datos[1]);
            return;
        }
    }
    // No row matched: the panels keep their captions and this path emits no cambiado.
    estado.set_PC(QString());
}

void TablaProgramas::eliminaSeleccionado()
{
    const qsizetype indice = lista.indexOf(mostrado);
    if (indice >= 0) {
        beginRemoveRows(QModelIndex(), int(indice), int(indice));
        lista.removeAt(indice);
        endRemoveRows();
        // Later rows move up by one so that rows keep following the list.
        for (int fila = int(indice); fila < maxProgramas - 1; ++fila)
            programas[size_t(fila)] = programas[size_t(fila + 1)];
        vaciaFila(maxProgramas - 1);
    }
    if (lista.isEmpty()) {
        mostrado.clear();
        listaActiva = false;
        botonesActivos = false;
    } else {
        // With entries left, the first one becomes the shown text, so its addresses reach the
        // panels and PC in the call below.
        mostrado = lista.first();
    }
    Q_EMIT cambiado();
    actualizaDatosProgramaActual();
}

void TablaProgramas::eliminaTodos()
{
    vaciaLista();
    mostrado.clear();
    for (int fila = 0; fila < maxProgramas; ++fila)
        vaciaFila(fila);
    listaActiva = false;
    botonesActivos = false;
    Q_EMIT cambiado();
    // The list is now empty, so this sets the panels to "0000" and leaves PC alone.
    actualizaDatosProgramaActual();
}
