#include "MandosMaquina.h"

#include "ErrorMemoria.h"
#include "EstadoMaquina.h"
#include "Generico.h"
#include "PantallaCaracteres.h"
#include "RespuestaDireccion.h"
#include "ServicioDialogos.h"
#include "TablaProgramas.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>

const QString MandosMaquina::bannerFila1 = QStringLiteral("    Vescora    ");
const QString MandosMaquina::bannerFila2 = QStringLiteral("  Version 1.4  ");

MandosMaquina::MandosMaquina(Generico& generico, EstadoMaquina& estado, TablaProgramas& tabla, QObject* padre)
    : QObject(padre), generico(generico), estado(estado), tabla(tabla)
{
    auto cronometro = std::make_shared<QElapsedTimer>();
    cronometro->start();
    reloj = [cronometro] { return cronometro->elapsed(); };
}

void MandosMaquina::escribeBanner()
{
    if (generico.pantalla) {
        generico.pantalla->SetTexto(1, bannerFila1);
        generico.pantalla->SetTexto(2, bannerFila2);
    }
}

void MandosMaquina::RESET()
{
    estado.reinicia(tabla.panel(TablaProgramas::DirINSTInicial));
    generico.nodoTrazaAbierto = false;
    try {
        generico.borraDisplayMemoria();
    } catch (const ErrorMemoria& e) {
        generico.muestraError(e.mensaje());
    }
    escribeBanner();
    Q_EMIT reiniciado();
}

bool MandosMaquina::ejecutaUna()
{
    try {
        return !paso || paso();
    } catch (const ErrorMemoria& e) {
        generico.muestraError(e.mensaje());
        return false;
    }
}

void MandosMaquina::pasoAPaso()
{
    if (!ejecutando)
        ejecutaUna();
}

bool MandosMaquina::enDireccionFinal() const
{
    return estado.get_I_PC().left(4).toUpper() == estado.get_FIN().toUpper();
}

void MandosMaquina::ejecutar()
{
    if (ejecutando || fin)
        return;
    ejecutando = true;
    Q_EMIT ejecucionIniciada();
    auto alTerminar = qScopeGuard([this] {
        detener = false;
        ejecutando = false;
        Q_EMIT ejecucionTerminada();
    });

    try {
        generico.redibujaPantalla();
    } catch (const ErrorMemoria& e) {
        generico.muestraError(e.mensaje());
        return;
    }
    while (!detener) {
        if (!ejecutaUna())
            break;
        if (procesaEventos)
            procesaEventos(0);
        retardar();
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
    const qint64 limite = inicio + generico.retardoInstrucciones;
    qint64 ahora = 0;
    do {
        ahora = reloj();
        if (procesaEventos)
            procesaEventos(int(std::clamp<qint64>(limite - ahora, 0, 1000)));
    } while (limite > ahora && !fin);
}

void MandosMaquina::dialogoFin()
{
    const std::optional<QString> respuesta = generico.dialogos.entrada(
        QStringLiteral("Escriba la posición final hasta la que \r\ndesea ejecutar código."),
        QStringLiteral("Cambiar posición final de ejecución"), estado.get_FIN());
    if (!respuesta || respuesta->isEmpty())
        return;
    QString direccion;
    if (!RespuestaDireccion::valida(*respuesta, direccion)) {
        generico.dialogos.mensaje(QStringLiteral("Error en la imputación de la posición final"),
                                  IconoMensaje::Ninguno, QStringLiteral("Vescora"));
        return;
    }
    estado.set_FIN(direccion);
}

void MandosMaquina::dialogoRetardo()
{
    const std::optional<QString> respuesta = generico.dialogos.entrada(
        QStringLiteral("Indique en milisegundos la cantidad de retardo\r\nque desea entre instrucciones"),
        QStringLiteral("Retardo de ejecución"), QString::number(generico.retardoInstrucciones));
    if (!respuesta || respuesta->isEmpty())
        return;
    bool esNumero = false;
    const double valor = respuesta->trimmed().toDouble(&esNumero);
    // Rounded half to even, as the conversion to a whole number does.
    const double redondeado = std::nearbyint(valor);
    if (!esNumero || !std::isfinite(valor) || redondeado < std::numeric_limits<qint32>::min()
        || redondeado > std::numeric_limits<qint32>::max()) {
        generico.dialogos.mensaje(QStringLiteral("El retardo introducido (%1) es inválido").arg(*respuesta),
                                  IconoMensaje::Critico, QStringLiteral("Retardo invalido"));
        return;
    }
    generico.retardoInstrucciones = qint32(redondeado);
}
