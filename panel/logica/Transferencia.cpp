/*
 * Loads a program in two stages. preparaCarga reads and checks the file without changing anything.
 * transfiere then writes the bytes through the machine inside one memory transaction and registers
 * the program afterwards. transfiere repeats the open-image and room checks, so a change between
 * the two calls is still caught. escribeParte drives the progress signal with one of the two
 * percentage functions, so data continues the bar from where code left it.
 */
#include "panel/logica/Transferencia.h"

#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "core/FicheroEjecutable.h"
#include "core/Maquina.h"
#include "panel/logica/TablaProgramas.h"
#include "platform/Hex.h"

#include <cmath>

namespace {

double limita(double v)
{
    // Clamps a bar value into 0..100.
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

} // namespace

Transferencia::Transferencia(Maquina& maquina, TablaProgramas& tabla, ProcesaEventos procesaEventos,
                             QObject* padre)
    : QObject(padre), maquina(maquina), tabla(tabla), procesaEventos(std::move(procesaEventos))
{
}

double Transferencia::porcentajeCodigo(quint32 k, quint32 numCodigo, quint32 numDatos)
{
    // An empty program (N + D = 0) has no share to show: the bar stays at 0.
    const double total = double(numCodigo) + double(numDatos);
    if (total == 0)
        return 0;
    // Example: 30 code and 10 data bytes; after code byte 30 the bar is 30/40 × 99 = 74.25.
    return limita(std::fabs(double(k) / total) * 99);
}

double Transferencia::porcentajeDatos(quint32 j, quint32 numCodigo, quint32 numDatos)
{
    const double total = double(numCodigo) + double(numDatos);
    if (total == 0)
        return 0;
    // The code's share, rounded half to even.
    const double base = std::nearbyint(double(numCodigo) / total * 99);
    return limita(std::fabs(double(j) / total) * 99 + base);
}

QString Transferencia::textoCuenta(quint32 total)
{
    // Only exactly 1 is singular; 0 takes the plural.
    return QString::number(total) + (total == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

namespace {

QString mensajeSinImagen()
{
    return QStringLiteral("No hay ninguna imagen de memoria abierta: el programa no se ha cargado.");
}

QString mensajeTablaLlena(const QString& nombre)
{
    return QStringLiteral("Ya hay %1 programas en la lista; elimine alguno antes de cargar \"%2\".")
        .arg(TablaProgramas::maxProgramas)
        .arg(nombre);
}

} // namespace

Transferencia::Preparada Transferencia::preparaCarga(const Maquina& maquina, const TablaProgramas& tabla,
                                                    const QString& ruta, const QString& nombre)
{
    FicheroEjecutable::Lectura lectura = FicheroEjecutable::lee(ruta);
    Preparada r;
    // The checks run in order (file, open image, room), and the first failure sets the message
    // with no program.
    if (!lectura.valida)
        r.error = lectura.error;
    else if (!maquina.baseDatosMemoria.abierta())
        r.error = mensajeSinImagen();
    else if (!tabla.admite(nombre))
        r.error = mensajeTablaLlena(nombre);
    else
        r.programa = std::move(lectura.programa);
    return r;
}

bool Transferencia::transfiere(const QString& nombre, const ProgramaEjecutable& programa, QString& error)
{
    if (!maquina.baseDatosMemoria.abierta()) {
        error = mensajeSinImagen();
        return false;
    }
    if (!tabla.admite(nombre)) {
        error = mensajeTablaLlena(nombre);
        return false;
    }
    // All or nothing: the bytes go into the image as one transaction, and
    // the program is listed only once they are all in the file.
    try {
        maquina.baseDatosMemoria.enTransaccion([&] {
            escribeParte(programa, programa.direccionInstrucciones, programa.codigo, &porcentajeCodigo);
            escribeParte(programa, programa.direccionDatos, programa.datos, &porcentajeDatos);
        });
    } catch (const ErrorMemoria& e) {
        // Memory is as it was before the transfer (and so, through the
        // image's announcement, is the screen).
        error = e.mensaje();
        return false;
    }
    tabla.habilitaBotones();
    // A name that is listed already leaves its row as it was, yet is still selected below.
    tabla.registra(nombre, programa.direccionInstrucciones, programa.numCodigo, programa.direccionDatos,
                   programa.numDatos);
    // Selecting the program also sets PC, through the table, to its first instruction address.
    tabla.seleccionaTrasCarga(nombre);
    return true;
}

void Transferencia::escribeParte(const ProgramaEjecutable& programa, quint16 desde, const std::vector<quint8>& bytes,
                                 Porcentaje porcentaje)
{
    quint16 d = desde;
    quint32 n = 1;
    for (quint8 byte : bytes) {
        // The totals come from the header counts, not from bytes.size(). Byte n's value is emitted
        // before that byte is written.
        Q_EMIT progreso(porcentaje(n, programa.numCodigo, programa.numDatos));
        // Pending events run in the middle of the transaction. An empty function skips this step.
        if (procesaEventos)
            procesaEventos();
        maquina.escribeMemoria(d, byte);
        // The cast wraps FFFF back to 0000.
        d = quint16(d + 1);
        ++n;
    }
}
