/*
 * Names a centred readout label and turns left-button releases inside it into pulsada and left
 * double clicks into doblePulsada.
 */
#include "panel/EtiquetaLectura.h"

#include <QMouseEvent>

EtiquetaLectura::EtiquetaLectura(const QString& nombre, QWidget* padre)
    : QLabel(padre)
{
    setObjectName(nombre);
    setAlignment(Qt::AlignCenter);
}

void EtiquetaLectura::mouseReleaseEvent(QMouseEvent* evento)
{
    // A release counts as a click only inside the label, so pressing and then dragging off the
    // label emits nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Q_EMIT pulsada();
    QLabel::mouseReleaseEvent(evento);
}

void EtiquetaLectura::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        Q_EMIT doblePulsada();
    QLabel::mouseDoubleClickEvent(evento);
}
