#include "platform/VentanasEnPantalla.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

/// The frame the window system has put round a window; none (null) before
/// it has put one, or while what it tells is not yet a frame round it.
QMargins marcoPuesto(const QWidget& w)
{
    if (!w.isVisible())
        return QMargins();
    const QRect marco = w.frameGeometry();
    const QRect cliente = w.geometry();
    const QMargins m(cliente.left() - marco.left(), cliente.top() - marco.top(), marco.right() - cliente.right(),
                     marco.bottom() - cliente.bottom());
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return QMargins();
    return m;
}

/// A frame for a window before any window of the program has one to go by:
/// as much as a title bar and borders take, as Qt itself guesses for a
/// dialog. Too large a guess only leaves a little room.
const QMargins marcoSupuesto(5, 30, 5, 10);

} // namespace

VentanasEnPantalla::VentanasEnPantalla(QObject* padre)
    : QObject(padre)
{
    setObjectName(QStringLiteral("VentanasEnPantalla"));
}

void VentanasEnPantalla::instala(QCoreApplication& aplicacion)
{
    if (aplicacion.findChild<VentanasEnPantalla*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    aplicacion.installEventFilter(new VentanasEnPantalla(&aplicacion));
}

QRect VentanasEnPantalla::dentro(const QRect& marco, const QRect& area, const QSize& minimo)
{
    QRect r = marco;
    // Smaller only when larger than the area, never below the smallest size.
    r.setWidth(std::max(std::min(r.width(), area.width()), minimo.width()));
    r.setHeight(std::max(std::min(r.height(), area.height()), minimo.height()));
    // Up and left until the far edges are in, then down and right until the
    // near ones are: a window still too large keeps its title bar in sight.
    r.moveLeft(std::max(std::min(r.left(), area.right() - r.width() + 1), area.left()));
    r.moveTop(std::max(std::min(r.top(), area.bottom() - r.height() + 1), area.top()));
    return r;
}

QMargins VentanasEnPantalla::margenes(const QWidget& ventana)
{
    if (ventana.windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    // Its own frame once it has one; before its first showing, that of the
    // window it belongs to or of any other shown window of the program,
    // which the same window system framed alike.
    if (const QMargins propio = marcoPuesto(ventana); !propio.isNull())
        return propio;
    const QWidget* duena = ventana.parentWidget() ? ventana.parentWidget()->window() : nullptr;
    if (const QMargins suyo = duena ? marcoPuesto(*duena) : QMargins(); !suyo.isNull())
        return suyo;
    for (const QWidget* otra : QApplication::topLevelWidgets()) {
        if (otra == &ventana || (otra->windowFlags() & Qt::FramelessWindowHint))
            continue;
        if (const QMargins suyo = marcoPuesto(*otra); !suyo.isNull())
            return suyo;
    }
    return marcoSupuesto;
}

void VentanasEnPantalla::coloca(QWidget& ventana)
{
    if (!ventana.isWindow() || ventana.testAttribute(Qt::WA_DontShowOnScreen))
        return;
    switch (ventana.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return;
    default:
        break;
    }
    if (ventana.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QWidget* duena = ventana.parentWidget() ? ventana.parentWidget()->window() : nullptr;
    if (duena && !duena->isVisible())
        duena = nullptr;
    const QScreen* pantalla = duena ? duena->screen() : ventana.screen();
    if (!pantalla)
        return;
    const QRect area = pantalla->availableGeometry();
    const QMargins m = margenes(ventana);
    const QSize minimo = ventana.minimumSize().grownBy(m);
    const bool colocada = ventana.testAttribute(Qt::WA_Moved);
    if (!colocada && !duena) {
        // Where a window of its own goes is the window manager's choice,
        // which keeps it on the screen and clear of the others: only its
        // size is seen to.
        const QSize cabe = dentro(QRect(area.topLeft(), ventana.size().grownBy(m)), area, minimo).size().shrunkBy(m);
        if (cabe != ventana.size())
            ventana.resize(cabe);
        return;
    }
    // A window's position is its frame's; one that belongs to another goes
    // over the middle of it, as a dialog does.
    QRect marco(ventana.pos(), ventana.size().grownBy(m));
    if (!colocada)
        marco.moveCenter(duena->frameGeometry().center());
    const QRect nuevo = dentro(marco, area, minimo);
    // Placed even where it was, so that the window manager leaves it there;
    // by the inside of the frame, since until a window has been framed the
    // window system may take a frame's position for the inside's.
    if (!colocada || nuevo != marco)
        ventana.setGeometry(nuevo - m);
}

bool VentanasEnPantalla::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Show && objeto->isWidgetType())
        coloca(*static_cast<QWidget*>(objeto));
    return false;
}
