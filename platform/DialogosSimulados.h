#pragma once

#include "platform/ServicioDialogos.h"

#include <QList>
#include <QQueue>

/// A dialog service for tests: it records every box shown and answers from
/// queues filled by the test. With an empty queue a message box answers
/// Aceptar and an input box answers Cancel.
class DialogosSimulados : public ServicioDialogos
{
public:
    struct Registro {
        bool esEntrada = false;
        QString texto;
        QString titulo;
        IconoMensaje icono = IconoMensaje::Ninguno;
        BotonesMensaje botones = BotonesMensaje::Aceptar;
        QString porDefecto;
        /// Asked by `mensajeDestructivo`: No (or Cancel) is its default.
        bool destructivo = false;
    };

    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override;
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                   const QString& porDefecto = QString()) override;

    /// The next message box answers with this button.
    void respondeMensaje(RespuestaMensaje respuesta) { respuestasMensaje.enqueue(respuesta); }
    /// The next input box answers with this text (no value: Cancel).
    void respondeEntrada(std::optional<QString> respuesta) { respuestasEntrada.enqueue(respuesta); }

    /// Every box shown so far, in order.
    QList<Registro> registros;
    /// The texts of the message boxes shown so far.
    QStringList textos() const;
    void limpia() { registros.clear(); }

private:
    QQueue<RespuestaMensaje> respuestasMensaje;
    QQueue<std::optional<QString>> respuestasEntrada;
};
