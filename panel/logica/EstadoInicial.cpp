#include "panel/logica/EstadoInicial.h"

#include "core/BancoMemoria.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "panel/logica/TablaProgramas.h"
#include "core/TrazaEjecucion.h"
#include "platform/PantallaVescora.h"
#include "platform/RetencionImagen.h"

#include <QDir>
#include <QFile>

const QString EstadoInicial::nombreImagen = QStringLiteral("memoria.mdb");

namespace {

/// The state letter of process `proceso`, 0 when it cannot be read.
char estadoDe(pid_t proceso)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(proceso));
    return stat.open(QIODevice::ReadOnly) ? PantallaVescora::estadoDe(stat.read(4096)) : 0;
}

/// The message for the user when the image at `rutaImagen` cannot be
/// opened: the memory image's own message, or, for an image another copy
/// holds or another program locks, one sentence that names the image once.
QString mensajeSinImagen(const QString& rutaImagen, const ErrorMemoria& error)
{
    const QString nombre = QDir::toNativeSeparators(rutaImagen);
    const QString cierre = QStringLiteral("\r\n\r\nVescora no puede funcionar sin ella y se cerrará.");
    if (error.causa() == ErrorMemoria::Causa::EnUso) {
        // The copy is named by its process, so that its user can find it
        // where no window of it is seen (a display no screen shows). A copy
        // stopped with Ctrl+Z looks closed to its user, who is told how to
        // get it back.
        const pid_t copia = RetencionImagen::proceso(rutaImagen);
        if (copia > 0 && PantallaVescora::detenido(estadoDe(copia)))
            return QStringLiteral("No se puede abrir la imagen de memoria \"%1\": está en uso por otra copia de Vescora "
                                  "(proceso %2), que está detenida (Ctrl+Z): la orden fg en el terminal desde el que "
                                  "se inició la hace continuar.")
                       .arg(nombre)
                       .arg(copia)
                + cierre;
        if (copia > 0)
            return QStringLiteral("No se puede abrir la imagen de memoria \"%1\": está en uso por otra copia de Vescora "
                                  "(proceso %2).")
                       .arg(nombre)
                       .arg(copia)
                + cierre;
        // Its process cannot be found (another user's, say).
        return QStringLiteral("No se puede abrir la imagen de memoria \"%1\": está en uso por otra copia de Vescora.")
                   .arg(nombre)
            + cierre;
    }
    if (error.causa() == ErrorMemoria::Causa::Bloqueada)
        return QStringLiteral("No se puede abrir la imagen de memoria \"%1\": otro programa la tiene bloqueada.")
                   .arg(nombre)
            + cierre;
    return QStringLiteral("No se puede abrir la imagen de memoria \"%1\":\r\n%2").arg(nombre, error.mensaje()) + cierre;
}

} // namespace

QString EstadoInicial::aplica(Generico& generico, Maquina& maquina, TablaProgramas& tabla, TrazaEjecucion& traza,
                              const QString& rutaAplicacion)
{
    traza.traza().contadorTraza = 0;
    traza.traza().contadorInstrucciones = 0;
    generico.rutaAplicacion = rutaAplicacion;

    const QString rutaImagen = QDir(rutaAplicacion).filePath(nombreImagen);
    try {
        // Made only where the name is free, in one step: of two copies
        // starting at once one makes it, and the other opens it or finds
        // it in use. Its user's alone, made so, or, when an earlier version
        // made it with the umask's mode, replaced once open by a private
        // copy that no other user has open: another user who has it open
        // could lock it and keep the program from starting.
        BancoMemoria::creaEnBlanco(rutaImagen, BancoMemoria::Creacion::SiFalta, BancoMemoria::Acceso::Privado);
        maquina.baseDatosMemoria.abre(rutaImagen, BancoMemoria::Acceso::Privado);
    } catch (const ErrorMemoria& e) {
        return mensajeSinImagen(rutaImagen, e);
    }

    tabla.limpia();
    maquina.iniciaEstado();
    traza.grid().restauraGrid(ModeloGridTraza::registrosPorDefecto());
    generico.imagenMemoria = QStringLiteral("Memoria.mdb");
    return QString();
}
