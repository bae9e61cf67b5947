/*
 * Tracks a press flag and a double-click flag; suelta decides whether the release is a click and
 * clears both flags.
 */
#include "controls/ControlBase/DetectorClick.h"

#include <QMouseEvent>
#include <QWidget>

void DetectorClick::pulsa(const QMouseEvent& evento)
{
    if (evento.button() == Qt::LeftButton)
        pulsado = true;
}

void DetectorClick::dobleClick(const QMouseEvent& evento)
{
    if (evento.button() == Qt::LeftButton)
        doble = true;
}

bool DetectorClick::suelta(const QMouseEvent& evento, const QWidget& control)
{
    if (evento.button() != Qt::LeftButton)
        return false;
    const bool esClick = pulsado && !doble && control.rect().contains(evento.position().toPoint());
    // Both flags are cleared on every left release, click or not, so a stale press or double click
    // never reaches the next release.
    pulsado = false;
    doble = false;
    return esClick;
}
