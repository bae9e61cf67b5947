/*
 * Records each box in `registros` and pops the next queued answer; `textos` narrows the record
 * down to message boxes only.
 */
#include "platform/DialogosSimulados.h"

#include <QStringList>

RespuestaMensaje DialogosSimulados::mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                            BotonesMensaje botones)
{
    // The value `tomaDestructivo()` gives at call time fills `destructivo`, so a test can check
    // the default a destructive question would have had.
    registros.append({false, texto, titulo, icono, botones, QString(), tomaDestructivo()});
    return respuestasMensaje.isEmpty() ? RespuestaMensaje::Aceptar : respuestasMensaje.dequeue();
}

std::optional<QString> DialogosSimulados::entrada(const QString& pregunta, const QString& titulo,
                                                  const QString& porDefecto)
{
    // Input records always list AceptarCancelar buttons and keep `destructivo` false.
    registros.append({true, pregunta, titulo, IconoMensaje::Ninguno, BotonesMensaje::AceptarCancelar, porDefecto});
    return respuestasEntrada.isEmpty() ? std::nullopt : respuestasEntrada.dequeue();
}

QStringList DialogosSimulados::textos() const
{
    QStringList lista;
    for (const Registro& r : registros)
        if (!r.esEntrada)
            lista.append(r.texto);
    return lista;
}
