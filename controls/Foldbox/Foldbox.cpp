/*
 * Runs a Foldbox. The constructor builds the frame, the title strip, the lamp and the title
 * button, and wires the button's Click to alPulsarTitulo and the 20 ms timer to tick. A click
 * flips the target state at once and sets estaAnimando; each tick then moves the box height or the
 * inner frame height one 400-twip step until Depliega or Encoje sets the final look. Host room is
 * asked for when folding out starts and given back by Encoje, guarded by conEspacio.
 */
#include "controls/Foldbox/Foldbox.h"

#include "controls/Foldrail/AnfitrionPlegables.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosControl.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/Foldbox/TiraFoldbox.h"
#include "controls/ControlBase/Twips.h"
#include "controls/LED/diodoLED.h"

#include <QFrame>
#include <QPainter>

#include <limits>

namespace {

constexpr int izquierdaMarco = 120;
constexpr int arribaMarco = 60;
constexpr int izquierdaTira = 240;
constexpr int altoTira = 360;
// Twips the box height or the frame height moves on each tick.
constexpr int pasoAnimacion = 400;

// A stored 16-bit integer; a value outside that range is left out.
std::optional<qint16> lee16(const BolsaPropiedades& bolsa, const QString& clave, qint16 porDefecto)
{
    const auto v = bolsa.leeEntero(clave, porDefecto);
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

} // namespace

Foldbox::Foldbox(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , GeometriaPlegable(this)
    , marco(new QFrame(this))
    , tira(new TiraFoldbox(this))
    , led(new diodoLED(tira, &this->servicios()))
    , boton(new Rimlight(tira, &this->servicios()))
    , temporizador(this->servicios().creaTemporizador(20, this))
{
    // The inner frame lies under the title strip; only its part below shows.
    marco->setFrameStyle(QFrame::Box | QFrame::Sunken);
    tira->raise();

    // Marked internal so that DatosVentana's walk neither loads nor stores them as controls of the
    // window.
    led->setInterno(true);
    led->move(Twips::aPixeles(60), Twips::aPixeles(40));

    // The title button: latching, pressed in the 3-D highlight colour.
    boton->setInterno(true);
    boton->setTipo(Rimlight::valorfijo);
    boton->setColorPresionado(ColorWindows::luzBoton);
    boton->setFuente(QStringLiteral("Verdana"));
    boton->setImageLeft(105);
    boton->setImageTop(15);
    boton->setCaption(QStringLiteral("Título del Foldbox"));
    boton->move(Twips::aPixeles(360), Twips::aPixeles(30));
    connect(boton, &Rimlight::Click, this, &Foldbox::alPulsarTitulo);

    // The timer starts off, and leePropiedades switches it on only in user mode; in any other mode
    // nothing steps the animation unless tick is called directly.
    connect(temporizador, &Temporizador::disparo, this, &Foldbox::tick);

    // Starts folded, 3000 wide and 375 high, with the frame at its folded 120, and then lays out
    // the children for that width.
    setGeometriaTwips(0, 0, 3000, altoPlegado);
    ponAltoMarco(120);
    redimensiona();
}

// ---- properties ----

void Foldbox::setAltoDeplegable(qint16 valor)
{
    // Values under 150 become 150 (100 gives 150). The height changes even while the box is
    // folded; for a box starting folded, leePropiedades overrides it afterwards.
    alto = std::max<qint16>(valor, 150);
    setHeightTwips(alto);
    notificaCambio(QStringLiteral("altoDeplegable"));
}

QString Foldbox::Caption() const
{
    return boton->caption();
}

void Foldbox::setCaption(const QString& texto)
{
    boton->setCaption(texto);
    notificaCambio(QStringLiteral("Caption"));
}

void Foldbox::setEstadoInicial(qint32 valor)
{
    inicial = valor;
    notificaCambio(QStringLiteral("estadoInicial"));
}

void Foldbox::setOrden(qint16 valor)
{
    posicion = valor;
    notificaCambio(QStringLiteral("orden"));
}

void Foldbox::setNombrePadre(const QString& valor)
{
    padreNombrado = valor;
    notificaCambio(QStringLiteral("nombrePadre"));
}

bool Foldbox::flechaArriba() const
{
    return tira->flechaArriba();
}

bool Foldbox::temporizadorActivo() const
{
    return temporizador->activo();
}

// ---- folding ----

AnfitrionPlegables* Foldbox::anfitrion() const
{
    // The nearest ancestor with the host's name; without dejaEspacio it is no host.
    if (padreNombrado.isEmpty())
        return nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The first ancestor with the name ends the search, even when it is not a host.
        if (w->objectName() == padreNombrado)
            return dynamic_cast<AnfitrionPlegables*>(w);
    }
    return nullptr;
}

void Foldbox::pideEspacio()
{
    // Once per unfolding: a click while folding in finds the room still held.
    if (conEspacio)
        return;
    // With the default 4050, this asks for 4050 − 375 = 3675 twips.
    const qint16 espacio = qint16(alto - altoPlegado);
    // conEspacio is set only when the host accepts, so with a missing or refusing host,
    // devuelveEspacio later gives nothing back.
    if (AnfitrionPlegables* a = anfitrion(); a && a->dejaEspacio(espacio, posicion)) {
        conEspacio = true;
        espacioConcedido = espacio;
    }
}

void Foldbox::devuelveEspacio()
{
    if (!conEspacio)
        return;
    conEspacio = false;
    if (AnfitrionPlegables* a = anfitrion())
        a->dejaEspacio(qint16(-espacioConcedido), posicion);
}

void Foldbox::alPulsarTitulo()
{
    // estaDesplegado flips at the click, not when the animation ends. A second click during the
    // animation reverses it, and the box then grows or shrinks from where the last tick left it.
    if (estaDesplegado) {
        // Fold in: the timer shrinks the box; the host hears at the end.
        estaPlegando = true;
        estaAnimando = true;
        if (boton->Presionado())
            boton->setPresionado(false);
        estaDesplegado = false;
    } else {
        // Fold out: full height at once, the boxes below make room before
        // the inner frame grows.
        estaPlegando = false;
        // The height jumps to alto first, so the inner frame then grows inside a box that is
        // already full height.
        setHeightTwips(alto);
        estaAnimando = true;
        pideEspacio();
        if (!boton->Presionado())
            boton->setPresionado(true);
        estaDesplegado = true;
    }
}

void Foldbox::tick()
{
    if (estaAnimando && estaPlegando) {
        // Example with the height at 4050: it shrinks to 3650, 3250, … 450; on the tick that takes
        // it to 50, Encoje sets it to 375.
        if (heightTwips() > pasoAnimacion)
            setHeightTwips(heightTwips() - pasoAnimacion);
        // While the box is above one step, the frame follows the box height less 195.
        if (heightTwips() > pasoAnimacion)
            ponAltoMarco(heightTwips() - 195);
        else
            Encoje();
    } else if (estaAnimando && !estaPlegando) {
        // With alto 4050 the target is 3855: the frame goes 120, 520, … 3720, and then 3720 + 399
        // ≥ 3855, so Depliega sets 3855 rather than stepping past it.
        if (altoMarcoTwips + pasoAnimacion - 1 >= alto - 195)
            Depliega();
        else
            ponAltoMarco(altoMarcoTwips + pasoAnimacion);
    }
}

void Foldbox::Depliega()
{
    ponAltoMarco(alto - 195);
    estaAnimando = false;
    tira->setFlechaArriba(true);
    led->setEncendido(true);
}

void Foldbox::Encoje()
{
    setHeightTwips(altoPlegado);
    ponAltoMarco(120);
    estaAnimando = false;
    tira->setFlechaArriba(false);
    led->setEncendido(false);
    // Room is given back only after the box has reached its folded height.
    devuelveEspacio();
}

// ---- layout ----

void Foldbox::ponAltoMarco(int twips)
{
    altoMarcoTwips = twips;
    // The frame spans from 120 twips in to 105 twips short of the right edge (the width less 225);
    // both sides are clamped at zero pixels for narrow or short boxes.
    marco->setGeometry(Twips::aPixeles(izquierdaMarco), Twips::aPixeles(arribaMarco),
                       std::max(0, Twips::aPixeles(widthTwips() - 225)), std::max(0, Twips::aPixeles(twips)));
}

void Foldbox::redimensiona()
{
    // Outside user mode, the height set at design time drives the frame: when the box is taller
    // than folded, the frame fills it less 195; otherwise the box snaps back to 375.
    if (!modoUsuario()) {
        if (heightTwips() > altoPlegado) {
            ponAltoMarco(heightTwips() - 195);
        } else {
            setHeightTwips(altoPlegado);
            ponAltoMarco(120);
        }
    }
    const int w = widthTwips();
    // Example with a width of 3000: the button is 1815 × 255, the strip is 2535 wide starting at
    // 240, and the arrows sit at 2235 within the strip.
    boton->setTamanioTwips(std::max(0, w - 1185), 255);
    // Re-applies the current frame height so the frame width follows the new box width.
    ponAltoMarco(altoMarcoTwips);
    tira->setGeometry(Twips::aPixeles(izquierdaTira), 0, std::max(0, Twips::aPixeles(w - 465)), Twips::aPixeles(altoTira));
    tira->setAnchoRectangulo(w - 465);
    tira->setIzquierdaFlechas(w - 465 - 300);
}

void Foldbox::disposicion()
{
    sigueAPixeles();
    redimensiona();
}

void Foldbox::tamanioTwipsCambiado()
{
    redimensiona();
}

void Foldbox::moveEvent(QMoveEvent* evento)
{
    ControlBase::moveEvent(evento);
    sigueAPixeles();
}

void Foldbox::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // Only the button face is painted here; the frame and the strip are child widgets drawn over
    // it.
    pintor.fillRect(rect(), colorWindows(ColorWindows::caraBoton));
}

// ---- stored properties ----

void Foldbox::leePropiedades(const BolsaPropiedades& bolsa)
{
    // altoDeplegable is read first because setAltoDeplegable resizes the box, and the
    // initial-state branch below must decide the final height.
    if (const auto v = lee16(bolsa, QStringLiteral("altoDeplegable"), altoDeplegablePorDefecto))
        setAltoDeplegable(*v);
    if (const auto t = bolsa.leeTexto(QStringLiteral("Caption"), QStringLiteral("Foldbox")))
        setCaption(*t);
    temporizador->setActivo(modoUsuario());
    if (const auto v = lee16(bolsa, QStringLiteral("orden"), 0))
        setOrden(*v);
    if (const auto v = bolsa.leeEntero(QStringLiteral("estadoInicial"), deplegado))
        setEstadoInicial(*v);
    // Cancels any animation left over from before the read.
    estaAnimando = false;
    if (const auto t = bolsa.leeTexto(QStringLiteral("nombrePadre"), QString()))
        padreNombrado = *t;

    if (!modoUsuario())
        return;
    // The initial state shapes the box only at run time; in any other mode it is only stored.
    if (inicial == noDeplegado) {
        setHeightTwips(altoPlegado);
        ponAltoMarco(120);
    } else {
        tira->setFlechaArriba(true);
        led->setEncendido(true);
        estaPlegando = false;
        boton->setPresionado(true);
        estaDesplegado = true;
        ponAltoMarco(alto - 195);
        // The host's stored layout already holds this box unfolded.
        conEspacio = true;
        // With alto 4050, 3675 twips are counted as held, and a later Encoje gives them back.
        espacioConcedido = qint16(alto - altoPlegado);
    }
}

void Foldbox::escribePropiedades(BolsaPropiedades& bolsa) const
{
    // Each value is paired with the same default that leePropiedades reads it with.
    bolsa.escribeEntero(QStringLiteral("altoDeplegable"), alto, altoDeplegablePorDefecto);
    bolsa.escribeTexto(QStringLiteral("Caption"), Caption(), QStringLiteral("Foldbox"));
    bolsa.escribeEntero(QStringLiteral("estadoInicial"), inicial, deplegado);
    bolsa.escribeEntero(QStringLiteral("orden"), posicion, 0);
    bolsa.escribeTexto(QStringLiteral("nombrePadre"), padreNombrado, QString());
}
