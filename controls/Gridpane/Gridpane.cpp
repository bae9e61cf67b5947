/*
 * Shows a grid of Textpane::Display cells with one character per cell, plus row texts, colours and
 * a one-pixel frame. When the row or column count changes, redimensionaGridpane deletes the cells,
 * recreates them row by row and snaps the control to the size they need. reconstruyeArray also
 * reapplies colours and redisplays the stored row texts. Rows and columns are numbered from 1, and
 * celda gives null outside the grid. The cell arithmetic must stay within the 16-bit range.
 */
#include "controls/Gridpane/Gridpane.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/Textpane/Display.h"
#include "controls/ControlBase/Twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <limits>

namespace {

constexpr int twipsPorPixel = Twips::porPixel;

int aPixeles(double twips)
{
    return Twips::aPixeles(twips);
}

// A product or sum that must fit a 16-bit signed integer.
bool cabeEn16(int valor)
{
    return valor >= std::numeric_limits<qint16>::min() && valor <= std::numeric_limits<qint16>::max();
}

} // namespace

Gridpane::Gridpane(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Gridpane::~Gridpane() = default;

Textpane::Display* Gridpane::celda(int fila, int columna) const
{
    if (fila < 1 || fila > filas || columna < 1 || columna > columnas)
        return nullptr;
    // The index is row-major: row 2, column 3 of a 4-column grid gives 1 * 4 + 2 = 6.
    const std::size_t k = std::size_t((fila - 1) * columnas + (columna - 1));
    return k < celdas.size() ? celdas[k] : nullptr;
}

QPoint Gridpane::posicionCelda(int fila, int columna) const
{
    // Each cell is offset by one pixel's worth of twips per earlier cell plus two more. Column 1
    // starts at 2 pixels' worth; column 2, with 150-twip cells, starts at 150 plus 3 pixels'
    // worth.
    return QPoint((columna - 1) * anchoUnidad + (columna + 1) * twipsPorPixel,
                  (fila - 1) * altoUnidad + (fila + 1) * twipsPorPixel);
}

void Gridpane::redimensionaGridpane()
{
    // The grid deletes its old cells before building new ones, and the row texts are discarded as
    // well.
    for (Textpane::Display* d : celdas)
        delete d;
    celdas.clear();

    for (int r = 1; r <= filas; ++r) {
        for (int c = 1; c <= columnas; ++c) {
            // A new cell has the look of a fresh one: black on black, no character.
            auto* d = new Textpane::Display(this, &servicios());
            d->setInterno(true);
            const QPoint p = posicionCelda(r, c);
            d->move(aPixeles(p.x()), aPixeles(p.y()));
            d->show();
            celdas.push_back(d);
        }
    }
    // After a rebuild there is one empty string per row, so escribeFila can store text only in
    // rows that exist.
    textos = QStringList();
    for (int r = 0; r < filas; ++r)
        textos.append(QString());
    ajustaTamanio();
}

bool Gridpane::ajustaTamanio()
{
    // The grid's own arithmetic is 16-bit: a size beyond it is refused and
    // the grid keeps its size.
    const int columnasMas3 = columnas + 3;
    const int filasMas3 = filas + 3;
    const int anchoCeldas = columnas * anchoUnidad;
    const int altoCeldas = filas * altoUnidad;
    // For example, 218 columns of 150 twips give 32700 and fit; 219 give 32850, and the size is
    // refused.
    if (!cabeEn16(columnasMas3) || !cabeEn16(filasMas3) || !cabeEn16(anchoCeldas) || !cabeEn16(altoCeldas))
        return false;
    // The control snaps to this size, which anchoTwips and altoTwips give.
    const int ancho = columnasMas3 * twipsPorPixel + anchoCeldas;
    const int alto = filasMas3 * twipsPorPixel + altoCeldas;
    const QSize pixeles(aPixeles(ancho), aPixeles(alto));
    if (size() != pixeles)
        resize(pixeles);
    dibujaBorde();
    return true;
}

void Gridpane::dibujaBorde()
{
    update();
}

void Gridpane::aplicaColores()
{
    for (Textpane::Display* d : celdas) {
        d->setColorFondo(colorFondoDisplay);
        d->setColorTexto(colorTexto);
    }
    // The frame is drawn with the background, so it survives the change.
    update();
}

void Gridpane::reconstruyeArray()
{
    redimensionaGridpane();
    ajustaTamanio();
    aplicaColores();
    dibujaBorde();
    muestraContenido();
}

void Gridpane::muestraContenido()
{
    for (int r = 1; r <= filas; ++r) {
        // Rows beyond the stored texts read as empty, so every cell is set, clearing cells past
        // the end of the row's text.
        const QString texto = r <= textos.size() ? textos[r - 1] : QString();
        for (int c = 1; c <= columnas; ++c) {
            if (Textpane::Display* d = celda(r, c))
                d->setCaption(c <= texto.size() ? QString(texto[c - 1]) : QString());
        }
    }
}

void Gridpane::setNumFilas(qint16 valor)
{
    // Zero, negative or unchanged counts are ignored: no rebuild and no notice.
    if (valor == filas || valor < 1)
        return;
    filas = valor;
    redimensionaGridpane();
    notificaCambio(QStringLiteral("numFilas"));
}

void Gridpane::setNumColumnas(qint16 valor)
{
    if (valor == columnas || valor < 1)
        return;
    columnas = valor;
    redimensionaGridpane();
    notificaCambio(QStringLiteral("numColumnas"));
}

void Gridpane::SetTexto(qint16 numeroFila, const QString& textoFila)
{
    escribeFila(numeroFila, textoFila);
}

bool Gridpane::escribeFila(qint16 numeroFila, const QString& textoFila)
{
    if (numeroFila < 1)
        return false;
    // The text is cut to the column count. A row number past the last row stores nothing but still
    // redisplays and returns true.
    if (numeroFila <= textos.size())
        textos[numeroFila - 1] = textoFila.left(columnas);
    muestraContenido();
    return true;
}

QString Gridpane::textoFila(int numeroFila) const
{
    return numeroFila >= 1 && numeroFila <= textos.size() ? textos[numeroFila - 1] : QString();
}

bool Gridpane::SetCaracter(qint16 numeroFila, qint16 numeroColumna, qint16 filaDisplay, const QString& textoFilaDisplay)
{
    Textpane::Display* d = celda(numeroFila, numeroColumna);
    // A position outside the grid reports success without writing anything.
    if (!d)
        return true;
    // At most five characters are passed on for a display line.
    return d->SetLinea(filaDisplay, textoFilaDisplay.left(5));
}

void Gridpane::borraCaracter(qint16 numeroFila, qint16 numeroColumna)
{
    if (Textpane::Display* d = celda(numeroFila, numeroColumna))
        d->BorraDisplay();
}

void Gridpane::setColorFondoDisplay(quint32 color)
{
    // Each colour setter skips the repaint and the notice when the value is unchanged.
    if (color == colorFondoDisplay)
        return;
    colorFondoDisplay = color;
    aplicaColores();
    notificaCambio(QStringLiteral("ColorFondoDisplay"));
}

void Gridpane::setColorFondo(quint32 color)
{
    if (color == colorFondo)
        return;
    colorFondo = color;
    aplicaColores();
    notificaCambio(QStringLiteral("ColorFondo"));
}

void Gridpane::setColorTexto(quint32 color)
{
    if (color == colorTexto)
        return;
    colorTexto = color;
    aplicaColores();
    notificaCambio(QStringLiteral("ColorTexto"));
}

void Gridpane::setBorde3D(bool valor)
{
    if (valor == bordeHundido)
        return;
    bordeHundido = valor;
    dibujaBorde();
    notificaCambio(QStringLiteral("borde3D"));
}

void Gridpane::paintEvent(QPaintEvent*)
{
    // Background, then the one-pixel frame: top, left, bottom, right.
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(colorFondo));
    // With the 3-D border on, the top and left are dark and the bottom and right are light.
    // Otherwise all four edges take the colour that colorWindows gives for 0.
    const QColor oscuro = colorWindows(bordeHundido ? ColorWindows::sombraBoton : 0);
    const QColor claro = colorWindows(bordeHundido ? ColorWindows::luzBoton : 0);
    const int w = width();
    const int h = height();
    // The bottom and right lines are drawn last, so the light colour wins at the top-right and
    // bottom-left corner pixels.
    pintor.fillRect(QRect(0, 0, w, 1), oscuro);
    pintor.fillRect(QRect(0, 0, 1, h), oscuro);
    pintor.fillRect(QRect(0, h - 1, w, 1), claro);
    pintor.fillRect(QRect(w - 1, 0, 1, h), claro);
}

void Gridpane::disposicion()
{
    // The grid always returns to the size its cells need.
    ajustaTamanio();
}

namespace {

// A stored count or cell size: a 16-bit value of at least 1; anything else
// reads as the default.
qint16 leeMedida(const BolsaPropiedades& bolsa, const QString& clave, qint16 porDefecto)
{
    const auto v = bolsa.leeEntero(clave, porDefecto);
    if (!v || *v < 1 || *v > std::numeric_limits<qint16>::max())
        return porDefecto;
    return qint16(*v);
}

} // namespace

void Gridpane::leePropiedades(const BolsaPropiedades& bolsa)
{
    // The counts and sizes are stored without a rebuild; reconstruyeArray builds the grid once
    // from all of them at the end.
    columnas = leeMedida(bolsa, QStringLiteral("numColumnas"), 1);
    filas = leeMedida(bolsa, QStringLiteral("numFilas"), 1);
    anchoUnidad = leeMedida(bolsa, QStringLiteral("Ancho_Unidad"), 150);
    altoUnidad = leeMedida(bolsa, QStringLiteral("Alto_Unidad"), 225);
    if (const auto c = bolsa.leeColor(QStringLiteral("ColorFondo"), 0xC0C0C0))
        colorFondo = *c;
    if (const auto c = bolsa.leeColor(QStringLiteral("ColorFondoDisplay"), 0xC0C0C0))
        colorFondoDisplay = *c;
    if (const auto c = bolsa.leeColor(QStringLiteral("ColorTexto"), 0))
        colorTexto = *c;
    if (const auto b = bolsa.leeBooleano(QStringLiteral("borde3D"), true))
        setBorde3D(*b);
    reconstruyeArray();
}

void Gridpane::escribePropiedades(BolsaPropiedades& bolsa) const
{
    bolsa.escribeEntero(QStringLiteral("numFilas"), filas, 1);
    bolsa.escribeEntero(QStringLiteral("numColumnas"), columnas, 1);
    bolsa.escribeColor(QStringLiteral("ColorFondo"), colorFondo, 0xC0C0C0);
    bolsa.escribeColor(QStringLiteral("ColorFondoDisplay"), colorFondoDisplay, 0xC0C0C0);
    bolsa.escribeColor(QStringLiteral("ColorTexto"), colorTexto, 0);
    bolsa.escribeBooleano(QStringLiteral("borde3D"), bordeHundido, true);
}
