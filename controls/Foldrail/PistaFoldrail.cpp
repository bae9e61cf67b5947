/*
 * Draws the Foldrail's scroll track and thumb from the thumb top and height that the Foldrail
 * keeps in twips. Pointer moves over the track are handed back to the Foldrail, so a drag keeps
 * scrolling while the pointer crosses the track.
 */
#include "controls/Foldrail/PistaFoldrail.h"

#include "controls/ControlBase/ColorWindows.h"
#include "controls/Foldrail/Foldrail.h"
#include "controls/ControlBase/Twips.h"

#include <QPainter>

PistaFoldrail::PistaFoldrail(Foldrail* riel)
    : QWidget(riel)
    , riel(riel)
{
    setMouseTracking(true);
}

void PistaFoldrail::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    // The thumb fills the track across; only its top and height change.
    const int arriba = Twips::aPixeles(riel->arribaBarra());
    // The thumb is at least one pixel high, so a very short thumb still shows.
    const int alto = std::max(1, Twips::aPixeles(riel->altoBarra()));
    pintor.fillRect(QRect(0, arriba, width(), alto), riel->colorWindows(ColorWindows::sombraBoton));
    pintor.setPen(riel->colorWindows(ColorWindows::sombraBoton));
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PistaFoldrail::mouseMoveEvent(QMouseEvent* evento)
{
    riel->moverDesdeEvento(evento);
}
