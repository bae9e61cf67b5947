/*
 * Shows the fixed-size about dialog. The background is drawn once, at the window's size, into a
 * pixmap that paintEvent copies. White and pale-yellow labels and an accept button sit on top of
 * it, and the button closes the dialog through accept().
 */
#include "peripherals/kinemar/VentanaAutor.h"

#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "controls/Rimlight/Rimlight.h"

#include <QLabel>
#include <QPainter>

VentanaAutor::VentanaAutor(ServiciosControl* servicios, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Q_INIT_RESOURCE(kinemar);
    setObjectName(QStringLiteral("autor"));
    setWindowTitle(QStringLiteral("Acerca de Kinemar"));
    setFixedSize(RectanguloTwips::rect(0, 0, 5400, 3300).size());
    // The background is built after setFixedSize so it matches the final size. It is never
    // rebuilt, because the size cannot change.
    imagen = DibujosKinemar::fondo(size());

    auto* titulo = EstiloKinemar::texto(this, QStringLiteral("Kinemar"), Qt::white, EstiloKinemar::verdana(14.25, true));
    titulo->setGeometry(RectanguloTwips::rect(240, 180, 3600, 480));
    struct Linea {
        QString texto;
        int arriba;
    };
    const Linea lineas[] = {
        {QStringLiteral("Componente del grupo Vescora."), 720},
        {QStringLiteral("Versión 1.1"), 1020},
        {QStringLiteral("Robot: IRB 4400 de ABB"), 1320},
        {QStringLiteral("Brazo industrial de tres articulaciones,"), 1860},
        {QStringLiteral("con cinemática directa e inversa y vista 3-D."), 2100},
    };
    for (const Linea& l : lineas) {
        // The colour follows the position: the lines at 720, 1020 and 1320 are white, and the two
        // at 1860 and 2100 are pale yellow.
        auto* t = EstiloKinemar::texto(this, l.texto, l.arriba < 1800 ? Qt::white : EstiloKinemar::amarilloPalido);
        t->setGeometry(RectanguloTwips::rect(240, l.arriba, 4800, 285));
    }

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(3960, 2700, 1200, 420));
    // The window data comes from the json resource, when one is found, after every child exists.
    if (const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/kinemar/VentanaAutor.json")))
        DatosVentana::aplica(this, *datos);
    Rimlight1->setPicture(IconosPeriferico::aceptar());
    // The button accepts, so the dialog ends as accepted.
    connect(Rimlight1, &Rimlight::Click, this, &QDialog::accept);
}

void VentanaAutor::paintEvent(QPaintEvent*)
{
    // The pixmap has the window's size, so it covers every pixel that gets repainted.
    QPainter(this).drawPixmap(0, 0, imagen);
}
