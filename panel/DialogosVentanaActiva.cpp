/*
 * Chooses the parent window for each message and input box. fijaPrincipal stores the fallback
 * window and installs an application-wide event filter once. The filter records a modal dialog's
 * owner window when that dialog hides, re-activates the owner, and forgets it on the next real
 * mouse press or key press. ventanaDelante resolves the box's parent in a fixed order, and mensaje
 * and entrada set that parent and then delegate to DialogosQt.
 */
#include "panel/DialogosVentanaActiva.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace {

/// The first visible window among w and the windows it belongs to.
QWidget* visibleDesde(QWidget* w)
{
    // Climbs through parent top-level windows until one is visible; null input, or reaching the
    // top without a visible window, gives null.
    while (w && !w->isVisible())
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return w;
}

} // namespace

void DialogosVentanaActiva::fijaPrincipal(QWidget* ventana)
{
    principal = ventana;
    // The filter is installed only once, and only when an application object exists. A call made
    // before that only stores the window, and a later call installs the filter.
    if (!vigilando && qApp) {
        qApp->installEventFilter(this);
        vigilando = true;
    }
}

QWidget* DialogosVentanaActiva::ventanaDelante() const
{
    if (QWidget* w = visibleDesde(QApplication::activeModalWidget()))
        return w;
    if (QWidget* w = visibleDesde(devuelta))
        return w;
    if (QWidget* w = visibleDesde(QApplication::activeWindow()))
        return w;
    return principal;
}

bool DialogosVentanaActiva::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Hide: {
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        // Only top-level modal QDialogs with a parent qualify. The owner may itself be hidden, so
        // visibleDesde climbs to the first visible window.
        if (dialogo && dialogo->isWindow() && dialogo->isModal() && dialogo->parentWidget()) {
            QWidget* dueno = visibleDesde(dialogo->parentWidget()->window());
            if (dueno) {
                devuelta = dueno;
                dueno->activateWindow();
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // Only events from the window system, meaning the user acting, clear the remembered owner;
        // synthesized events do not.
        if (evento->spontaneous())
            devuelta = nullptr;
        break;
    default:
        break;
    }
    // Every event goes on to its target, because this filter only watches.
    return QObject::eventFilter(objeto, evento);
}

RespuestaMensaje DialogosVentanaActiva::mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                                BotonesMensaje botones)
{
    // The parent is chosen again before every box, so it follows whichever window is currently in
    // front.
    fijaPadre(ventanaDelante());
    return DialogosQt::mensaje(texto, icono, titulo, botones);
}

std::optional<QString> DialogosVentanaActiva::entrada(const QString& pregunta, const QString& titulo,
                                                      const QString& porDefecto)
{
    fijaPadre(ventanaDelante());
    return DialogosQt::entrada(pregunta, titulo, porDefecto);
}
