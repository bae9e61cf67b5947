#include "Transferencia.h"

#include "BancoMemoria.h"
#include "ErrorMemoria.h"
#include "FicheroEjecutable.h"
#include "Generico.h"
#include "TablaProgramas.h"

#include <cmath>

namespace {

double limita(double v)
{
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

} // namespace

Transferencia::Transferencia(Generico& generico, TablaProgramas& tabla, ProcesaEventos procesaEventos,
                             QObject* padre)
    : QObject(padre), generico(generico), tabla(tabla), procesaEventos(std::move(procesaEventos))
{
}

double Transferencia::porcentajeCodigo(quint32 k, quint32 numCodigo, quint32 numDatos)
{
    // An empty program (N + D = 0) has no share to show: the bar stays at 0.
    const double total = double(numCodigo) + double(numDatos);
    if (total == 0)
        return 0;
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
        .arg(Generico::maxProgramas)
        .arg(nombre);
}

} // namespace

std::optional<ProgramaEjecutable> Transferencia::preparaCarga(Generico& generico, const TablaProgramas& tabla,
                                                              const QString& ruta, const QString& nombre)
{
    FicheroEjecutable::Lectura lectura = FicheroEjecutable::lee(ruta);
    QString error;
    if (!lectura.valida)
        error = lectura.error;
    else if (!generico.baseDatosMemoria)
        error = mensajeSinImagen();
    else if (!tabla.admite(nombre))
        error = mensajeTablaLlena(nombre);
    if (!error.isEmpty()) {
        generico.muestraError(error);
        return std::nullopt;
    }
    return std::move(lectura.programa);
}

bool Transferencia::transfiere(const QString& nombre, const ProgramaEjecutable& programa, QString& error)
{
    if (!generico.baseDatosMemoria) {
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
        generico.baseDatosMemoria->enTransaccion([&] {
            escribeParte(programa, programa.direccionInstrucciones, programa.codigo, &porcentajeCodigo);
            escribeParte(programa, programa.direccionDatos, programa.datos, &porcentajeDatos);
        });
    } catch (const ErrorMemoria& e) {
        error = e.mensaje();
        // Memory is as it was before the transfer; so is the screen again.
        generico.redibujaPantalla();
        return false;
    }
    tabla.habilitaBotones();
    tabla.registra(nombre, programa.direccionInstrucciones, programa.numCodigo, programa.direccionDatos,
                   programa.numDatos);
    tabla.seleccionaTrasCarga(nombre);
    return true;
}

void Transferencia::escribeParte(const ProgramaEjecutable& programa, quint16 desde, const std::vector<quint8>& bytes,
                                 Porcentaje porcentaje)
{
    quint16 d = desde;
    quint32 n = 1;
    for (quint8 byte : bytes) {
        Q_EMIT progreso(porcentaje(n, programa.numCodigo, programa.numDatos));
        if (procesaEventos)
            procesaEventos();
        generico.escribeMemoria(Generico::hex(d, 4), Generico::hex(byte, 2));
        d = quint16(d + 1);
        ++n;
    }
}
