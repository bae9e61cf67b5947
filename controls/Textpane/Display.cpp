/*
 * Shows one character on a 5 x 5 dot-matrix cell. The dots are drawn into an off-screen QImage,
 * and paintEvent only copies that image. The dots come either from the glyph table for the caption
 * (dibujaCaracter) or from five rows of 'x' marks set with SetLinea. Whichever of the two ran last
 * is what shows. preparaLienzo runs before each drawing, so the image always has the widget's
 * size. disposicion keeps the widget at exactly five whole-pixel dots each way.
 */
#include "controls/Textpane/Display.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/Textpane/TablaGlifos.h"
#include "controls/ControlBase/Twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace Textpane {

Display::Display(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
{
    // paintEvent covers every exposed pixel from the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new cell: 2 x 3 pixel dots, 150 x 225 twips.
    resize(10, 15);
    preparaLienzo();
}

int Display::anchoPunto() const
{
    // Example: a width of 12 gives 2.4 and a 2-pixel dot; a width of 13 gives 3.
    return int(std::nearbyint(width() / 5.0));
}

int Display::altoPunto() const
{
    return int(std::nearbyint(height() / 5.0));
}

void Display::preparaLienzo()
{
    // The image is recreated and cleared only when the size changes; otherwise what was drawn is
    // kept.
    if (imagen.size() != size()) {
        imagen = QImage(size(), QImage::Format_RGB32);
        imagen.fill(colorWindows(colorFondo));
    }
}

void Display::BorraDisplay()
{
    preparaLienzo();
    imagen.fill(colorWindows(colorFondo));
    update();
}

void Display::setCaption(const QString& texto)
{
    // Keeps at most the first character; an empty text stays empty.
    caption = texto.size() < 2 ? texto : texto.left(1);
    dibujaCaracter();
    notificaCambio(QStringLiteral("Caption"));
}

bool Display::SetLinea(qint16 numLinea, const QString& contenido)
{
    // Numbers above 5 are ignored yet still report success; numbers below 1 fail.
    if (numLinea > 5)
        return true;
    if (numLinea < 1)
        return false;
    filas[numLinea - 1] = contenido.left(5);

    preparaLienzo();
    QPainter pintor(&imagen);
    // All 25 dots are redrawn from the stored rows, with i as the column and j as the row. Only a
    // lower-case 'x' lights a dot, and short rows leave their remaining dots dark.
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            const QString& fila = filas[j - 1];
            const bool encendido = i <= fila.size() && fila[i - 1] == QLatin1Char('x');
            dibujaPunto(pintor, i, j, encendido ? colorTexto : colorFondo);
        }
    }
    update();
    return true;
}

QString Display::linea(int numLinea) const
{
    return numLinea >= 1 && numLinea <= 5 ? filas[numLinea - 1] : QString();
}

void Display::setColorFondo(quint32 color)
{
    // An unchanged colour returns without redrawing or notifying. A change redraws through
    // dibujaCaracter, which replaces any pattern set with SetLinea.
    if (color == colorFondo)
        return;
    colorFondo = color;
    dibujaCaracter();
    notificaCambio(QStringLiteral("ColorFondo"));
}

void Display::setColorTexto(quint32 color)
{
    if (color == colorTexto)
        return;
    colorTexto = color;
    dibujaCaracter();
    notificaCambio(QStringLiteral("ColorTexto"));
}

void Display::ponTamanioTwips(int anchoTwips, int altoTwips)
{
    // Each dot is rounded to whole pixels first, so the widget is always five times a whole dot
    // size.
    const int dw = int(std::nearbyint(anchoTwips / 5.0 / Twips::porPixel));
    const int dh = int(std::nearbyint(altoTwips / 5.0 / Twips::porPixel));
    resize(5 * dw, 5 * dh);
}

void Display::dibujaPunto(QPainter& pintor, int columna, int fila, quint32 color) const
{
    // The box stops two pixels short of the next dot's origin, which leaves
    // the gap between dots; both corners belong to the box.
    const int dw = anchoPunto();
    const int dh = altoPunto();
    // Example: with a 4-pixel dot, column 2 covers x = 4 to 6 and leaves x = 7 as the gap.
    const QRect caja = QRect(QPoint((columna - 1) * dw, (fila - 1) * dh), QPoint(columna * dw - 2, fila * dh - 2)).normalized();
    pintor.fillRect(caja, colorWindows(color));
}

void Display::dibujaCaracter()
{
    preparaLienzo();
    imagen.fill(colorWindows(colorFondo));
    // Blanks round the character do not count (only blanks: a tab has no glyph).
    const Glifo* glifo = TablaGlifos::busca(caption == QLatin1String(" ") ? QString() : caption);
    // With no glyph found, the cell stays blank in the background colour.
    if (glifo) {
        QPainter pintor(&imagen);
        for (int i = 1; i <= 5; ++i) {
            for (int j = 1; j <= 5; ++j) {
                if (TablaGlifos::encendido(*glifo, i, j))
                    dibujaPunto(pintor, i, j, colorTexto);
            }
        }
    }
    update();
}

void Display::paintEvent(QPaintEvent* evento)
{
    QPainter pintor(this);
    // Only the exposed rectangle is copied.
    pintor.drawImage(evento->rect(), imagen, evento->rect());
}

void Display::disposicion()
{
    // Keep five whole dots of whole pixels each way.
    const QSize ajustado(5 * anchoPunto(), 5 * altoPunto());
    // Example: a width of 23 gives a 5-pixel dot (4.6 rounded) and is resized to 25. That pass
    // returns without drawing.
    if (ajustado != size()) {
        resize(ajustado);
        return;
    }
    preparaLienzo();
    dibujaCaracter();
}

} // namespace Textpane

namespace Textpane {

void Display::leePropiedades(const BolsaPropiedades& bolsa)
{
    if (const auto c = bolsa.leeColor(QStringLiteral("ColorFondo"), 0xC0C0C0))
        setColorFondo(*c);
    if (const auto c = bolsa.leeColor(QStringLiteral("ColorTexto"), 0))
        setColorTexto(*c);
    if (const auto t = bolsa.leeTexto(QStringLiteral("Caption"), QString()))
        setCaption(*t);
}

void Display::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeColor(QStringLiteral("ColorFondo"), colorFondo, 0xC0C0C0);
    bolsa.escribeColor(QStringLiteral("ColorTexto"), colorTexto, 0);
    bolsa.escribeTexto(QStringLiteral("Caption"), caption, QStringLiteral(" "));
}

} // namespace Textpane
