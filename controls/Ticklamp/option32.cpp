/*
 * Implements the option item: a diodoLED child placed at a fixed distance from the left, a caption
 * painted beside it, and a highlight rectangle behind both. Pointer moves over the item itself or
 * over the lamp (caught through an event filter) go to empiezaResalte, which starts vigilancia;
 * its ticks call tick, which keeps or drops the highlight. Clicks arrive through the lamp's Click
 * signal or through detectorClick's press and release checks, and both routes reach alterna.
 * leePropiedades applies the stored values through the same setters, which notify the change and
 * repaint.
 */
#include "controls/Ticklamp/option32.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/TextoEtiqueta.h"
#include "controls/ControlBase/Twips.h"
#include "controls/LED/diodoLED.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Offsets in twips. With margenResalte and margenControl, setCaption makes the item 400 + 120 + 30
// = 550 twips wider than its text.
constexpr double izquierdaLampara = 120;
constexpr double izquierdaEtiqueta = 400;
constexpr double margenResalte = 120; // highlight beyond the end of the text
constexpr double margenControl = 30;  // item beyond the highlight
// These defaults are also the ones passed to the property bag on read and write.
constexpr quint32 resalteInicial = 0x00C0FFFF;
constexpr quint32 bordeInicial = 0x00808080;

} // namespace

option32::option32(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , colorResalte(resalteInicial)
    , colorBorde(bordeInicial)
{
    // A child of this widget, so Qt deletes it with the item.
    diodo = new diodoLED(this, &this->servicios());
    diodo->setInterno(true);
    // Only the x position stays fixed here; disposicion recentres y.
    diodo->move(Twips::aPixeles(izquierdaLampara), 0);
    // The lamp receives the mouse moves over itself, so without this filter a pointer resting on
    // the lamp would never start the highlight.
    diodo->installEventFilter(this);
    // Until the stored properties are loaded.
    diodo->cambiarColor(ColorWindows::luz3D);
    connect(diodo, &diodoLED::Click, this, &option32::alterna);

    // Without tracking, mouseMoveEvent arrives only while a button is held, and hovering would
    // never start.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// ---- properties ----

void option32::setEnabled(bool valor)
{
    QWidget::setEnabled(valor);
    notificaCambio(QStringLiteral("Enabled"));
    update();
}

void option32::setColorResalte(quint32 valor)
{
    colorResalte = valor;
    // The lamp takes the colour at once, even while no highlight shows.
    diodo->cambiarColor(valor);
    notificaCambio(QStringLiteral("ColorResalte"));
    update();
}

void option32::setColorBorde(quint32 valor)
{
    colorBorde = valor;
    notificaCambio(QStringLiteral("ColorBorde"));
    update();
}

bool option32::valor() const
{
    return diodo->encendido();
}

void option32::setValor(bool valor)
{
    // Unlike alterna, emits no Click.
    diodo->setEncendido(valor);
    notificaCambio(QStringLiteral("Valor"));
}

void option32::setCaption(const QString& valor)
{
    textoEtiqueta = valor;
    // With text 1000 twips wide, the highlight becomes 1520 wide and the item 1550; the height
    // stays.
    rectangulo.setWidth(tamanioEtiqueta().width() + izquierdaEtiqueta + margenResalte);
    setTamanioTwips(rectangulo.width() + margenControl, altoTwips());
    notificaCambio(QStringLiteral("Caption"));
    update();
}

// ---- layout ----

QSizeF option32::tamanioEtiqueta() const
{
    // The same font as in paintEvent, so the measured box fits the painted text.
    return TextoEtiqueta::tamanio(textoEtiqueta, TextoEtiqueta::fuente(QStringLiteral("Arial")), *this);
}

QRectF option32::rectEtiqueta() const
{
    return QRectF(QPointF(izquierdaEtiqueta, arribaEtiqueta), tamanioEtiqueta());
}

QRectF option32::rectLampara() const
{
    return QRectF(Twips::desdePixeles(diodo->x()), Twips::desdePixeles(diodo->y()), diodo->anchoTwips(),
                  diodo->altoTwips());
}

void option32::disposicion()
{
    rectangulo = QRectF(0, 0, anchoTwips(), altoTwips());
    // Centres the text: in an item 300 twips high with text 200 high, the top lands at 50.
    arribaEtiqueta = (altoTwips() - tamanioEtiqueta().height()) / 2;
    diodo->move(diodo->x(), Twips::aPixeles(altoTwips() / 2 - diodo->altoTwips() / 2));
    update();
}

// ---- hover ----

bool option32::vigilanciaActiva() const
{
    return vigilancia.activa();
}

void option32::empiezaResalte(QPointF enControl)
{
    // Disabled items never highlight.
    if (!isEnabled() || !vigilancia.empieza(enControl))
        return;
    // Later moves skip the repaint once the highlight shows.
    if (!rectanguloVisible) {
        rectanguloVisible = true;
        diodo->cambiarColor(colorResalte);
        update();
    }
}

void option32::tick()
{
    if (vigilancia.punteroDentro()) {
        rectanguloVisible = true;
        diodo->cambiarColor(colorResalte);
    } else {
        // Once the pointer is out, the watch stops, so only a new move can bring the highlight
        // back.
        rectanguloVisible = false;
        diodo->quitacolor();
        vigilancia.para();
    }
    update();
}

void option32::mouseMoveEvent(QMouseEvent* evento)
{
    empiezaResalte(evento->position());
}

bool option32::eventFilter(QObject* objeto, QEvent* evento)
{
    // A move over the lamp starts the hover too, at the lamp's place in the item.
    if (objeto == diodo && evento->type() == QEvent::MouseMove)
        empiezaResalte(static_cast<QMouseEvent*>(evento)->position() + QPointF(diodo->pos()));
    // The event goes on, so the lamp still handles it.
    return ControlBase::eventFilter(objeto, evento);
}

// ---- clicks ----

void option32::alterna()
{
    // Takes the bitwise complement of the 16-bit state, so 0 becomes -1 and -1 becomes 0.
    diodo->setEncendido16(static_cast<qint16>(~diodo->encendido16()));
    // Emitted after the toggle, so handlers read the new valor.
    Q_EMIT Click();
}

void option32::mousePressEvent(QMouseEvent* evento)
{
    detectorClick.pulsa(*evento);
}

void option32::mouseDoubleClickEvent(QMouseEvent* evento)
{
    detectorClick.dobleClick(*evento);
}

void option32::mouseReleaseEvent(QMouseEvent* evento)
{
    // Toggles only when detectorClick, fed by the earlier press and double-click, reports a click
    // on release.
    if (detectorClick.suelta(*evento, *this))
        alterna();
}

// ---- painting ----

void option32::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(ColorWindows::caraBoton));
    if (rectanguloVisible) {
        const QRect r(Twips::aPixeles(rectangulo.left()), Twips::aPixeles(rectangulo.top()),
                      Twips::aPixeles(rectangulo.width()), Twips::aPixeles(rectangulo.height()));
        pintor.fillRect(r, colorWindows(colorResalte));
        pintor.setPen(colorWindows(colorBorde));
        // Shrinking by one pixel keeps the border drawn by the pen inside r.
        pintor.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (!textoEtiqueta.isEmpty())
        TextoEtiqueta::pinta(pintor, *this, textoEtiqueta, TextoEtiqueta::fuente(QStringLiteral("Arial")),
                             QPointF(izquierdaEtiqueta, arribaEtiqueta), QPalette::WindowText);
}

// ---- stored properties ----

void option32::leePropiedades(const BolsaPropiedades& bolsa)
{
    if (const auto v = bolsa.leeBooleano(QStringLiteral("Valor"), false))
        setValor(*v);
    if (const auto v = bolsa.leeTexto(QStringLiteral("Caption"), nombre()))
        setCaption(*v);
    if (const auto v = bolsa.leeColor(QStringLiteral("ColorResalte"), resalteInicial))
        setColorResalte(*v);
    if (const auto v = bolsa.leeColor(QStringLiteral("ColorBorde"), bordeInicial))
        setColorBorde(*v);
    // setColorResalte has just coloured the lamp, so this choice must come after it: at run time
    // the item starts plain, otherwise the highlight always shows.
    if (modoUsuario()) {
        rectanguloVisible = false;
        diodo->quitacolor();
    } else {
        rectanguloVisible = true;
        diodo->cambiarColor(colorResalte);
    }
    if (const auto v = bolsa.leeBooleano(QStringLiteral("Enabled"), true))
        setEnabled(*v);
    update();
}

void option32::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeBooleano(QStringLiteral("Valor"), valor(), false);
    bolsa.escribeTexto(QStringLiteral("Caption"), textoEtiqueta, QString());
    bolsa.escribeColor(QStringLiteral("ColorResalte"), colorResalte, resalteInicial);
    bolsa.escribeColor(QStringLiteral("ColorBorde"), colorBorde, bordeInicial);
    // WA_ForceDisabled marks only an explicit disable of this item, not one inherited from a
    // disabled parent.
    bolsa.escribeBooleano(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled));
}
