#pragma once

#include "controls/ControlBase/ControlBase.h"

#include <QImage>
#include <QString>

#include <array>

struct Glifo;

// In a namespace: the X11 headers that QGuiApplication pulls in declare a
// global type named Display.
namespace Textpane {

/// One character cell of a dot-matrix display: 5 x 5 dots, drawn either from
/// the built-in glyph of Caption or from five dot rows set with SetLinea.
/// What the cell shows is kept on a canvas, so it is always the last drawing
/// (a glyph, the dot rows, or the bare background after BorraDisplay).
/// The cell always holds five whole dots of whole pixels each way.
class Display : public ControlBase
{
    Q_OBJECT

public:
    /// A fresh cell, 150 x 225 twips, black, with no character.
    explicit Display(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Stores "ColorFondo" (default &HC0C0C0), "ColorTexto" (0) and "Caption"
    /// (one blank, so a blank is not stored and reads back empty).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    /// Clears the canvas to the background colour; Caption and the dot rows stay.
    void BorraDisplay();

    /// The stored character: empty or one character.
    QString Caption() const { return caption; }
    /// Stores the first character of texto (texto itself when shorter than
    /// two characters), draws its glyph and notifies "Caption", also when unchanged.
    void setCaption(const QString& texto);

    /// Sets dot row numLinea (1 to 5 from the top) to the first five
    /// characters of contenido ("x" lit, anything else unlit) and repaints
    /// all 25 dots from the stored rows. A row above 5 is ignored. Returns
    /// false, storing and drawing nothing, when numLinea is below 1.
    bool SetLinea(qint16 numLinea, const QString& contenido);
    /// A stored dot row (1 to 5), empty until SetLinea sets it.
    QString linea(int numLinea) const;

    /// Background and unlit-dot colour, a Windows colour value.
    quint32 ColorFondo() const { return colorFondo; }
    /// Lit-dot colour, a Windows colour value.
    quint32 ColorTexto() const { return colorTexto; }
    /// Sets the background colour and redraws the glyph; nothing on an unchanged value.
    void setColorFondo(quint32 color);
    /// Sets the lit-dot colour and redraws the glyph; nothing on an unchanged value.
    void setColorTexto(quint32 color);

    /// Sizes the cell in twips, snapped down or up to five whole dots each way.
    void ponTamanioTwips(int anchoTwips, int altoTwips);

    /// What the cell shows, one image pixel per screen pixel.
    const QImage& lienzo() const { return imagen; }

protected:
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    void disposicion() override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void dibujaCaracter();
    void dibujaPunto(QPainter& pintor, int columna, int fila, quint32 color) const;
    void preparaLienzo();
    int anchoPunto() const;
    int altoPunto() const;

    QString caption;
    quint32 colorFondo = 0;
    quint32 colorTexto = 0;
    std::array<QString, 5> filas;
    QImage imagen;
};

} // namespace Textpane
