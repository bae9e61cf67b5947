/*
 * Gives Kinemar's windows a shared look through Qt palettes and fonts. Each helper either returns
 * a value or creates a widget under `padre`, which owns it as a Qt parent does. The callers then
 * position the widgets themselves.
 */
#include "peripherals/kinemar/EstiloKinemar.h"

#include <QLabel>
#include <QLineEdit>

const QColor EstiloKinemar::amarilloPalido(0xFF, 0xFF, 0xC0);
const QColor EstiloKinemar::azulOscuro(0x00, 0x00, 0x80);

QFont EstiloKinemar::verdana(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void EstiloKinemar::fondoNegro(QWidget* widget)
{
    // Only the roles set here change, because the palette is a copy of the widget's own.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, Qt::black);
    widget->setPalette(p);
    // Without auto-fill, a child widget does not paint its Window colour, so the black would not
    // show behind panels.
    widget->setAutoFillBackground(true);
}

QLineEdit* EstiloKinemar::cajaBlanca(QWidget* padre, const QString& nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setFrame(false);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFont(verdana());
    QPalette p = caja->palette();
    // Base is the box's field and Text its typed text, which gives white on black.
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    caja->setPalette(p);
    return caja;
}

QLabel* EstiloKinemar::texto(QWidget* padre, const QString& contenido, const QColor& color, const QFont& fuente)
{
    auto* etiqueta = new QLabel(contenido, padre);
    etiqueta->setFont(fuente);
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::WindowText, color);
    etiqueta->setPalette(p);
    // The label paints no background of its own, so whatever lies beneath shows around the text.
    etiqueta->setAttribute(Qt::WA_TranslucentBackground);
    return etiqueta;
}
