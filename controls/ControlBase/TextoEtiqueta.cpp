/*
 * Builds, measures and draws control captions. Measuring and drawing use font metrics for the
 * control's own device, and sizes are turned into twips through Twips.
 */
#include "controls/ControlBase/TextoEtiqueta.h"

#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/Twips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal puntosEtiqueta = 8.25;

} // namespace

QFont TextoEtiqueta::fuente(const QString& cara)
{
    QFont f(cara);
    f.setPointSizeF(puntosEtiqueta);
    return f;
}

QSizeF TextoEtiqueta::tamanio(const QString& texto, const QFont& fuente, const ControlBase& control)
{
    const QFontMetricsF medidas(fuente, &control);
    // Each side is rounded up to whole pixels before conversion: a 40.3-pixel advance gives 41 ×
    // 15 = 615 twips.
    return QSizeF(std::ceil(medidas.horizontalAdvance(texto)) * Twips::porPixel,
                  std::ceil(medidas.height()) * Twips::porPixel);
}

void TextoEtiqueta::pinta(QPainter& pintor, const ControlBase& control, const QString& texto, const QFont& fuente,
                          QPointF arribaIzquierda, QPalette::ColorRole rol)
{
    pintor.setFont(fuente);
    const QFontMetricsF medidas(fuente, &control);
    // drawText takes a baseline point, so the ascent is added to move from the box's top to the
    // baseline; the twips are rounded to pixels first.
    const QPointF origen(Twips::aPixeles(arribaIzquierda.x()), Twips::aPixeles(arribaIzquierda.y()) + medidas.ascent());
    if (control.isEnabled()) {
        pintor.setPen(control.palette().color(QPalette::Active, rol));
        pintor.drawText(origen, texto);
    } else {
        pintor.setPen(control.colorWindows(ColorWindows::luzBoton));
        // Disabled text is drawn twice: first in the highlight colour one pixel down and right,
        // then in the shadow colour over it at the origin, which gives the etched look.
        pintor.drawText(origen + QPointF(1, 1), texto);
        pintor.setPen(control.colorWindows(ColorWindows::sombraBoton));
        pintor.drawText(origen, texto);
    }
}
