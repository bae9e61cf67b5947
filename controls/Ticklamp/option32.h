#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/DetectorClick.h"
#include "controls/ControlBase/VigilanciaPuntero.h"

class diodoLED;

/// The option item: a lamp and a caption. A click toggles it (the lamp
/// shows the state) and then raises `Click`. While the pointer rests on it,
/// a coloured rectangle highlights the item; a 10 ms watch removes it when
/// the pointer leaves. Items only toggle: a host that groups them makes the
/// group exclusive itself.
///
/// Geometry in twips: the lamp 120 from the left, the caption 400 from the
/// left, both centred vertically; setting the caption makes the item 550
/// twips wider than its text.
class option32 : public ControlBase
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(quint32 ColorResalte READ ColorResalte WRITE setColorResalte)
    Q_PROPERTY(quint32 ColorBorde READ ColorBorde WRITE setColorBorde)
    Q_PROPERTY(bool valor READ valor WRITE setValor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    /// Button types, declared by the library for its hosts; no member uses them.
    enum tipoBoton {
        ValorNoFijo = 0, ///< momentary
        valorfijo = 1,   ///< latching
    };
    Q_ENUM(tipoBoton)
    /// Picture sizes, declared by the library for its hosts; no member uses them.
    enum tamanio {
        Grande = 0,   ///< large
        Pequenio = 1, ///< small
    };
    Q_ENUM(tamanio)

    /// An item on `padre`, off; `servicios` may be null (platform services).
    explicit option32(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Enables or disables the item and its caption.
    void setEnabled(bool valor);
    /// The highlight's fill colour (Windows colour value).
    quint32 ColorResalte() const { return colorResalte; }
    /// Sets the highlight colour; the lamp's background takes it at once.
    void setColorResalte(quint32 valor);
    /// The highlight's border colour.
    quint32 ColorBorde() const { return colorBorde; }
    /// Sets the highlight's border colour.
    void setColorBorde(quint32 valor);
    /// The item's state: the lamp's `encendido`.
    bool valor() const;
    /// Lights or darkens the lamp; raises no event.
    void setValor(bool valor);
    /// The caption text.
    QString caption() const { return textoEtiqueta; }
    /// Sets the caption; the item's width follows the text.
    void setCaption(const QString& valor);

    /// One tick of the hover watch (the 10 ms timer calls it; tests may too).
    void tick();

    /// The lamp inside the item.
    diodoLED* lampara() const { return diodo; }
    /// True while the highlight rectangle shows.
    bool resaltado() const { return rectanguloVisible; }
    /// True while the hover watch runs.
    bool vigilanciaActiva() const;
    /// The highlight rectangle in twips.
    QRectF rectResalte() const { return rectangulo; }
    /// The caption's box in twips.
    QRectF rectEtiqueta() const;
    /// The lamp's box in twips.
    QRectF rectLampara() const;

    void escribePropiedades(BolsaPropiedades& bolsa) const override;

Q_SIGNALS:
    /// A click on the item, raised after it has toggled.
    void Click();

protected:
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    void disposicion() override;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    QSizeF tamanioEtiqueta() const;
    /// Starts the hover at a pointer position within the item, in pixels.
    void empiezaResalte(QPointF enControl);
    void alterna();

    diodoLED* diodo;
    VigilanciaPuntero vigilancia{*this, [this] { tick(); }};
    quint32 colorResalte;
    quint32 colorBorde;
    QString textoEtiqueta;
    QRectF rectangulo;
    bool rectanguloVisible = false;
    double arribaEtiqueta = 0;
    DetectorClick detectorClick;
};
