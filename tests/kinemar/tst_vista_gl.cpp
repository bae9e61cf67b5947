// The 3-D view drawn by OpenGL on an X display (xcb): the picture is grabbed
// and checked for the arm, against the QPainter drawing of the same scene.
// Without an X display it runs on the offscreen platform and skips itself.
#include "peripherals/kinemar/escena/EscenaKinemar.h"
#include "peripherals/kinemar/escena/PintorEscena.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "peripherals/kinemar/SuperficieGL.h"
#include "peripherals/kinemar/VistaKinemar.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPainter>
#include <QTest>

namespace {

int diferencia(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

/// What the watch of a surface's context saw.
struct Vigilancia {
    bool destruyendo = false; ///< the surface's destructor has begun
    int fines = 0;            ///< ends of the context heard since
    int tardios = 0;          ///< handlers of the surface still connected at such an end
};

/// An OpenGL surface whose context a receiver of the test watches, connected
/// before the surface's own handler and so heard before it: once the
/// surface's destructor has begun, the watch counts (and takes away) any
/// handler of the surface that the end of the context would still call.
class SuperficieVigilada : public SuperficieGL
{
public:
    SuperficieVigilada(VistaKinemar& vista, QObject& testigo, Vigilancia& vigilancia)
        : SuperficieGL(vista)
        , testigo(testigo)
        , vigilancia(vigilancia)
    {
    }
    ~SuperficieVigilada() override { vigilancia.destruyendo = true; }

protected:
    void initializeGL() override
    {
        QOpenGLContext* contexto = context();
        QObject* superficie = this;
        connect(contexto, &QOpenGLContext::aboutToBeDestroyed, &testigo, [contexto, superficie, &v = vigilancia] {
            if (!v.destruyendo)
                return;
            ++v.fines;
            v.tardios += QObject::disconnect(contexto, &QOpenGLContext::aboutToBeDestroyed, superficie, nullptr);
        });
        SuperficieGL::initializeGL();
    }

private:
    QObject& testigo;
    Vigilancia& vigilancia;
};

} // namespace

class TstVistaGL : public QObject
{
    Q_OBJECT

    std::unique_ptr<RobotKinemar> robot;
    std::unique_ptr<VistaKinemar> vista;

    QImage pintor() const
    {
        QImage imagen(vista->size(), QImage::Format_RGB32);
        imagen.fill(Qt::black);
        QPainter g(&imagen);
        PintorEscena::pinta(g, vista->size(), vista->primitivas(), vista->puntoVista());
        return imagen;
    }

private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("OpenGL needs an X display here");
        robot = std::make_unique<RobotKinemar>();
        vista = std::make_unique<VistaKinemar>(*robot, VistaKinemar::Superficie::OpenGL);
        vista->resize(400, 400);
        vista->show();
        QVERIFY(QTest::qWaitForWindowExposed(vista.get()));
        QVERIFY(vista->usaOpenGL());
    }
    void cleanup()
    {
        vista.reset();
        robot.reset();
    }

    void brazoEnLaImagen()
    {
        const QImage imagen = vista->captura();
        QVERIFY(!static_cast<SuperficieGL*>(vista->superficie())->fallo());
        QCOMPARE(imagen.size(), QSize(400, 400) * vista->devicePixelRatioF());
        const QSize tamanio = vista->size();
        // The middle of the upper arm's face: lit arm colour, as the QPainter
        // drawing of the same scene has it (both light it alike).
        const QPoint brazo = vista->puntoVista().proyecta({300, 408 + 445, 75}, tamanio).toPoint();
        const QColor gl = imagen.pixelColor(brazo);
        QVERIFY2(gl.blue() > 200 && gl.blue() > gl.red() + 30, qPrintable(gl.name()));
        const QColor pintado = pintor().pixelColor(brazo);
        QVERIFY2(diferencia(gl, pintado) <= 12, qPrintable(gl.name() + u' ' + pintado.name()));
        // The floor plate in front of the base, and black sky above.
        const QPoint suelo = vista->puntoVista().proyecta({0, -272, 900}, tamanio).toPoint();
        QVERIFY2(imagen.pixelColor(suelo).green() > 150, qPrintable(imagen.pixelColor(suelo).name()));
        QCOMPARE(imagen.pixelColor(3, 3), QColor(Qt::black));

        // Hidden surfaces are removed: the column stands behind the floor's
        // near edge, not over it.
        int azules = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                azules += c.blue() > 200 && c.blue() > c.red() + 30;
            }
        QVERIFY2(azules > 2000, qPrintable(QString::number(azules)));
    }

    void alambreYGiro()
    {
        const QSize tamanio = vista->size();
        const QPoint brazo = vista->puntoVista().proyecta({300, 408 + 445, 75}, tamanio).toPoint();
        vista->fijaAlambre(true);
        vista->gl_Dibujar();
        QCOMPARE(vista->captura().pixelColor(brazo), QColor(Qt::black));

        vista->fijaAlambre(false);
        vista->puntoVista().gira(180, {0, 1, 0});
        vista->gl_Dibujar();
        const QPoint punta = vista->puntoVista().proyecta({1270, 1298, 0}, tamanio).toPoint();
        QVERIFY(punta.x() < tamanio.width() / 2);
        const QImage girada = vista->captura();
        QVERIFY(girada.pixelColor(punta) != QColor(Qt::black));
        QCOMPARE(girada.pixelColor(tamanio.width() - 1 - punta.x(), punta.y()), QColor(Qt::black));
    }

    // The surface frees its OpenGL resources in its own destructor, while
    // its members live; the end of its context, later in the destructor of
    // QOpenGLWidget, no longer reaches it.
    void destruccionAntesDelContexto()
    {
        QObject testigo;
        Vigilancia vigilancia;
        auto* superficie = new SuperficieVigilada(*vista, testigo, vigilancia);
        superficie->resize(40, 40);
        superficie->show();
        QTRY_VERIFY(superficie->isValid());
        delete superficie;
        QCOMPARE(vigilancia.fines, 1);
        QCOMPARE(vigilancia.tardios, 0);
    }

    void sistemasEnColor()
    {
        vista->fijaSistemas(true);
        vista->gl_Dibujar();
        // The tool frame's blue line runs on from the tool point along the
        // forearm's axis, past its end.
        const QPoint azul = vista->puntoVista().proyecta({1320 + 100, 1298, 0}, vista->size()).toPoint();
        const QImage imagen = vista->captura();
        bool hallado = false;
        for (int dy = -1; dy <= 1 && !hallado; ++dy)
            hallado = imagen.pixelColor(azul + QPoint(0, dy)) == QColor(Qt::blue);
        QVERIFY(hallado);
    }
};

int main(int argc, char** argv)
{
    // Asked for X but given no display: run offscreen, where every test
    // skips itself.
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if ((plataforma.isEmpty() || plataforma == "xcb") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TstVistaGL prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_vista_gl.moc"
