// Kinemar's 3-D view and motion. Prints:
//  - the frames per second of the view turning 5 degrees a frame at 800 × 600,
//    drawn by OpenGL (the window system's, software on a machine without a
//    graphics card) and by QPainter;
//  - the time of a 105-tick motion (q1 from 0 to 104, then the tick that
//    ends it) with the main window shown and redrawing after every step.
//
// Run it on a 24-bit display, where OpenGL shows:
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_kinemar
// Argument: the seconds each frame count runs (3).
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "peripherals/kinemar/logica/MovimientoKinemar.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "platform/RegistroTitulos.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "peripherals/kinemar/SuperficieGL.h"
#include "peripherals/kinemar/VentanaKinemar.h"
#include "peripherals/kinemar/VistaKinemar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class SinElector : public ElectorEdicion
{
public:
    std::optional<QString> elige() override { return std::nullopt; }
};

/// Frames per second of a view turning on its own, for `segundos`.
double cuadrosPorSegundo(VistaKinemar::Superficie superficie, double segundos, QString& nombre)
{
    RobotKinemar robot;
    VistaKinemar vista(robot, superficie);
    vista.resize(800, 600);
    vista.show();
    QElapsedTimer espera;
    espera.start();
    while (!vista.superficie()->isVisible() && espera.elapsed() < 5000)
        QApplication::processEvents();
    int cuadros = 0;
    QElapsedTimer reloj;
    const auto gira = [&] {
        vista.puntoVista().gira(5, {0, 1, 0});
        vista.gl_Dibujar();
    };
    if (auto* gl = qobject_cast<SuperficieGL*>(vista.superficie())) {
        // Each frame on the screen asks for the next.
        QObject::connect(gl, &QOpenGLWidget::frameSwapped, gl, [&] {
            ++cuadros;
            gira();
        });
        QApplication::processEvents();
        gl->makeCurrent();
        nombre = QString::fromLatin1(reinterpret_cast<const char*>(gl->context()->functions()->glGetString(GL_RENDERER)));
        gl->doneCurrent();
        reloj.start();
        gira();
        while (reloj.elapsed() < segundos * 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    } else {
        // Each frame painted whole into a picture of the view's size.
        nombre = QStringLiteral("QPainter");
        QImage imagen(vista.size(), QImage::Format_RGB32);
        reloj.start();
        while (reloj.elapsed() < segundos * 1000) {
            gira();
            vista.superficie()->render(&imagen);
            ++cuadros;
        }
    }
    return cuadros * 1000.0 / double(reloj.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const double segundos = argc > 1 ? QByteArray(argv[1]).toDouble() : 3;

    QString gl;
    const double fpsGL = VistaKinemar::openGLVisible(nullptr)
                             ? cuadrosPorSegundo(VistaKinemar::Superficie::OpenGL, segundos, gl)
                             : 0;
    if (gl.isEmpty())
        std::printf("3-D view, OpenGL : not shown on this display (%d bits)\n",
                    QGuiApplication::primaryScreen()->depth());
    else
        std::printf("3-D view, OpenGL : %.1f frames/s at 800x600 (%s)\n", fpsGL, qPrintable(gl));
    QString pintor;
    const double fpsPintor = cuadrosPorSegundo(VistaKinemar::Superficie::Pintor, segundos, pintor);
    std::printf("3-D view, QPainter: %.1f frames/s at 800x600\n", fpsPintor);

    // The whole window, as the program runs it.
    QTemporaryDir carpeta;
    RegistroTitulos registro(carpeta.path());
    DialogosSimulados dialogos;
    SinElector elector;
    RobotKinemar robot;
    ProtocoloKinemar protocolo(robot);
    MovimientoKinemar movimiento(robot);
    ClientePeriferico cliente(ProtocoloKinemar::opcionesCliente(), registro, dialogos, elector, protocolo);
    VentanaKinemar ventana(robot, protocolo, movimiento, cliente, dialogos, carpeta.path());
    ventana.fijaRecalculo();
    ventana.show();
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 500)
        QApplication::processEvents();

    int eventos = 0;
    QObject::connect(&movimiento, &MovimientoKinemar::paso, [&] { ++eventos; });
    for (int vez = 0; vez < 5; ++vez) {
        eventos = 0;
        const QString destino = vez % 2 == 0 ? QStringLiteral("104") : QStringLiteral("0");
        robot.fijaTexto(RobotKinemar::Text1, destino);
        QElapsedTimer reloj;
        reloj.start();
        if (robot.muevePorAngulo()) {
            std::printf("motion refused\n");
            return 1;
        }
        while (robot.enMovimiento())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = double(reloj.nsecsElapsed()) / 1e6;
        std::printf("motion of 105 ticks (%s view): %.1f ms, %d timer events\n",
                    ventana.vista()->usaOpenGL() ? "OpenGL" : "QPainter", ms, eventos);
    }
    return 0;
}
