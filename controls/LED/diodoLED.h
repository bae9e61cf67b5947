#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/DetectorClick.h"

#include <QImage>

#include <array>

/// The two-state lamp: a small round blue lamp, off or on, 16 × 16 pixels
/// (240 × 240 twips) whatever size its host gives it. It is drawn from one
/// of four pictures: off and on in a 16-colour set, used on displays of at
/// most 65000 colours, and in a 256-colour set for the others. The
/// background shows in the pictures' transparent corners; hosts change it
/// to highlight the lamp.
///
/// `encendido` is a 16-bit boolean as the lamp's callers pass it: true is all
/// ones (-1). Only that value lights the lamp; `setEncendido16` keeps any
/// other value as given and shows the lamp off. The lamp has no stored
/// properties; its host sets `encendido` at run time.
class diodoLED : public ControlBase
{
    Q_OBJECT
    Q_PROPERTY(bool encendido READ encendido WRITE setEncendido)

public:
    /// A lamp on `padre`, off; `servicios` may be null (platform services).
    explicit diodoLED(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Sets the background colour (a Windows colour value).
    Q_INVOKABLE void cambiarColor(quint32 color);
    /// True when the display shows at most 65000 colours (2^bits × planes).
    Q_INVOKABLE bool pocosColores() const;
    /// Gives the background back its button-face colour.
    Q_INVOKABLE void quitacolor();

    /// True when the stored state is not false (0).
    bool encendido() const { return estado != 0; }
    /// Lights the lamp (true) or darkens it (false).
    void setEncendido(bool valor) { setEncendido16(valor ? -1 : 0); }
    /// The state as the 16-bit boolean last set.
    qint16 encendido16() const { return estado; }
    /// Stores a 16-bit boolean; the lamp is lit only for -1. The picture pair
    /// is chosen again by the display's current colour depth; the other
    /// pair is left as it was.
    void setEncendido16(qint16 valor);

    /// The background colour (Windows colour value).
    quint32 colorFondo() const { return fondo; }
    /// True when picture `indice` (0-3, see `DibujosLED::Dibujo`) shows.
    bool imagenVisible(int indice) const { return visibles.at(indice); }

Q_SIGNALS:
    /// A click on the lamp.
    void Click();
    /// The pointer moved over the lamp where no picture covers it (its
    /// transparent corners).
    void MouseMove();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    /// True when a visible picture covers the pixel.
    bool cubierto(QPoint punto) const;

    std::array<QImage, 4> imagenes;
    std::array<bool, 4> visibles{};
    qint16 estado = 0;
    quint32 fondo;
    DetectorClick detectorClick;
};
