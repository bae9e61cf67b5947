/*
 * Draws the percentage bar. The sunken frame is painted directly, while the bar area is kept in an
 * offscreen image (lienzo) sized to the area in pixels. redibujar paints that image one column at
 * a time, and paintEvent copies it and draws the label over it. Because a rising value only paints
 * more columns over the old ones, setValor clears the canvas only when the value falls. Until
 * setColor2 has run, color1 changes are stored without drawing. disposicion recomputes the frame
 * and area from the widget size on every resize.
 */
#include "controls/Ratiobar/Porcentaje.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ServiciosControl.h"
#include "controls/ControlBase/Twips.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int twipsPorPixel = Twips::porPixel;

int aPixeles(double twips)
{
    return Twips::aPixeles(twips);
}

// A colour from components that may have run outside 0..255.
QColor rgb(double r, double g, double b)
{
    // Rounds to nearest and clamps, so shading that drifts past an end colour saturates instead of
    // wrapping; 255.6 rounds to 256 and clamps to 255.
    auto componente = [](double v) { return std::clamp(int(std::nearbyint(v)), 0, 255); };
    return QColor(componente(r), componente(g), componente(b));
}

constexpr quint32 caraBoton = ColorWindows::caraBoton;
constexpr quint32 sombraBoton = ColorWindows::sombraBoton;
constexpr quint32 luzBoton = ColorWindows::luzBoton;

} // namespace

porcentaje::porcentaje(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The parts are placed by the first resize; until then the bar area is empty.
}

QFont porcentaje::fuenteEtiqueta() const
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    return fuente;
}

int porcentaje::anchoEtiqueta() const
{
    // QFontMetrics measures in pixels; multiplying by 15 gives twips, the unit of every stored
    // position.
    return QFontMetrics(fuenteEtiqueta()).horizontalAdvance(etiqueta) * twipsPorPixel;
}

int porcentaje::altoEtiqueta() const
{
    return QFontMetrics(fuenteEtiqueta()).height() * twipsPorPixel;
}

void porcentaje::preparaLienzo()
{
    // An area that has not yet been placed, or a negative one, gives a zero size and so a null
    // image; redibujar and borraBarra then draw nothing.
    const QSize pixeles(std::max(0, aPixeles(area.width())), std::max(0, aPixeles(area.height())));
    if (lienzo.size() != pixeles) {
        QImage nuevo(pixeles, QImage::Format_RGB32);
        // The new canvas starts as button face, and the old picture is copied to its top-left
        // corner.
        nuevo.fill(colorWindows(caraBoton));
        // A resize keeps what was painted, as far as it still fits.
        if (!lienzo.isNull()) {
            QPainter pintor(&nuevo);
            pintor.drawImage(0, 0, lienzo);
        }
        lienzo = nuevo;
    }
}

void porcentaje::borraBarra()
{
    preparaLienzo();
    if (!lienzo.isNull())
        lienzo.fill(colorWindows(caraBoton));
    update();
}

void porcentaje::redibujar()
{
    preparaLienzo();
    if (lienzo.isNull())
        return;
    // Counted as a real number, so that a 32-bit display's 2^32 colours fit.
    const bool muchosColores = servicios().numeroColores(this) > 65000;

    // Plain colour values: red + 256 green + 65536 blue.
    const qint32 c1 = qint32(colorInicio);
    const qint32 c2 = qint32(colorFin);
    // The value splits by division: c1 = 0xFF0000 = 16711680 gives b1 = 255, g1 = 0, r1 = 0, so
    // the default colour is pure blue in this layout.
    const qint32 b1 = c1 / 65536, g1 = (c1 - 65536 * b1) / 256, r1 = c1 - 65536 * b1 - 256 * g1;
    const qint32 b2 = c2 / 65536, g2 = (c2 - 65536 * b2) / 256, r2 = c2 - 65536 * b2 - 256 * g2;

    // One step of shading per pixel column of the bar area; an area with no
    // columns has no steps.
    const double w = std::nearbyint(double(area.width()) / twipsPorPixel);
    const double dR = w != 0 ? (r2 - r1) / w : 0;
    const double dG = w != 0 ? (g2 - g1) / w : 0;
    const double dB = w != 0 ? (b2 - b1) / w : 0;
    const int altoPixeles = lienzo.height();

    QPainter pintor(&lienzo);
    double r = r1, g = g1, b = b1;
    // Column 0 always gets the start colour once the value reaches 1.
    if (valor >= 1)
        pintor.fillRect(QRect(0, 0, 1, altoPixeles), rgb(r1, g1, b1));
    // For example, a 1500-twip area at valor 37 gives n = floor(100 × 37 / 100) = 37. Columns 1 to
    // 37 are painted, and column i takes the start colour plus (i − 1) steps.
    const int n = int(std::floor(double(area.width()) / twipsPorPixel * valor / 100));
    for (int i = 1; i <= n; ++i) {
        if (muchosColores) {
            pintor.fillRect(QRect(i, 0, 1, altoPixeles), rgb(r, g, b));
            r += dR;
            g += dG;
            b += dB;
        } else {
            // On displays with few colours every column is the plain start colour.
            pintor.fillRect(QRect(i, 0, 1, altoPixeles), rgb(r1, g1, b1));
        }
    }
    update();
}

void porcentaje::setValor(float v)
{
    if (std::isnan(v))
        v = 0;
    // The raw value is compared with the old stored whole percentage before clamping; the canvas
    // is cleared before the new bar is drawn.
    if (v < valor)
        borraBarra();
    v = std::clamp(v, 0.0f, 100.0f);
    // nearbyint follows the default rounding mode, so 2.5 becomes 2 and 3.5 becomes 4.
    valor = qint16(std::nearbyint(v));
    redibujar();
    notificaCambio(QStringLiteral("Valor"));
    // The label shows the stored whole percentage, so label and bar agree.
    etiqueta = QString::number(valor) + QStringLiteral(" %");
    // Only the label's x is recentred, on the control's width: a 1500-twip control with a 450-twip
    // label gives 525. The y stays as centraEtiqueta left it.
    etiquetaIzquierda = width() * twipsPorPixel / 2 - anchoEtiqueta() / 2;
    update();
}

void porcentaje::setColor1(quint32 color)
{
    colorInicio = color;
    notificaCambio(QStringLiteral("color1"));
    if (coloresCargados)
        redibujar();
}

void porcentaje::setColor2(quint32 color)
{
    colorFin = color;
    notificaCambio(QStringLiteral("color2"));
    redibujar();
    // The flag is set after the draw, so the first setColor2 draws as well, and later setColor1
    // calls draw too.
    coloresCargados = true;
}

void porcentaje::colocaPartes()
{
    const int anchoTwips = width() * twipsPorPixel;
    const int altoTwips = height() * twipsPorPixel;
    // Too narrow or too low a control keeps its previous layout that way.
    if (anchoTwips > 100) {
        marco.setLeft(0);
        marco.setWidth(anchoTwips);
        // The light line lies on the last pixel column, and the bar area is inset one pixel on
        // each side, 30 twips narrower than the control.
        lineaDerecha = anchoTwips - twipsPorPixel;
        area.setLeft(twipsPorPixel);
        area.setWidth(anchoTwips - 2 * twipsPorPixel);
    }
    if (altoTwips > 200) {
        marco.setTop(0);
        marco.setHeight(altoTwips);
        lineaInferior = altoTwips - twipsPorPixel;
        area.setTop(twipsPorPixel);
        area.setHeight(altoTwips - 2 * twipsPorPixel);
    }
    // Resizes the canvas to the new area, keeping the old pixels at the top-left.
    preparaLienzo();
}

void porcentaje::centraEtiqueta()
{
    etiquetaIzquierda = width() * twipsPorPixel / 2 - anchoEtiqueta() / 2;
    etiquetaArriba = height() * twipsPorPixel / 2 - altoEtiqueta() / 2;
}

void porcentaje::disposicion()
{
    colocaPartes();
    // The bar is repainted so columns added by a wider canvas are filled; when the colours are
    // loaded it is repainted again below.
    if (valor > 0 && valor < 100)
        redibujar();
    centraEtiqueta();
    if (coloresCargados)
        redibujar();
    update();
}

void porcentaje::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The whole widget is filled, as the opaque-paint attribute set in the constructor requires.
    pintor.fillRect(rect(), colorWindows(caraBoton));

    // Sunken frame: a dark outline with light bottom and right lines over it.
    const QRect m(aPixeles(marco.left()), aPixeles(marco.top()), aPixeles(marco.width()), aPixeles(marco.height()));
    pintor.setPen(colorWindows(sombraBoton));
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the frame
    // rectangle.
    pintor.drawRect(m.adjusted(0, 0, -1, -1));
    pintor.fillRect(QRect(m.left(), aPixeles(lineaInferior), m.width(), 1), colorWindows(luzBoton));
    pintor.fillRect(QRect(aPixeles(lineaDerecha), m.top(), 1, m.height()), colorWindows(luzBoton));

    // The bar area with the label drawn over the bar.
    const QPoint origen(aPixeles(area.left()), aPixeles(area.top()));
    pintor.drawImage(origen, lienzo);
    // Clipping keeps the label inside the bar area.
    pintor.setClipRect(QRect(origen, lienzo.size()));
    pintor.setFont(fuenteEtiqueta());
    pintor.setPen(Qt::black);
    const QRect r = rectEtiqueta();
    pintor.drawText(QRect(origen + QPoint(aPixeles(r.left()), aPixeles(r.top())), QSize(aPixeles(r.width()), aPixeles(r.height()))),
                    Qt::AlignLeft | Qt::AlignTop, etiqueta);
}

void porcentaje::leePropiedades(const BolsaPropiedades& bolsa)
{
    // Each value goes through its setter, so it is clamped, notified and drawn as a run-time
    // change would be. color1 comes first, so it does not draw until color2 is read.
    if (const auto v = bolsa.leeEntero(QStringLiteral("Valor"), 0))
        setValor(float(*v));
    if (const auto c = bolsa.leeColor(QStringLiteral("color1"), 0xFF0000))
        setColor1(*c);
    if (const auto c = bolsa.leeColor(QStringLiteral("color2"), 0xFF0000))
        setColor2(*c);
}

void porcentaje::escribePropiedades(BolsaPropiedades& bolsa) const
{
    // Valor is written as a real, with 0.0 as its default.
    bolsa.escribeReal(QStringLiteral("Valor"), valor, 0.0);
    bolsa.escribeColor(QStringLiteral("color1"), colorInicio);
    bolsa.escribeColor(QStringLiteral("color2"), colorFin);
}
