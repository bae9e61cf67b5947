#include "panel/DialogosVentanaActiva.h"

#include <QApplication>
#include <QWidget>

namespace {

/// The first visible window among w and the windows it belongs to.
QWidget* visibleDesde(QWidget* w)
{
    while (w && !w->isVisible())
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return w;
}

} // namespace

QWidget* DialogosVentanaActiva::ventanaDelante() const
{
    if (QWidget* w = visibleDesde(QApplication::activeModalWidget()))
        return w;
    if (QWidget* w = visibleDesde(QApplication::activeWindow()))
        return w;
    return principal;
}

RespuestaMensaje DialogosVentanaActiva::mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                                BotonesMensaje botones)
{
    fijaPadre(ventanaDelante());
    return DialogosQt::mensaje(texto, icono, titulo, botones);
}

std::optional<QString> DialogosVentanaActiva::entrada(const QString& pregunta, const QString& titulo,
                                                      const QString& porDefecto)
{
    fijaPadre(ventanaDelante());
    return DialogosQt::entrada(pregunta, titulo, porDefecto);
}
