#include "TablaProgramas.h"

#include "EstadoMaquina.h"
#include "Generico.h"

TablaProgramas::TablaProgramas(Generico& generico, EstadoMaquina& estado, QObject* padre)
    : QObject(padre), generico(generico), estado(estado)
{
    paneles.fill(QStringLiteral("0000"));
}

void TablaProgramas::limpia()
{
    for (int fila = 0; fila < Generico::maxProgramas; ++fila)
        vaciaFila(fila);
    lista.clear();
    mostrado.clear();
    paneles.fill(QStringLiteral("0000"));
    listaActiva = false;
    botonesActivos = false;
    Q_EMIT cambiado();
}

void TablaProgramas::vaciaFila(int fila)
{
    generico.programas[size_t(fila)].fill(QString());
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
    return lista.contains(nombre) || lista.size() < Generico::maxProgramas;
}

TablaProgramas::Registro TablaProgramas::registra(const QString& nombre, quint16 direccionInstrucciones,
                                                  quint32 numCodigo, quint16 direccionDatos,
                                                  quint32 numDatos)
{
    if (lista.contains(nombre))
        return Registro::YaListado;
    if (lista.size() >= Generico::maxProgramas)
        return Registro::TablaLlena;

    // The last address of an empty block is its first one; sums wrap at 64 KB.
    auto ultima = [](quint16 primera, quint32 cuenta) {
        return cuenta == 0 ? primera : quint16((primera + cuenta - 1) & 0xFFFF);
    };
    Generico::FilaPrograma& fila = generico.programas[size_t(lista.size())];
    fila[0] = nombre;
    fila[1] = Generico::hex(direccionInstrucciones, 4);
    fila[2] = Generico::hex(ultima(direccionInstrucciones, numCodigo), 4);
    fila[3] = Generico::hex(direccionDatos, 4);
    fila[4] = Generico::hex(ultima(direccionDatos, numDatos), 4);
    lista.append(nombre);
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
        const Generico::FilaPrograma& datos = generico.programas[size_t(fila)];
        if (datos[0] == mostrado) {
            for (int p = 0; p < 4; ++p)
                paneles[size_t(p)] = datos[size_t(p + 1)];
            Q_EMIT cambiado();
            estado.set_PC(datos[1]);
            return;
        }
    }
    estado.set_PC(QString());
}

void TablaProgramas::eliminaSeleccionado()
{
    const qsizetype indice = lista.indexOf(mostrado);
    if (indice >= 0) {
        lista.removeAt(indice);
        // Later rows move up by one so that rows keep following the list.
        for (int fila = int(indice); fila < Generico::maxProgramas - 1; ++fila)
            generico.programas[size_t(fila)] = generico.programas[size_t(fila + 1)];
        vaciaFila(Generico::maxProgramas - 1);
    }
    if (lista.isEmpty()) {
        mostrado.clear();
        listaActiva = false;
        botonesActivos = false;
    } else {
        mostrado = lista.first();
    }
    Q_EMIT cambiado();
    actualizaDatosProgramaActual();
}

void TablaProgramas::eliminaTodos()
{
    lista.clear();
    mostrado.clear();
    for (int fila = 0; fila < Generico::maxProgramas; ++fila)
        vaciaFila(fila);
    listaActiva = false;
    botonesActivos = false;
    Q_EMIT cambiado();
    actualizaDatosProgramaActual();
}
