/*
 * Lays out and paints a framed container. ajustaTamanios derives the frame, title-line and panel
 * rectangles from the control's twips size and fits every child widget into the panel. paintEvent
 * then draws from those stored rectangles. The title and the panel are kept relative to the frame,
 * so painting translates them by the frame's top-left corner. A resize, a twips size change or a
 * new caption all go through ajustaTamanios; a move only adopts the new pixel position.
 */
#include "controls/Foldstack/Foldstack.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/Twips.h"

#include <QPainter>

namespace {

QRect aPixeles(const QRect& twips)
{
    return QRect(Twips::aPixeles(twips.x()), Twips::aPixeles(twips.y()), Twips::aPixeles(twips.width()),
                 Twips::aPixeles(twips.height()));
}

} // namespace

Foldstack::Foldstack(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , GeometriaPlegable(this)
{
}

void Foldstack::ajustaTamanios()
{
    const int w = widthTwips();
    const int h = heightTwips();
    // The frame starts at its fixed left of 120 and is 195 twips narrower and 90 twips shorter
    // than the control. For a 3000 x 2000 twips control: the frame is 2805 x 1910 and the panel is
    // 2565 wide. With a title, the panel starts at 360 and is 1430 high, so contained controls get
    // 260, 380, 2525 x 1390.
    marco.setWidth(w - 195);
    marco.setHeight(h - 90);
    rectLabel.setWidth(marco.width());
    panel.setWidth(marco.width() - 240);
    if (!titulo.isEmpty()) {
        // Below the title line, where it was designed.
        panel.moveTop(360);
        panel.setHeight(marco.height() - 480);
    } else {
        // Without a title, the panel rises by 120 twips and grows by the same amount.
        panel.moveTop(240);
        panel.setHeight(marco.height() - 360);
    }

    // Contained controls: 20 twips inside the panel on every side.
    const QRect dentro(marco.left() + panel.left() + 20, marco.top() + panel.top() + 20, panel.width() - 40,
                       panel.height() - 40);
    for (QObject* hijo : children()) {
        auto* control = qobject_cast<QWidget*>(hijo);
        if (!control || control->isWindow())
            continue;
        // Children that keep a twips geometry get exact twips; others get the rectangle rounded to
        // pixels.
        if (auto* g = dynamic_cast<GeometriaPlegable*>(control))
            g->setGeometriaTwips(dentro.x(), dentro.y(), dentro.width(), dentro.height());
        else
            control->setGeometry(aPixeles(dentro));
    }
    update();
}

void Foldstack::setCaption(const QString& texto)
{
    titulo = texto;
    notificaCambio(QStringLiteral("caption"));
    ajustaTamanios();
}

void Foldstack::leePropiedades(const BolsaPropiedades& bolsa)
{
    if (const auto t = bolsa.leeTexto(QStringLiteral("caption"), QString()))
        setCaption(*t);
}

void Foldstack::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeTexto(QStringLiteral("caption"), titulo, QString());
}

void Foldstack::disposicion()
{
    sigueAPixeles();
    ajustaTamanios();
}

void Foldstack::tamanioTwipsCambiado()
{
    ajustaTamanios();
}

void Foldstack::moveEvent(QMoveEvent* evento)
{
    ControlBase::moveEvent(evento);
    sigueAPixeles();
}

void Foldstack::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(ColorWindows::caraBoton));
    const QColor sombra = colorWindows(ColorWindows::sombraBoton);
    const QColor luz = colorWindows(ColorWindows::luzBoton);

    // The frame: an etched outline.
    const QRect m = aPixeles(marco);
    pintor.setPen(sombra);
    // The shadow rectangle sits one pixel up and left of the light one, which gives the etched
    // look.
    pintor.drawRect(m.adjusted(0, 0, -2, -2));
    pintor.setPen(luz);
    pintor.drawRect(m.adjusted(1, 1, -1, -1));

    if (!titulo.isEmpty()) {
        QFont fuente(QStringLiteral("Verdana"));
        fuente.setPointSizeF(8.25);
        pintor.setFont(fuente);
        pintor.setPen(palette().color(QPalette::WindowText));
        // A few pixels in, clear of the frame's left edge.
        pintor.drawText(aPixeles(rectLabel.translated(marco.topLeft())).adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                        titulo);
    }

    // The panel: sunken, dark above and left, light below and right.
    const QRect p = aPixeles(panel.translated(marco.topLeft()));
    pintor.setPen(sombra);
    pintor.drawLine(p.topLeft(), p.topRight());
    pintor.drawLine(p.topLeft(), p.bottomLeft());
    pintor.setPen(luz);
    pintor.drawLine(p.bottomLeft(), p.bottomRight());
    pintor.drawLine(p.topRight(), p.bottomRight());
}
