#include "platform/ServicioDialogos.h"

#include <QScopeGuard>

#include <cstdio>

RespuestaMensaje ServicioDialogos::mensajeDestructivo(const QString& texto, IconoMensaje icono, const QString& titulo,
                                                      BotonesMensaje botones)
{
    destructivo = true;
    // A service that never took the mark leaves it to no later box.
    const auto limpia = qScopeGuard([this] { destructivo = false; });
    return mensaje(texto, icono, titulo, botones);
}

RespuestaMensaje ServicioDialogos::porDefecto(BotonesMensaje botones, bool destructivo)
{
    switch (botones) {
    case BotonesMensaje::Aceptar: return RespuestaMensaje::Aceptar;
    case BotonesMensaje::AceptarCancelar: return destructivo ? RespuestaMensaje::Cancelar : RespuestaMensaje::Aceptar;
    case BotonesMensaje::SiNo:
    case BotonesMensaje::SiNoCancelar: return destructivo ? RespuestaMensaje::No : RespuestaMensaje::Si;
    }
    return RespuestaMensaje::Aceptar;
}

void ServicioDialogos::escribeEnError(const QString& titulo, const QString& texto, const QString& respuesta)
{
    // One line ending per line, as a terminal shows it, and the text whole
    // before a box can keep the program waiting.
    QString linea = texto;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!titulo.isEmpty())
        linea.prepend(titulo + QStringLiteral(": "));
    if (!respuesta.isEmpty())
        linea += QStringLiteral(" [") + respuesta + u']';
    linea += u'\n';
    std::fputs(linea.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void ServicioDialogos::muestraFinal(const Aviso& aviso)
{
    escribeEnError(aviso.titulo, aviso.texto);
    if (!oculta)
        muestra(aviso);
}
