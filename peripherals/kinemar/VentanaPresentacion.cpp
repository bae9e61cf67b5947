/*
 * Shows a fixed-size, frameless splash window centred on the primary screen. The constructor
 * builds the background picture once, at the window's size, and paintEvent paints it with a
 * pale-yellow border and three lines of text placed in twips.
 */
#include "peripherals/kinemar/VentanaPresentacion.h"

#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

VentanaPresentacion::VentanaPresentacion(QWidget* padre)
    : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("presentación"));
    setWindowTitle(QStringLiteral("Kinemar"));
    // The window's size comes from a 6000 × 3300 twip rectangle, and the background below is drawn
    // at that same size so that it fills the window exactly.
    setFixedSize(RectanguloTwips::rect(0, 0, 6000, 3300).size());
    imagen = DibujosKinemar::fondo(size());
    // Without a primary screen the window keeps the position Qt gives it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect marco = rect();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

void VentanaPresentacion::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.drawPixmap(0, 0, imagen);
    g.setPen(QPen(EstiloKinemar::amarilloPalido, 2));
    // A 2-pixel pen is centred on the line it draws, so moving the rectangle in by 1 keeps the
    // whole stroke inside the widget.
    g.drawRect(rect().adjusted(1, 1, -1, -1));
    g.setPen(Qt::white);
    g.setFont(EstiloKinemar::verdana(24, true));
    g.drawText(RectanguloTwips::rect(360, 600, 5400, 720), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kinemar"));
    g.setFont(EstiloKinemar::verdana(10));
    g.drawText(RectanguloTwips::rect(360, 1380, 5400, 330), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Componente del grupo Vescora."));
    g.setPen(EstiloKinemar::amarilloPalido);
    g.setFont(EstiloKinemar::verdana(8.25));
    g.drawText(RectanguloTwips::rect(360, 2400, 5400, 600), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Robot de tres articulaciones: IRB 4400 de ABB.\nCargando..."));
}
