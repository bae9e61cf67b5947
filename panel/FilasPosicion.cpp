/*
 * Builds the start and end position boxes with their labels in a two-row grid. The layout itself
 * filters the boxes' events and turns a released left click on either box into `pulsada`, which is
 * true for the start box. The boxes never take typed input.
 */
#include "panel/FilasPosicion.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

FilasPosicion::FilasPosicion(QWidget* ventana)
{
    // Each box is a child of the window. It sends its events through this layout's filter, and its
    // pointing cursor shows that a click is its only input.
    auto caja = [this, ventana](const QString& nombre) {
        auto* c = new QLineEdit(QStringLiteral("0000"), ventana);
        c->setObjectName(nombre);
        c->setReadOnly(true);
        c->setFixedWidth(60);
        c->setCursor(Qt::PointingHandCursor);
        c->installEventFilter(this);
        return c;
    };
    cajaInicio = caja(QStringLiteral("Text1"));
    cajaFinal = caja(QStringLiteral("Text2"));
    addWidget(new QLabel(QStringLiteral("Posición inicial de memoria"), ventana), 0, 0);
    addWidget(cajaInicio, 0, 1);
    addWidget(new QLabel(QStringLiteral("Posición final de memoria"), ventana), 1, 0);
    addWidget(cajaFinal, 1, 1);
    // Column 2 takes all the spare width, so the fixed 60-pixel boxes stay beside their labels.
    setColumnStretch(2, 1);
}

bool FilasPosicion::eventFilter(QObject* objeto, QEvent* evento)
{
    // This takes only a left-button release on one of the two boxes, and swallows it. Presses,
    // other buttons and other objects go on to the base filter.
    if ((objeto == cajaInicio || objeto == cajaFinal) && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Q_EMIT pulsada(objeto == cajaInicio);
        return true;
    }
    return QGridLayout::eventFilter(objeto, evento);
}
