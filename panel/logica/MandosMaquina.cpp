/*
 * Drives the machine from the front panel: RESET, single steps and runs act through EstadoMaquina,
 * the executor and the screen, and every ErrorMemoria is reported through the fallo signal instead
 * of being thrown. Execution, event processing and time come from three replaceable functions,
 * paso, procesaEventos and reloj; the constructor sets paso to the executor and reloj to a started
 * timer, while procesaEventos stays empty until fijaProcesaEventos. The flags ejecutando, detener
 * and fin are shared between ejecutar and the commands that arrive while it processes events:
 * pideDetener ends the run after the current instruction, abandona ends it and refuses any later
 * run.
 */
#include "panel/logica/MandosMaquina.h"

#include "core/ErrorMemoria.h"
#include "core/Maquina.h"
#include "core/ModeloTraza.h"
#include "platform/PantallaCaracteres.h"
#include "panel/logica/RespuestaDireccion.h"
#include "panel/logica/TablaProgramas.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>

const QString MandosMaquina::bannerFila1 = QStringLiteral("    Vescora    ");
const QString MandosMaquina::bannerFila2 = QStringLiteral("  Version 1.4  ");

MandosMaquina::MandosMaquina(Maquina& maquina, TablaProgramas& tabla, ModeloTraza* traza, QObject* padre)
    : QObject(padre), maquina(maquina), estado(maquina.estado), tabla(tabla), traza(traza)
{
    // The lambda holds the machine by reference, so the machine must outlive this object.
    paso = [&maquina] { return maquina.ejecutor.ejecutaInstruccion(); };
    // The shared pointer keeps the timer alive inside each copy of the lambda; times are
    // milliseconds since construction.
    auto cronometro = std::make_shared<QElapsedTimer>();
    cronometro->start();
    reloj = [cronometro] { return cronometro->elapsed(); };
}

void MandosMaquina::escribeBanner()
{
    if (PantallaCaracteres* pantalla = maquina.pantalla()) {
        pantalla->SetTexto(1, bannerFila1);
        pantalla->SetTexto(2, bannerFila2);
    }
}

void MandosMaquina::RESET()
{
    // PC restarts at the selected program's DirINSTInicial entry of the table.
    estado.reinicia(tabla.panel(TablaProgramas::DirINSTInicial));
    if (traza)
        traza->nodoTrazaAbierto = false;
    // A screen-memory failure is reported, but RESET goes on: the banner is written and reiniciado
    // is emitted.
    try {
        maquina.borraDisplayMemoria();
    } catch (const ErrorMemoria& e) {
        Q_EMIT fallo(e.mensaje());
    }
    escribeBanner();
    Q_EMIT reiniciado();
}

bool MandosMaquina::ejecutaUna()
{
    try {
        // An unset paso counts as a completed step, so the loop then ends only by Stop or the stop
        // address.
        if (!paso || paso())
            return true;
        // The executor keeps why its step failed; a stand-in step says nothing.
        if (!maquina.ejecutor.error().isEmpty())
            Q_EMIT fallo(maquina.ejecutor.error());
        return false;
    } catch (const ErrorMemoria& e) {
        Q_EMIT fallo(e.mensaje());
        return false;
    }
}

bool MandosMaquina::pasoAPaso()
{
    // A Step during a run returns false without running anything or emitting fallo.
    return !ejecutando && ejecutaUna();
}

bool MandosMaquina::enDireccionFinal() const
{
    // Only the first four characters of I_PC are compared, so anything after them is ignored.
    return estado.get_I_PC().left(4).toUpper() == estado.get_FIN().toUpper();
}

void MandosMaquina::ejecutar()
{
    // After abandona no run can start, since fin is never cleared.
    if (ejecutando || fin)
        return;
    ejecutando = true;
    Q_EMIT ejecucionIniciada();
    // The guard runs on every exit, the early return after a screen failure included; clearing
    // detener keeps the next run from stopping at once, and ejecucionTerminada always pairs with
    // ejecucionIniciada.
    auto alTerminar = qScopeGuard([this] {
        detener = false;
        ejecutando = false;
        Q_EMIT ejecucionTerminada();
    });

    try {
        maquina.redibujaPantalla();
    } catch (const ErrorMemoria& e) {
        Q_EMIT fallo(e.mensaje());
        return;
    }
    // detener is set by pideDetener or abandona during event processing, or by the stop test
    // below.
    while (!detener) {
        if (!ejecutaUna())
            break;
        // A zero wait: only the events already pending are handled.
        if (procesaEventos)
            procesaEventos(0);
        retardar();
        // Tested after the step: with FIN 0100, a step that moves PC to 0100 ends the run before
        // the instruction at 0100 executes.
        if (enDireccionFinal())
            detener = true;
    }
}

void MandosMaquina::abandona()
{
    fin = true;
    detener = true;
}

void MandosMaquina::retardar()
{
    // At least one pass of event processing, then more until the delay has
    // passed. A monotonic clock, so a wait never outlives its delay.
    const qint64 inicio = reloj();
    // Example: delay 250 at time 1000 gives limit 1250; at 1100 events are awaited for up to 150
    // ms. A delay of 0 or less still makes one pass with no wait.
    const qint64 limite = inicio + retardoInstrucciones;
    qint64 ahora = 0;
    do {
        ahora = reloj();
        if (procesaEventos)
            procesaEventos(int(std::clamp<qint64>(limite - ahora, 0, 1000)));
    } while (limite > ahora && !fin);
}

Pregunta MandosMaquina::preguntaFin() const
{
    return {QStringLiteral("Escriba la posición final hasta la que \r\ndesea ejecutar código."),
            QStringLiteral("Cambiar posición final de ejecución"), estado.get_FIN()};
}

std::optional<Aviso> MandosMaquina::respondeFin(const std::optional<QString>& respuesta)
{
    // Cancel and an empty answer both leave FIN as it was, with no message.
    if (!respuesta || respuesta->isEmpty())
        return std::nullopt;
    QString direccion;
    // FIN takes direccion as valida hands it back, not the raw answer.
    if (!RespuestaDireccion::valida(*respuesta, direccion))
        return Aviso{QStringLiteral("Error en la imputación de la posición final"), IconoMensaje::Ninguno,
                     QStringLiteral("Vescora")};
    estado.set_FIN(direccion);
    return std::nullopt;
}

Pregunta MandosMaquina::preguntaRetardo() const
{
    return {QStringLiteral("Indique en milisegundos la cantidad de retardo\r\nque desea entre instrucciones"),
            QStringLiteral("Retardo de ejecución"), QString::number(retardoInstrucciones)};
}

std::optional<Aviso> MandosMaquina::respondeRetardo(const std::optional<QString>& respuesta)
{
    if (!respuesta || respuesta->isEmpty())
        return std::nullopt;
    bool esNumero = false;
    // Surrounding blanks are ignored; "2.5" gives 2, "3.5" gives 4, "1e3" gives 1000.
    const double valor = respuesta->trimmed().toDouble(&esNumero);
    // Rounded half to even, as the conversion to a whole number does.
    const double redondeado = std::nearbyint(valor);
    // The range is checked after rounding: "2147483647.4" is taken, "2147483647.6" is refused.
    // Negative delays pass and make retardar a single pass.
    if (!esNumero || !std::isfinite(valor) || redondeado < std::numeric_limits<qint32>::min()
        || redondeado > std::numeric_limits<qint32>::max())
        return Aviso{QStringLiteral("El retardo introducido (%1) es inválido").arg(*respuesta), IconoMensaje::Critico,
                     QStringLiteral("Retardo invalido")};
    retardoInstrucciones = qint32(redondeado);
    return std::nullopt;
}
