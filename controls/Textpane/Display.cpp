#include "Display.h"

#include "TablaGlifos.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace Textpane {

namespace {

// Twips per screen pixel, both ways.
constexpr int twipsPorPixel = 15;

QColor colorDe(quint32 colorWindows)
{
    return QColor(int(colorWindows & 0xFF), int((colorWindows >> 8) & 0xFF), int((colorWindows >> 16) & 0xFF));
}

} // namespace

Display::Display(QWidget* padre)
    : QWidget(padre)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new cell: 2 x 3 pixel dots, 150 x 225 twips.
    resize(10, 15);
    preparaLienzo();
}

int Display::anchoPunto() const
{
    return int(std::nearbyint(width() / 5.0));
}

int Display::altoPunto() const
{
    return int(std::nearbyint(height() / 5.0));
}

void Display::preparaLienzo()
{
    if (imagen.size() != size()) {
        imagen = QImage(size(), QImage::Format_RGB32);
        imagen.fill(colorDe(colorFondo));
    }
}

void Display::BorraDisplay()
{
    preparaLienzo();
    imagen.fill(colorDe(colorFondo));
    update();
}

void Display::setCaption(const QString& texto)
{
    caption = texto.size() < 2 ? texto : texto.left(1);
    dibujaCaracter();
    emit propiedadCambiada(QStringLiteral("Caption"));
}

bool Display::SetLinea(qint16 numLinea, const QString& contenido)
{
    if (numLinea > 5)
        return true;
    if (numLinea < 1)
        return false;
    filas[numLinea - 1] = contenido.left(5);

    preparaLienzo();
    QPainter pintor(&imagen);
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
    if (color == colorFondo)
        return;
    colorFondo = color;
    dibujaCaracter();
    emit propiedadCambiada(QStringLiteral("ColorFondo"));
}

void Display::setColorTexto(quint32 color)
{
    if (color == colorTexto)
        return;
    colorTexto = color;
    dibujaCaracter();
    emit propiedadCambiada(QStringLiteral("ColorTexto"));
}

void Display::ponTamanioTwips(int anchoTwips, int altoTwips)
{
    const int dw = int(std::nearbyint(anchoTwips / 5.0 / twipsPorPixel));
    const int dh = int(std::nearbyint(altoTwips / 5.0 / twipsPorPixel));
    resize(5 * dw, 5 * dh);
}

void Display::dibujaPunto(QPainter& pintor, int columna, int fila, quint32 color) const
{
    // The box stops two pixels short of the next dot's origin, which leaves
    // the gap between dots; both corners belong to the box.
    const int dw = anchoPunto();
    const int dh = altoPunto();
    const QRect caja = QRect(QPoint((columna - 1) * dw, (fila - 1) * dh), QPoint(columna * dw - 2, fila * dh - 2)).normalized();
    pintor.fillRect(caja, colorDe(color));
}

void Display::dibujaCaracter()
{
    preparaLienzo();
    imagen.fill(colorDe(colorFondo));
    // Blanks round the character do not count (only blanks: a tab has no glyph).
    const Glifo* glifo = TablaGlifos::busca(caption == QLatin1String(" ") ? QString() : caption);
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
    pintor.drawImage(evento->rect(), imagen, evento->rect());
}

void Display::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Keep five whole dots of whole pixels each way.
    const QSize ajustado(5 * anchoPunto(), 5 * altoPunto());
    if (ajustado != size()) {
        resize(ajustado);
        return;
    }
    preparaLienzo();
    dibujaCaracter();
}

} // namespace Textpane
