#pragma once

#include "controls/Foldrail/ControlApilado.h"
#include "controls/ControlBase/ControlBase.h"
#include "controls/Foldstack/GeometriaPlegable.h"

class AnfitrionPlegables;
class QFrame;
class Rimlight;
class Temporizador;
class TiraFoldbox;
class diodoLED;

/// A fold-out container: a title bar (a lamp, a latching title button and an
/// arrow) over an inner frame that holds the controls placed in it. Folded it
/// is the title bar alone, 375 twips high; a click on the title unfolds it to
/// `altoDeplegable` or folds it in again, the inner frame growing or the box
/// shrinking by 400 twips every 20 ms tick. It lives in a stack: folding out
/// it asks its host (the nearest ancestor named `nombrePadre` that offers
/// `dejaEspacio`) to move the boxes with a higher `orden` down by the height
/// gained, and folding in it gives that room back. A missing host is skipped.
/// Positions and sizes are in twips.
class Foldbox : public ControlBase, public GeometriaPlegable, public ControlApilado
{
    Q_OBJECT

public:
    /// Initial state (`estInicial`).
    enum estInicial {
        deplegado = 0,   ///< start unfolded
        noDeplegado = 1, ///< start folded
    };
    Q_ENUM(estInicial)

    /// Height of the folded box (the title bar), twips.
    static constexpr int altoPlegado = 375;
    /// The unfolded height read when none is stored, and left out when written.
    static constexpr qint16 altoDeplegablePorDefecto = 4050;

    /// A folded box with the caption "Foldbox"; `servicios` may be null.
    explicit Foldbox(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);

    /// The unfolded height in twips.
    qint16 altoDeplegable() const { return alto; }
    /// Sets the unfolded height (at least 150) and gives the box that height
    /// at once, folded or not; notifies "altoDeplegable".
    void setAltoDeplegable(qint16 valor);

    /// The final unfolded look: inner frame at full height, up arrow, lamp lit.
    void Depliega();
    /// The final folded look (375 high, inner frame 120, down arrow, lamp out),
    /// and the room this box held in its host is given back.
    void Encoje();

    /// The title button's caption.
    QString Caption() const;
    /// Sets the title and notifies "Caption".
    void setCaption(const QString& texto);

    /// The initial state (`estInicial`), used when the stored properties are read at run time.
    qint32 estadoInicial() const { return inicial; }
    /// Stores the initial state and notifies "estadoInicial".
    void setEstadoInicial(qint32 valor);
    /// The box's position in its host's stack.
    qint16 orden() const override { return posicion; }
    /// Stores the position and notifies "orden".
    void setOrden(qint16 valor);
    /// The name of the host this box asks for room.
    QString nombrePadre() const { return padreNombrado; }
    /// Stores the host's name and notifies "nombrePadre".
    void setNombrePadre(const QString& valor);

    /// One tick of the 20 ms animation timer (the timer calls it; tests may too).
    void tick();

    /// Stores "altoDeplegable" (default 4050), "Caption" (default "Foldbox"),
    /// "estadoInicial" (0), "orden" (0) and "nombrePadre" (empty).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    /// The inner frame: the host places the box's contents in it.
    QFrame* marcoInterior() const { return marco; }
    /// The inner frame's height in twips.
    int altoMarco() const { return altoMarcoTwips; }
    /// True while the box is unfolded or unfolding.
    bool desplegado() const { return estaDesplegado; }
    /// True while the animation runs.
    bool animando() const { return estaAnimando; }
    /// True when the animation folds in, false when it folds out.
    bool plegando() const { return estaPlegando; }
    /// True while the up arrow shows (false: the down arrow).
    bool flechaArriba() const;
    /// The title button.
    Rimlight* botonTitulo() const { return boton; }
    /// The lamp.
    diodoLED* lampara() const { return led; }
    /// True while the animation timer runs.
    bool temporizadorActivo() const;

protected:
    /// Reads the stored properties and, at run time, starts folded or unfolded
    /// as `estadoInicial` says, without asking the host (its stored layout
    /// already holds the boxes in these states).
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    void disposicion() override;
    void tamanioTwipsCambiado() override;
    void moveEvent(QMoveEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void alPulsarTitulo();
    void redimensiona();
    void ponAltoMarco(int twips);
    AnfitrionPlegables* anfitrion() const;
    void pideEspacio();
    void devuelveEspacio();

    qint16 alto = altoDeplegablePorDefecto;
    qint32 inicial = deplegado;
    qint16 posicion = 0;
    QString padreNombrado;
    bool estaDesplegado = false;
    bool estaAnimando = false;
    bool estaPlegando = false;
    // The room the host holds for this box's unfolded height: asked once
    // when folding out starts, given back once when folding in ends.
    bool conEspacio = false;
    qint16 espacioConcedido = 0;
    int altoMarcoTwips = 120;

    QFrame* marco;
    TiraFoldbox* tira;
    diodoLED* led;
    Rimlight* boton;
    Temporizador* temporizador;
};
