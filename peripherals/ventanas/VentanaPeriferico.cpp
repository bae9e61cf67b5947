/*
 * Base of the peripheral windows. It sets a fixed-size tool window whose title follows the
 * client's caption, loads the window data from a resource, and optionally centres the window on
 * its first show. Subclasses create their controls and then call `aplicaDatos`.
 */
#include "peripherals/ventanas/VentanaPeriferico.h"

#include "peripherals/cliente/ClientePeriferico.h"
#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/ventanas/RectanguloTwips.h"

#include <QIcon>
#include <QScreen>

VentanaPeriferico::VentanaPeriferico(ClientePeriferico& cliente, const QIcon& icono, int ancho, int alto,
                                     Colocacion colocacion, QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , colocacion(colocacion)
{
    setObjectName(QStringLiteral("periferico"));
    setWindowTitle(cliente.caption());
    setWindowIcon(icono);
    // The size is given in twips: Lampex's 3225 × 1050 becomes whole pixels through
    // `RectanguloTwips`.
    setFixedSize(RectanguloTwips::rect(0, 0, ancho, alto).size());
    // Closing only hides the window. The owner's `unique_ptr` deletes it, and the hide is what
    // `ArranquePeriferico` watches to quit.
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(&cliente, &ClientePeriferico::captionCambiado, this, &QWidget::setWindowTitle);
}

void VentanaPeriferico::aplicaDatos(const QString& recurso)
{
    // A missing or unreadable resource still goes through `aplica`, with an empty object.
    if (const auto datos = DatosVentana::leeRecurso(recurso))
        DatosVentana::aplica(this, *datos);
    else
        DatosVentana::aplica(this, QJsonObject());
}

void VentanaPeriferico::showEvent(QShowEvent* evento)
{
    // Only the first show of a `Centrada` window is moved, so a window shown again keeps where it
    // was. `DelSistema` leaves the placement to the system.
    if (!colocada && colocacion == Colocacion::Centrada) {
        // With no screen yet, the window is not moved, and it still counts as placed.
        if (const QScreen* pantalla = screen()) {
            QRect marco = frameGeometry();
            marco.moveCenter(pantalla->availableGeometry().center());
            move(marco.topLeft());
        }
    }
    colocada = true;
    QWidget::showEvent(evento);
}
