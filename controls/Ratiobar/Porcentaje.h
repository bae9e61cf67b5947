#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

/// A horizontal percentage bar: fills from the left in proportion to Valor
/// (0 to 100), shaded from color1 towards color2 on displays with more than
/// 65,000 colours and solid color1 otherwise, inside a sunken one-pixel
/// frame, with a centred label "N %". The bar is painted on a kept canvas
/// one pixel column at a time; only a falling Valor clears it first.
/// Positions and sizes are in twips (15 per pixel).
class porcentaje : public QWidget
{
    Q_OBJECT

public:
    explicit porcentaje(QWidget* padre = nullptr);

    /// Paints the bar's columns for the current Valor over the canvas.
    void redibujar();

    /// The percentage, 0 to 100.
    float Valor() const { return valor; }
    /// Clears the bar when v is below the current value, stores v brought
    /// into 0 to 100 and rounded (halves to even; not a number counts as 0),
    /// draws the bar, notifies "Valor" and sets the label to "N %".
    void setValor(float v);

    /// Start colour of the bar (a plain colour value 0x00BBGGRR).
    quint32 color1() const { return colorInicio; }
    /// Stores the start colour, notifies "color1" and draws the bar once
    /// color2 has been set.
    void setColor1(quint32 color);
    /// End colour of the shading.
    quint32 color2() const { return colorFin; }
    /// Stores the end colour, notifies "color2" and draws the bar; from then
    /// on color1 lets draw as well.
    void setColor2(quint32 color);

    /// The display's colour depth, as the bar reads it to choose between
    /// shading and a solid bar; tests and hosts may set it.
    void ponProfundidadColor(int bitsPorPixel, int planos);
    /// Number of colours the display shows (2 to the bits per pixel, times the planes).
    qint64 numeroColores() const;

    /// The label's text ("N %").
    QString textoEtiqueta() const { return etiqueta; }
    /// The label's place and size in twips, in the bar area's coordinates.
    QRect rectEtiqueta() const { return QRect(etiquetaIzquierda, etiquetaArriba, anchoEtiqueta(), altoEtiqueta()); }
    /// The bar area's place and size in twips, in the control.
    QRect areaBarra() const { return area; }
    /// The bar area's canvas, one image pixel per screen pixel.
    const QImage& lienzoBarra() const { return lienzo; }

signals:
    /// A stored property changed (its key).
    void propiedadCambiada(const QString& clave);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void borraBarra();
    void preparaLienzo();
    void colocaPartes();
    void centraEtiqueta();
    int anchoEtiqueta() const;
    int altoEtiqueta() const;
    QFont fuenteEtiqueta() const;

    qint16 valor = 0;
    quint32 colorInicio = 0;
    quint32 colorFin = 0;
    bool coloresCargados = false;
    int bits = 32;
    int planosColor = 1;

    QRect area;           // bar area, twips
    QRect marco;          // frame rectangle, twips
    int lineaInferior = 0; // y of the bottom light line, twips
    int lineaDerecha = 0;  // x of the right light line, twips
    QImage lienzo;
    QString etiqueta = QStringLiteral("X %");
    int etiquetaIzquierda = 0;
    int etiquetaArriba = 0;
};
