/*
 * Base widget for controls. It owns fallback platform services when none are given, loads stored
 * properties by reading them and then laying out, and runs the layout on every resize. Sizes are
 * converted to and from twips.
 */
#include "controls/ControlBase/ControlBase.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ServiciosPlataforma.h"
#include "controls/ControlBase/Twips.h"

ControlBase::ControlBase(QWidget* padre, ServiciosControl* servicios)
    : QWidget(padre)
{
    if (!servicios) {
        // The control owns these and serviciosUsados points into them, so they live as long as the
        // control.
        serviciosPropios = std::make_unique<ServiciosPlataforma>();
        servicios = serviciosPropios.get();
    }
    serviciosUsados = servicios;
}

ControlBase::~ControlBase() = default;

void ControlBase::cargaPropiedades(const BolsaPropiedades& bolsa)
{
    leePropiedades(bolsa);
    // Layout runs after the read so disposicion sees the loaded values.
    disposicion();
}

void ControlBase::escribePropiedades(BolsaPropiedades&) const
{
}

void ControlBase::leePropiedades(const BolsaPropiedades&)
{
}

void ControlBase::disposicion()
{
}

QColor ControlBase::colorWindows(quint32 valor) const
{
    return ColorWindows::aQColor(valor, palette());
}

double ControlBase::anchoTwips() const
{
    return Twips::desdePixeles(width());
}

double ControlBase::altoTwips() const
{
    return Twips::desdePixeles(height());
}

void ControlBase::setTamanioTwips(double ancho, double alto)
{
    resize(Twips::aPixeles(ancho), Twips::aPixeles(alto));
    // Qt holds back a hidden widget's resize until it shows; lay out now.
    if (!isVisible())
        disposicion();
}

void ControlBase::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The base handler runs first; the layout then uses the new size.
    disposicion();
}
