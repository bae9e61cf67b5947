/*
 * Implements the push button declared in Rimlight.h. The 10 ms pointer watch and the mouse
 * handlers drive a set of flags: pulsado (a press in progress), fuera (pointer away), hundido
 * (sunken look) and presionado (latched). The picture frame and the caption position are kept in
 * twips and include the one-pixel pressed offset; the 16-bit rest fields hold only where
 * hand-placed elements go back to. paintEvent turns all of this into pixels, and
 * leePropiedades/escribePropiedades move the settings to and from the property bag.
 */
#include "controls/Rimlight/Rimlight.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/TextoEtiqueta.h"
#include "controls/ControlBase/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <limits>

namespace {

// One pixel expressed in twips; pixel counts are multiplied by it, as in desplazaContenido.
constexpr double pixel = Twips::porPixel;
constexpr double marcoInicial = 495;            // picture frame of a new button, twips
// Default passed to the bag when ColorPresionado is read; a new button's colorPresionado field
// starts at 0 instead.
constexpr quint32 colorPresionadoLeido = ColorWindows::luzBoton; // read default

// A position in twips as the 32-bit getters give it: rounded half to even.
qint32 redondea(double twips)
{
    // With the default rounding mode, 7.5 gives 8 and 6.5 gives 6.
    return static_cast<qint32>(std::nearbyint(twips));
}

bool cabeEn16(double valor)
{
    const double r = std::nearbyint(valor);
    return r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max();
}

} // namespace

// The picture frame starts at the origin and is only centred when botonReposo runs. Mouse tracking
// lets mouseMoveEvent arrive with no button held, which is what starts the pointer watch.
Rimlight::Rimlight(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , fondo(ColorWindows::caraBoton)
{
    marcoImagen = QRectF(0, 0, marcoInicial, marcoInicial);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// ---- looks ----

void Rimlight::botonAbajo()
{
    // Leaves presionado alone; setPresionado sets it after calling this. The offset is applied
    // unconditionally, so callers must not call it while the content is already sunken.
    marcoMostrado = true;
    hundido = true;
    desplazaContenido(1);
    fondo = colorPresionado;
    pulsado = false;
    fuera = false;
    update();
}

// botonReposo puts the content back at its rest positions, which drops any pressed offset.
void Rimlight::botonArriba()
{
    marcoMostrado = false;
    hundido = false;
    botonReposo();
    fondo = ColorWindows::caraBoton;
    pulsado = false;
    fuera = false;
    update();
}

// Not idempotent: +1 on a press and -1 on leaving or releasing must pair up, and hundido records
// which one came last.
void Rimlight::desplazaContenido(double pixeles)
{
    marcoImagen.translate(pixeles * pixel, pixeles * pixel);
    posicionEtiqueta += QPointF(pixeles * pixel, pixeles * pixel);
    update();
}

// ---- placement ----

QSizeF Rimlight::tamanioEtiqueta() const
{
    // The caption sizes itself to its text, in whole pixels.
    return TextoEtiqueta::tamanio(textoEtiqueta, TextoEtiqueta::fuente(fuente), *this);
}

QRectF Rimlight::rectEtiqueta() const
{
    return QRectF(posicionEtiqueta, tamanioEtiqueta());
}

// Example: on a 1500 x 600 twip button, a 480 twip frame gets its top-left at (510, 60).
QPointF Rimlight::centrado(QSizeF elemento) const
{
    return QPointF(anchoTwips() / 2 - elemento.width() / 2, altoTwips() / 2 - elemento.height() / 2);
}

// Hand-placed elements return to the 16-bit rest fields, not to their current offset-included
// position.
void Rimlight::botonReposo()
{
    if (manualImagen)
        marcoImagen.moveTopLeft(QPointF(imageLeftReposo, imageTopReposo));
    else
        marcoImagen.moveTopLeft(centrado(marcoImagen.size()));
    if (manualEtiqueta)
        posicionEtiqueta = QPointF(labelLeftReposo, labelTopReposo);
    else
        posicionEtiqueta = centrado(tamanioEtiqueta());
    update();
}

// Only posicionManual is reported to the host; ImageLeft and ImageTop change without a
// notification of their own.
void Rimlight::centraImagen()
{
    marcoImagen.moveTopLeft(centrado(marcoImagen.size()));
    manualImagen = false;
    notificaCambio(QStringLiteral("posicionManual"));
    update();
}

void Rimlight::centraLabel()
{
    posicionEtiqueta = centrado(tamanioEtiqueta());
    manualEtiqueta = false;
    notificaCambio(QStringLiteral("posicionLabelManual"));
    update();
}

void Rimlight::disposicion()
{
    // The frame and the outline follow the size when painted; the pressed
    // offset is dropped here, as the content goes back to rest.
    botonReposo();
}

// ---- properties ----

void Rimlight::setTipo(qint32 valor)
{
    // Any value is accepted; the release and the tick compare it only against ValorNoFijo and
    // valorfijo.
    tipo = valor;
    notificaCambio(QStringLiteral("Tipo"));
}

void Rimlight::setPicture(const QPixmap& valor)
{
    imagen = valor;
    notificaCambio(QStringLiteral("Picture"));
    update();
}

void Rimlight::setTamanioIcono(qint32 valor)
{
    tamanioIcono = valor;
    notificaCambio(QStringLiteral("TamanioIcono"));
    // Example: Pequenio gives a 16-pixel stretched frame, any other value a 48-pixel unstretched
    // one. The frame is re-centred even when manualImagen is set, and the rest fields are left
    // untouched.
    const double lado = (valor == Pequenio ? 16 : 48) * pixel;
    estirar = valor == Pequenio;
    marcoImagen.setSize(QSizeF(lado, lado));
    marcoImagen.moveTopLeft(centrado(marcoImagen.size()));
    update();
}

qint32 Rimlight::ImageLeft() const
{
    return redondea(marcoImagen.left());
}

// The picture moves and both notifications go out before the range check. For 40000 the picture
// sits at 40000 and false is returned, but imageLeftReposo keeps its old value, so the next
// botonReposo moves the picture back there.
bool Rimlight::setImageLeft(qint32 valor)
{
    marcoImagen.moveLeft(valor);
    manualImagen = true;
    update();
    notificaCambio(QStringLiteral("ImageLeft"));
    notificaCambio(QStringLiteral("posicionManual"));
    if (!cabeEn16(valor))
        return false;
    imageLeftReposo = static_cast<qint16>(valor);
    return true;
}

qint32 Rimlight::ImageTop() const
{
    return redondea(marcoImagen.top());
}

bool Rimlight::setImageTop(qint32 valor)
{
    marcoImagen.moveTop(valor);
    manualImagen = true;
    update();
    notificaCambio(QStringLiteral("ImageTop"));
    notificaCambio(QStringLiteral("posicionManual"));
    if (!cabeEn16(valor))
        return false;
    imageTopReposo = static_cast<qint16>(valor);
    return true;
}

qint32 Rimlight::LabelLeft() const
{
    return redondea(posicionEtiqueta.x());
}

bool Rimlight::setLabelLeft(qint32 valor)
{
    posicionEtiqueta.setX(valor);
    manualEtiqueta = true;
    update();
    notificaCambio(QStringLiteral("LabelLeft"));
    notificaCambio(QStringLiteral("posicionLabelManual"));
    if (!cabeEn16(valor))
        return false;
    labelLeftReposo = static_cast<qint16>(valor);
    return true;
}

qint32 Rimlight::LabelTop() const
{
    return redondea(posicionEtiqueta.y());
}

bool Rimlight::setLabelTop(qint32 valor)
{
    posicionEtiqueta.setY(valor);
    manualEtiqueta = true;
    update();
    notificaCambio(QStringLiteral("LabelTop"));
    notificaCambio(QStringLiteral("posicionLabelManual"));
    if (!cabeEn16(valor))
        return false;
    labelTopReposo = static_cast<qint16>(valor);
    return true;
}

// Nothing is repainted; the colour is picked up at the next botonAbajo or the next latch on
// release.
void Rimlight::setColorPresionado(quint32 valor)
{
    colorPresionado = valor;
    notificaCambio(QStringLiteral("ColorPresionado"));
}

// Changes happen only on a transition. botonAbajo and botonArriba also clear pulsado and fuera,
// which abandons any press that is under way.
void Rimlight::setPresionado(bool valor)
{
    if (presionado && !valor) {
        botonArriba();
        presionado = false;
    } else if (!presionado && valor) {
        botonAbajo();
        presionado = true;
    }
}

// This hides the non-virtual QWidget::setEnabled, so a call made through a QWidget pointer sends
// no notification.
void Rimlight::setEnabled(bool valor)
{
    QWidget::setEnabled(valor);
    notificaCambio(QStringLiteral("Enabled"));
    update();
}

void Rimlight::setCaption(const QString& valor)
{
    // A hand-placed caption stays where it is. An automatic one is re-centred from the size of the
    // new text.
    textoEtiqueta = valor;
    if (!manualEtiqueta)
        posicionEtiqueta = centrado(tamanioEtiqueta());
    notificaCambio(QStringLiteral("Caption"));
    update();
}

void Rimlight::setFuente(const QString& valor)
{
    // The caption's size changes with the face, but its position is not re-centred.
    fuente = valor;
    notificaCambio(QStringLiteral("Fuente"));
    update();
}

// ---- pointer ----

bool Rimlight::vigilanciaActiva() const
{
    return vigilancia.activa();
}

void Rimlight::mouseMoveEvent(QMouseEvent* evento)
{
    // Only a true result from empieza goes on to show the raised frame.
    if (!vigilancia.empieza(evento->position()))
        return;
    if (!marcoMostrado) {
        marcoMostrado = true;
        update();
    }
}

// While the pointer is away, there are three cases. A latched valorfijo button only marks fuera. A
// press in progress undoes its sink once. Anything else hides the frame and stops the watch. When
// the pointer comes back after being away, an unlatched button sinks again. So press, drag out,
// drag back gives offsets +1, -1, +1.
void Rimlight::tick()
{
    if (!vigilancia.punteroDentro()) {
        if (tipo == valorfijo && presionado) {
            fuera = true;
        } else if (pulsado) {
            if (!fuera) {
                hundido = false;
                desplazaContenido(-1);
                fuera = true;
            }
        } else {
            marcoMostrado = false;
            vigilancia.para();
        }
    } else if (fuera) {
        if (!presionado) {
            hundido = true;
            desplazaContenido(1);
        }
        fuera = false;
    }
    update();
}

void Rimlight::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    // Taken before anything changes, so mouseDoubleClickEvent can restore exactly this state.
    antesDePulsar = {hundido, pulsado, pulsadoEnEtiqueta, marcoImagen, posicionEtiqueta};
    // Widget pixels are converted to twips so the point can be compared with rectEtiqueta.
    const QPointF punto = evento->position() * pixel;
    pulsadoEnEtiqueta = etiquetaVisible() && rectEtiqueta().contains(punto);
    // A latched button does not sink a second time; the release decides whether it unlatches.
    if (presionado)
        return;
    hundido = true;
    desplazaContenido(1);
    pulsado = true;
}

void Rimlight::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // Qt delivers the second press of a double click as a press first; it is
    // not one, so its effect is taken back.
    if (evento->button() != Qt::LeftButton)
        return;
    hundido = antesDePulsar.hundido;
    pulsado = antesDePulsar.pulsado;
    pulsadoEnEtiqueta = antesDePulsar.pulsadoEnEtiqueta;
    marcoImagen = antesDePulsar.marcoImagen;
    posicionEtiqueta = antesDePulsar.posicionEtiqueta;
    // Makes the next release return at once, with no state change and no Click.
    dobleClick = true;
    update();
}

void Rimlight::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    if (dobleClick) {
        dobleClick = false;
        return;
    }
    // The platform counts a release over the control as a click.
    const bool esClick = rect().contains(evento->position().toPoint());
    pulsado = false;
    // Wrapped in a lambda so that each early return still reaches update() and the Click emission.
    [&] {
        // An unlatched valorfijo button released over the control latches and stays sunken,
        // because this return skips the hundido reset. If it was released away, it only clears
        // fuera.
        if (tipo != ValorNoFijo && !presionado) {
            if (tipo == valorfijo) {
                if (fuera) {
                    fuera = false; // released away: no latch
                } else {
                    fondo = colorPresionado;
                    presionado = true;
                }
            }
            return;
        }
        // A latched button released away stays latched.
        if (fuera && presionado)
            return;
        hundido = false;
        // A momentary press released away already had its offset undone by tick.
        if (fuera) {
            fuera = false;
            return;
        }
        // A press that began on the caption undoes only its one-pixel offset. Any other press
        // returns both elements to their rest positions.
        if (pulsadoEnEtiqueta)
            desplazaContenido(-1);
        else
            botonReposo();
        if (presionado) {
            presionado = false;
            fondo = ColorWindows::caraBoton;
        }
    }();
    update();
    if (esClick)
        Q_EMIT Click();
}

// ---- painting ----

void Rimlight::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(fondo));

    // Converts the twip frame to a pixel rectangle for drawing.
    const QRect marco(Twips::aPixeles(marcoImagen.left()), Twips::aPixeles(marcoImagen.top()),
                      Twips::aPixeles(marcoImagen.width()), Twips::aPixeles(marcoImagen.height()));
    if (!imagen.isNull()) {
        // A disabled button shows its picture greyed, as its caption is, so
        // that it does not look ready for a click.
        QPixmap dibujo = imagen;
        if (!isEnabled()) {
            QStyleOption opcion;
            opcion.initFrom(this);
            dibujo = style()->generatedIconPixmap(QIcon::Disabled, imagen, &opcion);
        }
        // A stretched picture is scaled to the frame. Otherwise it is drawn at its natural size
        // and clipped to the frame, and save/restore keeps that clip away from the caption and the
        // frame lines.
        if (estirar) {
            pintor.drawPixmap(marco, dibujo);
        } else {
            pintor.save();
            pintor.setClipRect(marco);
            pintor.drawPixmap(marco.topLeft(), dibujo);
            pintor.restore();
        }
    }

    if (etiquetaVisible())
        TextoEtiqueta::pinta(pintor, *this, textoEtiqueta, TextoEtiqueta::fuente(fuente), posicionEtiqueta,
                             QPalette::ButtonText);

    const int ancho = width();
    const int alto = height();
    // bordeMostrado is set only by leePropiedades, and only outside user mode.
    if (bordeMostrado) {
        pintor.setPen(colorWindows(ColorWindows::sombraBoton));
        pintor.drawRect(0, 0, ancho - 1, alto - 1);
    }
    if (marcoMostrado) {
        // Raised: a shadow outline with light top and left lines. Sunken: the same colours
        // swapped.
        const QColor lineas = colorWindows(hundido ? ColorWindows::sombraBoton : ColorWindows::luzBoton);
        const QColor contorno = colorWindows(hundido ? ColorWindows::luzBoton : ColorWindows::sombraBoton);
        pintor.setPen(contorno);
        pintor.drawRect(0, 0, ancho - 1, alto - 1);
        // The two edge lines stop one pixel short, leaving the far corners to the outline.
        pintor.setPen(lineas);
        // Guards widths and heights below 2, where the end point would be negative.
        if (alto >= 2)
            pintor.drawLine(0, 0, 0, alto - 2);
        if (ancho >= 2)
            pintor.drawLine(0, 0, ancho - 2, 0);
    }
}

// ---- stored properties ----

void Rimlight::fijaReposoDesdeActual(qint16& izquierda, qint16& arriba, QPointF actual)
{
    // Each assignment fails alone when the position does not fit 16 bits.
    if (cabeEn16(actual.x()))
        izquierda = static_cast<qint16>(std::nearbyint(actual.x()));
    if (cabeEn16(actual.y()))
        arriba = static_cast<qint16>(std::nearbyint(actual.y()));
}

// The order matters. ImageLeft and ImageTop are read first and set manualImagen through their
// setters, and then posicionManual overwrites it. Caption is read after posicionLabelManual, so an
// automatic caption is centred for its text. Hand-placed positions are read a second time, and
// their rest fields are taken from the resulting position.
void Rimlight::leePropiedades(const BolsaPropiedades& bolsa)
{
    if (const auto v = bolsa.leeEntero(QStringLiteral("Tipo"), ValorNoFijo))
        setTipo(*v);
    if (const auto v = bolsa.leeImagen(QStringLiteral("Picture")))
        setPicture(QPixmap::fromImage(*v));
    if (const auto v = bolsa.leeColor(QStringLiteral("ColorPresionado"), colorPresionadoLeido))
        setColorPresionado(*v);
    if (const auto v = bolsa.leeEntero(QStringLiteral("TamanioIcono"), Grande))
        setTamanioIcono(*v);
    if (const auto v = bolsa.leeEntero(QStringLiteral("ImageLeft"), 0))
        setImageLeft(*v);
    if (const auto v = bolsa.leeEntero(QStringLiteral("ImageTop"), 0))
        setImageTop(*v);
    if (const auto v = bolsa.leeTexto(QStringLiteral("Fuente"), QStringLiteral("Arial")))
        setFuente(*v);
    if (const auto v = bolsa.leeBooleano(QStringLiteral("posicionManual"), false))
        manualImagen = *v;
    if (const auto v = bolsa.leeBooleano(QStringLiteral("posicionLabelManual"), false))
        manualEtiqueta = *v;
    if (const auto v = bolsa.leeTexto(QStringLiteral("Caption"), QString()))
        setCaption(*v);
    if (manualImagen) {
        if (const auto v = bolsa.leeEntero(QStringLiteral("ImageLeft"), 0))
            setImageLeft(*v);
        if (const auto v = bolsa.leeEntero(QStringLiteral("ImageTop"), 0))
            setImageTop(*v);
        fijaReposoDesdeActual(imageLeftReposo, imageTopReposo, marcoImagen.topLeft());
    }
    if (manualEtiqueta) {
        if (const auto v = bolsa.leeEntero(QStringLiteral("LabelLeft"), 0))
            setLabelLeft(*v);
        if (const auto v = bolsa.leeEntero(QStringLiteral("LabelTop"), 0))
            setLabelTop(*v);
        fijaReposoDesdeActual(labelLeftReposo, labelTopReposo, posicionEtiqueta);
    }
    bordeMostrado = !modoUsuario();
    // Sets a 16- or 32-pixel side. QRectF::setSize keeps the top-left, so the frame is not
    // re-centred here.
    const double lado = (tamanioIcono == Pequenio ? 16 : 32) * pixel;
    marcoImagen.setSize(QSizeF(lado, lado));
    if (const auto v = bolsa.leeBooleano(QStringLiteral("Enabled"), true))
        setEnabled(*v);
    update();
}

// Positions are written only when placed by hand, and they include any pressed offset.
void Rimlight::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeEntero(QStringLiteral("Tipo"), tipo, ValorNoFijo);
    bolsa.escribeColor(QStringLiteral("ColorPresionado"), colorPresionado);
    bolsa.escribeImagen(QStringLiteral("Picture"), imagen.toImage());
    bolsa.escribeEntero(QStringLiteral("TamanioIcono"), tamanioIcono, Grande);
    bolsa.escribeBooleano(QStringLiteral("posicionManual"), manualImagen, false);
    bolsa.escribeBooleano(QStringLiteral("posicionLabelManual"), manualEtiqueta, false);
    bolsa.escribeTexto(QStringLiteral("Caption"), textoEtiqueta, QString());
    bolsa.escribeTexto(QStringLiteral("Fuente"), fuente, QStringLiteral("Arial"));
    if (manualImagen) {
        bolsa.escribeEntero(QStringLiteral("ImageLeft"), ImageLeft(), 0);
        bolsa.escribeEntero(QStringLiteral("ImageTop"), ImageTop(), 0);
    }
    if (manualEtiqueta) {
        bolsa.escribeEntero(QStringLiteral("LabelLeft"), LabelLeft(), 0);
        bolsa.escribeEntero(QStringLiteral("LabelTop"), LabelTop(), 0);
    }
    // WA_ForceDisabled reflects this control's own setEnabled(false), not a disabled parent.
    bolsa.escribeBooleano(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled));
}
