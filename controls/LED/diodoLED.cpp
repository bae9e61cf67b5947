/*
 * Shows the two-state lamp by painting a background colour and then each picture flagged visible.
 * The constructor draws all four pictures once and marks only the off picture of the set that
 * suits the display's colour count. setEncendido16 switches the flags within the set chosen at
 * that moment, and cambiarColor and quitacolor change only the background. Presses and releases go
 * through detectorClick to decide Click, and moves over uncovered pixels raise MouseMove.
 */
#include "controls/LED/diodoLED.h"

#include "controls/ControlBase/ColorWindows.h"
#include "controls/LED/DibujosLED.h"
#include "controls/ControlBase/ServiciosControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// At or below this colour count the flat 16-colour pictures are used.
constexpr double muchosColores = 65000;

} // namespace

diodoLED::diodoLED(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , fondo(ColorWindows::caraBoton)
{
    for (int i = 0; i < 4; ++i)
        imagenes[i] = DibujosLED::dibuja(DibujosLED::Dibujo(i));
    const bool pocos = pocosColores();
    visibles[DibujosLED::apagado16] = pocos;
    // Only one off picture is visible at the start; both on pictures stay false from the
    // value-initialised array.
    visibles[DibujosLED::apagado256] = !pocos;
    // Whatever size the host asks for, the lamp is as big as its pictures.
    setFixedSize(DibujosLED::lado, DibujosLED::lado);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool diodoLED::pocosColores() const
{
    return servicios().numeroColores(this) <= muchosColores;
}

void diodoLED::cambiarColor(quint32 color)
{
    fondo = color;
    update();
}

void diodoLED::quitacolor()
{
    cambiarColor(ColorWindows::caraBoton);
}

void diodoLED::setEncendido16(qint16 valor)
{
    estado = valor;
    const bool encendida = valor == -1;
    if (pocosColores()) {
        visibles[DibujosLED::encendido16] = encendida;
        visibles[DibujosLED::apagado16] = !encendida;
    } else {
        visibles[DibujosLED::encendido256] = encendida;
        visibles[DibujosLED::apagado256] = !encendida;
    }
    update();
}

bool diodoLED::cubierto(QPoint punto) const
{
    for (int i = 0; i < 4; ++i) {
        // A pixel is covered when any visible picture is non-transparent there, so only the
        // corners and the outer margin count as uncovered.
        if (visibles[i] && imagenes[i].valid(punto) && qAlpha(imagenes[i].pixel(punto)) != 0)
            return true;
    }
    return false;
}

void diodoLED::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The background goes first so it shows through the pictures' transparent corners.
    pintor.fillRect(rect(), colorWindows(fondo));
    for (int i = 0; i < 4; ++i) {
        // Pictures are drawn in index order, so where two are visible the higher index lies on
        // top.
        if (visibles[i])
            pintor.drawImage(rect(), imagenes[i]);
    }
}

void diodoLED::mousePressEvent(QMouseEvent* evento)
{
    detectorClick.pulsa(*evento);
}

void diodoLED::mouseDoubleClickEvent(QMouseEvent* evento)
{
    detectorClick.dobleClick(*evento);
}

void diodoLED::mouseReleaseEvent(QMouseEvent* evento)
{
    // Click is emitted only when detectorClick.suelta returns true for this release.
    if (detectorClick.suelta(*evento, *this))
        Q_EMIT Click();
}

void diodoLED::mouseMoveEvent(QMouseEvent* evento)
{
    // Moves over the lamp's opaque pixels raise nothing.
    if (!cubierto(evento->position().toPoint()))
        Q_EMIT MouseMove();
}
