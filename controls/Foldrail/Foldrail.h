#pragma once

#include "controls/Foldrail/AnfitrionPlegables.h"
#include "controls/ControlBase/ControlBase.h"
#include "controls/Foldstack/GeometriaPlegable.h"

#include <QRectF>

class PistaFoldrail;
class QMouseEvent;

/// A container holding a vertical stack of fold-out containers. It keeps the
/// stack closed up (a container folding out or in calls `dejaEspacio`), lets
/// the user scroll the stack by dragging with the left button or with the
/// mouse wheel, and shows a thin scroll track with a thumb at its right edge. Positions and sizes are
/// in twips; contained controls are placed through their twips geometry.
class Foldrail : public ControlBase, public GeometriaPlegable, public AnfitrionPlegables
{
    Q_OBJECT

public:
    /// Width of the scroll track in twips.
    static constexpr int anchoPista = 60;

    explicit Foldrail(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// Places the thumb for the current offset (nothing while amplitudScroll is 0).
    void actualizaBarra();
    /// Sizes the thumb for the current contents (nothing while amplitudScroll is 0).
    void cambiaLongitudBarra();
    /// A pointer movement: with `boton` 1 (the left button alone) the contents
    /// follow the pointer's vertical movement, never above the bottom-aligned
    /// nor below the top-aligned position. `x` is not used; `y` in twips.
    void mover(qint16 boton, qint16 x, qint16 y);

    /// The vertical offset of the contents in twips (0: top shown; negative: scrolled down).
    qint32 scroll() const { return desplazamiento; }
    /// Moves every contained control by the change; no notice, the thumb stays.
    void setScroll(qint32 valor);
    /// The total height of the contents in twips.
    qint32 amplitudScroll() const { return amplitud; }
    /// Stores the contents' height and notifies "amplitudScroll"; the thumb is not resized.
    void setAmplitudScroll(qint32 valor);

    bool dejaEspacio(qint16 espacio, qint16 indice) override;

    /// Whether the scroll track shows.
    bool mostrarBarra() const { return barraVisible; }
    /// Shows or hides the track, notifies "mostrarBarra", and moves every
    /// contained control to Left -20 (track shown) or 0 (hidden).
    void setMostrarBarra(bool valor);

    /// Stores "amplitudScroll" (always) and "mostrarBarra" (default True).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    /// Scrolls by `twips` (positive: towards the top of the contents), within
    /// the same bounds as a drag; nothing moves while the contents fit.
    void desplaza(qint32 twips);

    /// Twips scrolled by one step of the mouse wheel.
    static constexpr int pasoRueda = 375;

    /// The track, in twips in the control.
    QRectF rectPista() const;
    /// The thumb's top and height in twips, in the track.
    double arribaBarra() const { return barraArriba; }
    double altoBarra() const { return barraAlto; }
    /// The Y of the last pointer movement, in twips.
    qint32 ultimaPosicion() const { return ultimaY; }
    /// The controls that the stack holds (every child but its own track).
    QList<QWidget*> controlesContenidos() const;

protected:
    /// Reads "amplitudScroll" (absent: 0) and "mostrarBarra" (default True),
    /// each through its let, and places the thumb.
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    /// The resize: contained controls take the control's width, the track
    /// stays at the right edge, the thumb follows.
    void disposicion() override;
    void tamanioTwipsCambiado() override;
    void moveEvent(QMoveEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    /// A drag starts where the button goes down: moves that reached another
    /// control, or none, since the last one seen here do not count.
    void mousePressEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    friend class PistaFoldrail;
    void redimensiona();
    void moverDesdeEvento(QMouseEvent* evento);
    qint16 yEnTwips(const QPointF& global) const;
    qint32 acota(qint32 valor) const;

    qint32 desplazamiento = 0;
    qint32 amplitud = 0;
    bool barraVisible = true;
    qint32 ultimaY = 0;
    double barraArriba = 0;
    double barraAlto = 0;
    PistaFoldrail* pista;
};
