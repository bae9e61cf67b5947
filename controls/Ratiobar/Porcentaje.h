#pragma once

#include "controls/ControlBase/ControlBase.h"

#include <QImage>
#include <QRect>

/// A horizontal percentage bar: fills from the left in proportion to Valor
/// (0 to 100), shaded from color1 towards color2 on displays with more than
/// 65,000 colours and solid color1 otherwise, inside a sunken one-pixel
/// frame, with a centred label "N %". The bar is painted on a kept canvas
/// one pixel column at a time; only a falling Valor clears it first.
/// Positions and sizes are in twips (15 per pixel).
class porcentaje : public ControlBase
{
    Q_OBJECT

public:
    /// A bar at 0 with both colours 0; its parts are placed by the first resize.
    explicit porcentaje(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Stores "Valor" (default 0), "color1" and "color2" (always).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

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

    /// The label's text ("N %").
    QString textoEtiqueta() const { return etiqueta; }
    /// The label's place and size in twips, in the bar area's coordinates.
    QRect rectEtiqueta() const { return QRect(etiquetaIzquierda, etiquetaArriba, anchoEtiqueta(), altoEtiqueta()); }
    /// The bar area's place and size in twips, in the control.
    QRect areaBarra() const { return area; }
    /// The bar area's canvas, one image pixel per screen pixel.
    const QImage& lienzoBarra() const { return lienzo; }

protected:
    /// Reads "Valor" (default 0), "color1" and "color2" (default &HFF0000),
    /// each through its let.
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    /// Places the frame and the bar area, centres the label and redraws.
    void disposicion() override;
    void paintEvent(QPaintEvent* evento) override;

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

    QRect area;           // bar area, twips
    QRect marco;          // frame rectangle, twips
    int lineaInferior = 0; // y of the bottom light line, twips
    int lineaDerecha = 0;  // x of the right light line, twips
    QImage lienzo;
    QString etiqueta = QStringLiteral("X %");
    int etiquetaIzquierda = 0;
    int etiquetaArriba = 0;
};
