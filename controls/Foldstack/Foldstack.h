#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "controls/Foldstack/GeometriaPlegable.h"

#include <QRect>

/// A framed container with an optional title line and a sunken 3-D panel;
/// every control placed inside it is fitted to the panel, 20 twips in on
/// each side (several controls all get the same place, one over the other).
/// Positions and sizes are in twips.
class Foldstack : public ControlBase, public GeometriaPlegable
{
    Q_OBJECT

public:
    /// An empty container with no title.
    explicit Foldstack(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Fits the frame, the title, the panel and every contained control to
    /// the control's size.
    void ajustaTamanios();

    /// The title text (empty: no title line).
    QString caption() const { return titulo; }
    /// Sets the title, notifies "caption" and fits the contents again.
    void setCaption(const QString& texto);

    /// Stores "caption" (default empty).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    /// The frame, in twips in the control.
    QRect rectMarco() const { return marco; }
    /// The title line, in twips in the frame.
    QRect rectTitulo() const { return rectLabel; }
    /// The 3-D panel, in twips in the frame.
    QRect rectPanel() const { return panel; }

Q_SIGNALS:
    /// Declared for hosts; the control never raises it.
    void cambiaValor();

protected:
    /// Reads "caption" (default empty) through its let.
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    /// Every resize fits the contents.
    void disposicion() override;
    void tamanioTwipsCambiado() override;
    void moveEvent(QMoveEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QString titulo;
    QRect marco{120, 0, 0, 0};
    QRect rectLabel{0, 140, 0, 255};
    QRect panel{120, 360, 0, 0};
};
