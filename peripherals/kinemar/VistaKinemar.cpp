/*
 * Holds the robot's 3-D view and picks its drawing surface once, in the constructor. gl_Dibujar
 * rebuilds the scene's primitives from the robot and asks the surface to repaint. It emits
 * textosCambiados only when the angle or coordinate text has changed. captura reads back what the
 * chosen surface shows.
 */
#include "peripherals/kinemar/VistaKinemar.h"

#include "peripherals/kinemar/escena/EscenaKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "peripherals/kinemar/SuperficieGL.h"
#include "peripherals/kinemar/SuperficiePintor.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QStackedLayout>

VistaKinemar::VistaKinemar(RobotKinemar& robot, Superficie superficie, QWidget* padre)
    : QWidget(padre)
    , robot(robot)
{
    setObjectName(QStringLiteral("gl"));
    punto.inicializaGL(robot.longitudes());
    // Pintor never uses OpenGL. Automatica tests the screen of the parent when there is one,
    // otherwise of this widget.
    conOpenGL = superficie == Superficie::OpenGL
                || (superficie == Superficie::Automatica && openGLVisible(padre ? padre : this));
    if (conOpenGL)
        lienzo = new SuperficieGL(*this);
    else
        lienzo = new SuperficiePintor(*this);
    // A stacked layout with zero margins makes the single surface fill the whole view.
    auto* capas = new QStackedLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(lienzo);
    // The texts start empty, so this first drawing fills them in and builds the scene before the
    // view is shown.
    gl_Dibujar();
}

bool VistaKinemar::openGLVisible(const QWidget* widget)
{
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
        return false;
    const QScreen* pantalla = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!pantalla || pantalla->depth() < 24)
        return false;
    // A context that is only created and then dropped. If it cannot be created, the QPainter
    // surface is used.
    QOpenGLContext prueba;
    return prueba.create();
}

void VistaKinemar::gl_Dibujar()
{
    escena = EscenaKinemar::construye(robot.longitudes(), robot.anguloActual(), conSistemas, conAlambre);
    const QString nuevosAngulos = EscenaKinemar::textoAngulos(robot.anguloActual());
    const QString nuevasCoordenadas = EscenaKinemar::textoCoordenadas(robot.matrizT());
    // Comparing with the stored texts means listeners hear only about real changes, not about
    // every redraw.
    if (nuevosAngulos != textoAngulos || nuevasCoordenadas != textoCoordenadas) {
        textoAngulos = nuevosAngulos;
        textoCoordenadas = nuevasCoordenadas;
        Q_EMIT textosCambiados();
    }
    lienzo->update();
}

void VistaKinemar::reiniciaVista()
{
    conSistemas = false;
    conAlambre = false;
    punto.reiniciaVista();
}

QImage VistaKinemar::captura()
{
    // The OpenGL surface is read through its framebuffer. Any other surface is rendered with grab.
    if (auto* gl = qobject_cast<SuperficieGL*>(lienzo))
        return gl->grabFramebuffer();
    return lienzo->grab().toImage();
}
