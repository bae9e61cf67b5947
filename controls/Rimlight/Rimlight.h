#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/VigilanciaPuntero.h"

#include <QPixmap>
#include <QPointF>
#include <QRectF>

/// The system's push button. Flat at rest (picture and caption on the button
/// face), a raised frame while the pointer is over it, a sunken frame with
/// the content one pixel right and down while it is held. A momentary button
/// (`Tipo` 0) springs back; a latching one (`Tipo` 1) stays pressed in its
/// `ColorPresionado` until the next click or until the host clears
/// `Presionado`. `Click` is raised after the release, so a handler already
/// sees the new `Presionado`.
///
/// A 10 ms pointer watch runs while the pointer is over the button (and while
/// a latched button is hovered or away); it finds the pointer leaving. Only
/// the left mouse button presses and clicks. Positions are in twips from the
/// control's top-left corner; colours are Windows colour values.
class Rimlight : public ControlBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 Tipo READ Tipo WRITE setTipo)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(qint32 TamanioIcono READ TamanioIcono WRITE setTamanioIcono)
    Q_PROPERTY(qint32 ImageTop READ ImageTop WRITE setImageTop)
    Q_PROPERTY(qint32 ImageLeft READ ImageLeft WRITE setImageLeft)
    Q_PROPERTY(quint32 ColorPresionado READ ColorPresionado WRITE setColorPresionado)
    Q_PROPERTY(bool Presionado READ Presionado WRITE setPresionado)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(qint32 LabelLeft READ LabelLeft WRITE setLabelLeft)
    Q_PROPERTY(qint32 LabelTop READ LabelTop WRITE setLabelTop)
    Q_PROPERTY(QString Fuente READ Fuente WRITE setFuente)

public:
    /// Button types.
    enum tipoBoton {
        ValorNoFijo = 0, ///< momentary
        valorfijo = 1,   ///< latching
    };
    Q_ENUM(tipoBoton)

    /// Picture sizes.
    enum tamanio {
        Grande = 0,   ///< unstretched picture in a larger frame
        Pequenio = 1, ///< 16 × 16 pixels, stretched
    };
    Q_ENUM(tamanio)

    /// A button on `padre`; `servicios` may be null (platform services).
    explicit Rimlight(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Applies the pressed look: sunken frame, content one pixel right and
    /// down, back colour `ColorPresionado`.
    Q_INVOKABLE void botonAbajo();
    /// Applies the rest look: frame hidden, content at rest, button face.
    Q_INVOKABLE void botonArriba();
    /// Puts picture and caption at their rest positions (centred, or where
    /// they were placed by hand).
    Q_INVOKABLE void botonReposo();
    /// Centres the picture and makes its placement automatic.
    Q_INVOKABLE void centraImagen();
    /// Centres the caption and makes its placement automatic.
    Q_INVOKABLE void centraLabel();

    /// The button type (`tipoBoton`).
    qint32 Tipo() const { return tipo; }
    /// Sets the type (any value); the look does not change.
    void setTipo(qint32 valor);
    /// The picture.
    QPixmap Picture() const { return imagen; }
    /// Sets the picture; no re-layout.
    void setPicture(const QPixmap& valor);
    /// The picture size (`tamanio`).
    qint32 TamanioIcono() const { return tamanioIcono; }
    /// 1: a stretched 16-pixel frame; otherwise an unstretched 48-pixel one.
    /// The picture is centred either way.
    void setTamanioIcono(qint32 valor);
    /// The picture's left in twips, pressed offset included.
    qint32 ImageLeft() const;
    /// Places the picture by hand. Returns false when the value does not fit
    /// 16 bits: the picture has moved and the host was told, but the rest
    /// position keeps its old value.
    bool setImageLeft(qint32 valor);
    /// The picture's top in twips, pressed offset included.
    qint32 ImageTop() const;
    /// As `setImageLeft`, for the top.
    bool setImageTop(qint32 valor);
    /// The back colour while pressed.
    quint32 ColorPresionado() const { return colorPresionado; }
    /// Sets the back colour used the next time the button shows pressed.
    void setColorPresionado(quint32 valor);
    /// True while the button is latched (or pressed by its host).
    bool Presionado() const { return presionado; }
    /// Presses or releases the button; setting the current value does nothing.
    void setPresionado(bool valor);
    /// Enables or disables the button; a disabled caption is greyed.
    void setEnabled(bool valor);
    /// The caption text.
    QString caption() const { return textoEtiqueta; }
    /// Sets the caption (hidden when empty), centring it unless placed by hand.
    void setCaption(const QString& valor);
    /// The caption's left in twips, pressed offset included.
    qint32 LabelLeft() const;
    /// Places the caption by hand; false as `setImageLeft`.
    bool setLabelLeft(qint32 valor);
    /// The caption's top in twips, pressed offset included.
    qint32 LabelTop() const;
    /// Places the caption by hand; false as `setImageLeft`.
    bool setLabelTop(qint32 valor);
    /// The caption's font face name.
    QString Fuente() const { return fuente; }
    /// Sets the caption's font face; the caption is not re-centred.
    void setFuente(const QString& valor);

    /// One tick of the pointer watch (the 10 ms timer calls it; tests may too).
    void tick();

    /// True while the pointer watch runs.
    bool vigilanciaActiva() const;
    /// True while the 3-D frame shows.
    bool marcoVisible() const { return marcoMostrado; }
    /// True when the frame has the sunken colours, false for raised.
    bool marcoHundido() const { return hundido; }
    /// The surface's back colour (Windows colour value).
    quint32 colorFondo() const { return fondo; }
    /// The picture frame in twips.
    QRectF rectImagen() const { return marcoImagen; }
    /// The caption's box in twips.
    QRectF rectEtiqueta() const;
    /// True when the caption shows (its text is not empty).
    bool etiquetaVisible() const { return !textoEtiqueta.isEmpty(); }
    /// True when the picture is stretched to its frame.
    bool imagenEstirada() const { return estirar; }
    /// True while the design-time outline of the whole control shows.
    bool bordeVisible() const { return bordeMostrado; }
    /// True when the picture is placed by hand.
    bool posicionManual() const { return manualImagen; }
    /// True when the caption is placed by hand.
    bool posicionLabelManual() const { return manualEtiqueta; }
    /// True while a press on the button is in progress.
    bool ratonPulsado() const { return pulsado; }
    /// True while the watch finds the pointer away during a press or a latch.
    bool punteroFuera() const { return fuera; }

    void escribePropiedades(BolsaPropiedades& bolsa) const override;

Q_SIGNALS:
    /// A click on the button (after the release has latched or unlatched it).
    void Click();

protected:
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    void disposicion() override;

    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    QSizeF tamanioEtiqueta() const;
    QPointF centrado(QSizeF elemento) const;
    void desplazaContenido(double pixeles);
    void fijaReposoDesdeActual(qint16& izquierda, qint16& arriba, QPointF actual);

    VigilanciaPuntero vigilancia{*this, [this] { tick(); }};

    qint32 tipo = ValorNoFijo;
    quint32 colorPresionado = 0;
    qint32 tamanioIcono = Grande;
    bool presionado = false;

    QPixmap imagen;
    QRectF marcoImagen;
    bool estirar = true;
    QString textoEtiqueta;
    QPointF posicionEtiqueta;
    QString fuente = QStringLiteral("Arial");

    bool manualImagen = false;
    bool manualEtiqueta = false;
    qint16 imageLeftReposo = 0;
    qint16 imageTopReposo = 0;
    qint16 labelLeftReposo = 0;
    qint16 labelTopReposo = 0;

    bool marcoMostrado = false;
    bool hundido = false;
    bool bordeMostrado = false;
    quint32 fondo;

    bool pulsado = false;
    bool fuera = false;
    bool dobleClick = false;
    bool pulsadoEnEtiqueta = false;
    /// What a press changed, kept so that the press Qt delivers ahead of a
    /// double click can be taken back (the second press of a double click
    /// is not a press).
    struct AntesDePulsar
    {
        bool hundido;
        bool pulsado;
        bool pulsadoEnEtiqueta;
        QRectF marcoImagen;
        QPointF posicionEtiqueta;
    } antesDePulsar{};
};
