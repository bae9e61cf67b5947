#include "controls/Foldrail/Foldrail.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/Foldrail/ControlApilado.h"
#include "controls/Foldrail/PistaFoldrail.h"
#include "controls/ControlBase/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Contained controls are placed in twips when they keep a twips geometry,
// otherwise in whole pixels.
int topDe(QWidget* control)
{
    if (auto* g = dynamic_cast<GeometriaPlegable*>(control))
        return g->topTwips();
    return control->y() * Twips::porPixel;
}

void ponTop(QWidget* control, int top)
{
    if (auto* g = dynamic_cast<GeometriaPlegable*>(control))
        g->setTopTwips(top);
    else
        control->move(control->x(), Twips::aPixeles(top));
}

void ponLeft(QWidget* control, int left)
{
    if (auto* g = dynamic_cast<GeometriaPlegable*>(control))
        g->setLeftTwips(left);
    else
        control->move(Twips::aPixeles(left), control->y());
}

void ponAncho(QWidget* control, int ancho)
{
    if (auto* g = dynamic_cast<GeometriaPlegable*>(control))
        g->setWidthTwips(ancho);
    else
        control->resize(Twips::aPixeles(ancho), control->height());
}

qint16 a16(double twips)
{
    return qint16(std::clamp<long>(std::lround(twips), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

Foldrail::Foldrail(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
    , GeometriaPlegable(this)
    , pista(new PistaFoldrail(this))
{
    setMouseTracking(true);
    redimensiona();
}

QList<QWidget*> Foldrail::controlesContenidos() const
{
    QList<QWidget*> lista;
    for (QObject* hijo : children()) {
        auto* control = qobject_cast<QWidget*>(hijo);
        if (control && control != pista && !control->isWindow())
            lista.append(control);
    }
    return lista;
}

QRectF Foldrail::rectPista() const
{
    return QRectF(widthTwips() - anchoPista, 0, anchoPista, heightTwips());
}

void Foldrail::actualizaBarra()
{
    if (amplitud != 0)
        barraArriba = -double(heightTwips()) * desplazamiento / amplitud;
    pista->update();
}

void Foldrail::cambiaLongitudBarra()
{
    if (amplitud != 0)
        barraAlto = double(heightTwips()) * heightTwips() / amplitud;
    pista->update();
}

void Foldrail::mover(qint16 boton, qint16, qint16 y)
{
    const qint32 d = y - ultimaY;
    const qint32 n = desplazamiento + d;
    if (boton == 1) {
        const qint32 h = heightTwips();
        const qint32 a = amplitud;
        if (h - a > n) {
            // The drag would lift the bottom of the contents above the
            // bottom of the control; when everything fits nothing moves.
            if (h > a)
                return;
            setScroll(h - a);
        } else {
            setScroll(n > 0 ? 0 : n);
        }
        if (barraVisible)
            actualizaBarra();
    }
    ultimaY = y;
    update();
}

qint32 Foldrail::acota(qint32 valor) const
{
    // Never above the bottom-aligned position, never below the top.
    return std::min(0, std::max(valor, heightTwips() - amplitud));
}

void Foldrail::desplaza(qint32 twips)
{
    if (heightTwips() > amplitud)
        return;
    setScroll(acota(desplazamiento + twips));
    if (barraVisible)
        actualizaBarra();
    update();
}

void Foldrail::setScroll(qint32 valor)
{
    const qint32 anterior = desplazamiento;
    desplazamiento = valor;
    if (valor == anterior)
        return;
    for (QWidget* control : controlesContenidos())
        ponTop(control, topDe(control) + valor - anterior);
}

void Foldrail::setAmplitudScroll(qint32 valor)
{
    amplitud = valor;
    notificaCambio(QStringLiteral("amplitudScroll"));
}

bool Foldrail::dejaEspacio(qint16 espacio, qint16 indice)
{
    const qint64 nueva = qint64(amplitud) + espacio;
    if (nueva > std::numeric_limits<qint32>::max() || nueva < std::numeric_limits<qint32>::min())
        return false;

    for (QWidget* control : controlesContenidos()) {
        // Only stacked controls take part; anything else stays where it is.
        auto* apilado = dynamic_cast<ControlApilado*>(control);
        if (apilado && apilado->orden() > indice)
            ponTop(control, topDe(control) + espacio);
    }
    setAmplitudScroll(qint32(nueva));
    cambiaLongitudBarra();

    if (desplazamiento != 0) {
        // No empty space below the contents: scroll back as far as needed.
        const qint32 h = heightTwips();
        if (h > amplitud)
            setScroll(0);
        else if (h - amplitud > desplazamiento)
            setScroll(h - amplitud);
        if (barraVisible)
            actualizaBarra();
    }
    return true;
}

void Foldrail::setMostrarBarra(bool valor)
{
    barraVisible = valor;
    pista->setVisible(valor);
    notificaCambio(QStringLiteral("mostrarBarra"));
    for (QWidget* control : controlesContenidos())
        ponLeft(control, valor ? -20 : 0);
}

void Foldrail::leePropiedades(const BolsaPropiedades& bolsa)
{
    if (const auto v = bolsa.leeEntero(QStringLiteral("amplitudScroll"), 0))
        setAmplitudScroll(*v);
    update(); // the design-time outline follows the ambient mode
    if (const auto b = bolsa.leeBooleano(QStringLiteral("mostrarBarra"), true))
        setMostrarBarra(*b);
    if (barraVisible) {
        actualizaBarra();
        cambiaLongitudBarra();
    }
}

void Foldrail::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeEntero(QStringLiteral("amplitudScroll"), amplitud);
    bolsa.escribeBooleano(QStringLiteral("mostrarBarra"), barraVisible, true);
}

void Foldrail::redimensiona()
{
    for (QWidget* control : controlesContenidos())
        ponAncho(control, widthTwips());
    const QRectF r = rectPista();
    pista->setGeometry(Twips::aPixeles(r.x()), 0, Twips::aPixeles(anchoPista), height());
    pista->raise();
    cambiaLongitudBarra();
    actualizaBarra();
}

void Foldrail::disposicion()
{
    sigueAPixeles();
    redimensiona();
}

void Foldrail::tamanioTwipsCambiado()
{
    redimensiona();
}

void Foldrail::moveEvent(QMoveEvent* evento)
{
    ControlBase::moveEvent(evento);
    sigueAPixeles();
}

qint16 Foldrail::yEnTwips(const QPointF& global) const
{
    return a16(mapFromGlobal(global).y() * Twips::porPixel);
}

void Foldrail::moverDesdeEvento(QMouseEvent* evento)
{
    // Mouse-button state as a bit mask: 1 left, 2 right, 4 middle.
    const Qt::MouseButtons b = evento->buttons();
    const qint16 boton = qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
    const QPointF p = mapFromGlobal(evento->globalPosition());
    mover(boton, a16(p.x() * Twips::porPixel), yEnTwips(evento->globalPosition()));
}

void Foldrail::mouseMoveEvent(QMouseEvent* evento)
{
    moverDesdeEvento(evento);
}

void Foldrail::mousePressEvent(QMouseEvent* evento)
{
    // Presses on the contained boxes' passive parts arrive here too. Without
    // this, the first move of a drag would jump by however far the pointer
    // travelled over controls that kept its moves, or outside the window.
    ultimaY = yEnTwips(evento->globalPosition());
    evento->ignore();
}

void Foldrail::wheelEvent(QWheelEvent* evento)
{
    // One step (120) of a wheel: the contents move as under a drag, a wheel
    // turned towards the user showing lower parts.
    const int pasos = evento->angleDelta().y();
    if (pasos == 0) {
        evento->ignore();
        return;
    }
    desplaza(qint32(qint64(pasos) * pasoRueda / 120));
    evento->accept();
}

void Foldrail::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(ColorWindows::caraBoton));
    if (!modoUsuario()) {
        pintor.setPen(colorWindows(ColorWindows::sombraBoton));
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
