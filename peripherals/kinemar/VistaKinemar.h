#pragma once

#include "peripherals/kinemar/escena/PrimitivaKinemar.h"
#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"

#include <QImage>
#include <QList>
#include <QWidget>

class RobotKinemar;

/// The robot's 3-D view `gl`: the arm as lit solids on a floor plate, with
/// the coordinate frames and the wire model as options, seen from a view
/// point that the scroll bar turns.
///
/// The scene is a list of primitives built from the robot at every
/// `gl_Dibujar`; a surface draws it. On a display where OpenGL shows (24 bits
/// or more) an OpenGL surface draws it; elsewhere (16-bit X servers, the
/// offscreen platform, no OpenGL) a QPainter surface draws the same
/// primitives, so the arm is always visible.
class VistaKinemar : public QWidget
{
    Q_OBJECT

public:
    /// The surface that draws the scene.
    enum class Superficie {
        Automatica, ///< OpenGL where it shows, QPainter elsewhere
        OpenGL,
        Pintor,
    };

    /// The view of `robot`, set up (`inicializaGL`) with its lengths now.
    explicit VistaKinemar(RobotKinemar& robot, Superficie superficie = Superficie::Automatica,
                          QWidget* padre = nullptr);

    /// Whether OpenGL shows on the display `widget` is on (false on the
    /// offscreen platform and below 24 bits per pixel).
    static bool openGLVisible(const QWidget* widget);
    /// Whether this view draws with OpenGL.
    bool usaOpenGL() const { return conOpenGL; }

    /// Builds the scene from the robot's pose and the options, sets the
    /// texts `angulos` and `coordenadas`, and redraws.
    void gl_Dibujar();
    /// Frames and wire model off and the view back to the camera.
    void reiniciaVista();

    /// The coordinate frames option ("Mostar Sistemas").
    bool sistemas() const { return conSistemas; }
    void fijaSistemas(bool valor) { conSistemas = valor; }
    /// The wire model option ("Modelo Alámbrico").
    bool alambre() const { return conAlambre; }
    void fijaAlambre(bool valor) { conAlambre = valor; }

    PuntoVistaKinemar& puntoVista() { return punto; }
    const PuntoVistaKinemar& puntoVista() const { return punto; }
    /// The primitives of the last drawing.
    const QList<PrimitivaKinemar>& primitivas() const { return escena; }
    /// q1, q2, q3 of the last drawing ("0, 0, 0").
    const QString& angulos() const { return textoAngulos; }
    /// X, Y, Z of the matrix at the last drawing ("0, 1320, 1570").
    const QString& coordenadas() const { return textoCoordenadas; }

    /// The picture the surface shows now.
    QImage captura();
    /// The surface that draws (an OpenGL widget or a painted one).
    QWidget* superficie() const { return lienzo; }

Q_SIGNALS:
    /// `angulos` or `coordenadas` changed.
    void textosCambiados();

private:
    RobotKinemar& robot;
    PuntoVistaKinemar punto;
    QList<PrimitivaKinemar> escena;
    bool conSistemas = false;
    bool conAlambre = false;
    bool conOpenGL = false;
    QString textoAngulos;
    QString textoCoordenadas;
    QWidget* lienzo = nullptr;
};
