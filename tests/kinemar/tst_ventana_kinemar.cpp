// Kinemar's main window and its dialogs over the robot, its motion and its
// protocol, on the offscreen platform (the view paints with QPainter).
#include "tests/controls/BancoRaton.h"
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "platform/MarcasEnlace.h"
#include "peripherals/kinemar/logica/MovimientoKinemar.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "platform/RegistroTitulos.h"
#include "controls/Rimlight/Rimlight.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "peripherals/kinemar/VentanaAlcance.h"
#include "peripherals/kinemar/VentanaAyuda.h"
#include "peripherals/kinemar/VentanaDimensiones.h"
#include "peripherals/kinemar/VentanaKinemar.h"
#include "controls/Ticklamp/option32.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class ElectorNulo : public ElectorEdicion
{
public:
    // Always returns a fixed name, so the client's chooser never comes back empty.
    std::optional<QString> elige() override { return QStringLiteral("Vescora"); }
};

// The warning a refused destination brings up, shared by the button and protocol tests.
const QString fueraDeLimites = QStringLiteral("Las coordenadas destinos no son alcanzables por el robot");

/// The robot program's pieces with a window over them, the timer left to
/// the test, and a link client that never links.
struct Kinemar {
    // Members are built in declaration order, which this list follows. The registry needs dir,
    // protocol and motion need the robot, the client needs the protocol, and the window needs all
    // of them. The false leaves ticking to the test.
    Kinemar()
        : registro(dir.path())
        , protocolo(robot)
        , movimiento(robot, false)
        , cliente(ProtocoloKinemar::opcionesCliente(), registro, dialogos, elector, protocolo)
        , ventana(robot, protocolo, movimiento, cliente, dialogos, dir.path(), &servicios,
                  VistaKinemar::Superficie::Pintor)
    {
        // Marks a recompute and runs it as a first activation would, so every test starts with the
        // home values shown.
        ventana.fijaRecalculo();
        ventana.activada();
    }

    template<typename T = QWidget>
    T* control(const QString& nombre) const
    {
        // A missing control ends the run with qFatal, so a renamed control fails at once instead
        // of giving a null pointer.
        T* c = ventana.findChild<T*>(nombre);
        if (!c)
            qFatal("no control %s", qPrintable(nombre));
        return c;
    }
    QString etiqueta(const QString& nombre) const { return control<QLabel>(nombre)->text(); }
    QString caja(int n) const { return control<QLineEdit>(QStringLiteral("Text%1").arg(n))->text(); }
    /// The user types a box's text anew.
    void escribe(int n, const QString& texto)
    {
        // Selecting all and deleting before typing replaces the text through key events, as a user
        // would.
        auto* c = control<QLineEdit>(QStringLiteral("Text%1").arg(n));
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
    }
    void clic(const QString& nombre)
    {
        QWidget* c = control(nombre);
        // Clicks the control's centre through the simulated services, so its mouse handling runs
        // as for a real click.
        BancoRaton(servicios, *c).click(c->rect().center());
    }
    /// Ticks until the robot rests; the ticks made.
    int hastaReposo()
    {
        // The window's tick, not the motion's timer, moves the arm. The count includes the tick
        // that ends the motion, and 10000 caps a motion that never ends.
        int n = 0;
        while (robot.enMovimiento() && n < 10000) {
            ventana.tick();
            ++n;
        }
        return n;
    }
    /// A frame from the machine.
    void trama(const QString& texto) { cliente.fijaInOut(texto); }

    // Declared so that dir exists before the registry and the robot before the protocol, the
    // motion and the client.
    QTemporaryDir dir;
    ServiciosSimulados servicios;
    DialogosSimulados dialogos;
    ElectorNulo elector;
    RegistroTitulos registro;
    RobotKinemar robot;
    ProtocoloKinemar protocolo;
    MovimientoKinemar movimiento;
    ClientePeriferico cliente;
    VentanaKinemar ventana;
};

/// Runs `accion` on the modal window that `abre` brings up, then returns.
/// The window must close in `accion`; it is closed anyway so the test never
/// hangs, and `seguiaAbierta` tells.
bool conModal(const std::function<void()>& abre, const std::function<void(QDialog&)>& accion)
{
    bool seguiaAbierta = false;
    // A zero-time single shot only fires once the event loop runs, which is inside the dialog's
    // exec started by abre. By then the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(modal);
        accion(*modal);
        // If accion left the dialog open, QDialog::done ends the exec so the test goes on. Calling
        // it by its class name skips any override.
        seguiaAbierta = modal->isVisible();
        if (seguiaAbierta)
            modal->QDialog::done(0);
    });
    // Blocks while the dialog runs, and returns after the single shot has closed it.
    abre();
    return seguiaAbierta;
}

} // namespace

class TstVentanaKinemar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the program: the video plays through FFmpeg.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }

    // Without a video the window starts without a word on the terminal: the
    // media back end, which lists its codecs there as it loads, stays unloaded.
    // (It loads once per process: this runs before any window with a video.)
    void arranqueSinMensajes()
    {
        // Static, because the handler lambda cannot capture and still convert to a function
        // pointer.
        static QStringList mensajes;
        mensajes.clear();
        const QtMessageHandler anterior =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { mensajes << m; });
        bool conPantallaVideo = true;
        {
            Kinemar k;
            conPantallaVideo = k.ventana.findChild<QWidget*>(QStringLiteral("MediaPlayer1")) != nullptr;
        }
        // The old handler comes back before the checks, so any failure prints as usual.
        qInstallMessageHandler(anterior);
        QCOMPARE(mensajes, QStringList());
        QVERIFY(!conPantallaVideo);
    }

    void arranque()
    {
        Kinemar k;
        QCOMPARE(k.ventana.windowTitle(), QStringLiteral("Kinemar"));
        QCOMPARE(k.ventana.objectName(), QStringLiteral("periferico"));
        QVERIFY(!k.ventana.recalculoPendiente());
        // The recompute shows home: matrix, destination, boxes, view texts.
        QCOMPARE(k.etiqueta(QStringLiteral("T24")), QStringLiteral("1320.0"));
        QCOMPARE(k.etiqueta(QStringLiteral("T34")), QStringLiteral("1570.0"));
        QCOMPARE(k.etiqueta(QStringLiteral("T13")), QStringLiteral("-1.00"));
        QCOMPARE(k.etiqueta(QStringLiteral("coordenadasDestino")), QStringLiteral("0, 1320, 1570"));
        QCOMPARE(k.etiqueta(QStringLiteral("angulosDestino")), QStringLiteral("0, 0, 0"));
        QCOMPARE(k.etiqueta(QStringLiteral("estadoRobot")), QStringLiteral("REPOSO"));
        QCOMPARE(k.etiqueta(QStringLiteral("coordenadas")), QStringLiteral("0, 1320, 1570"));
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("0, 0, 0"));
        for (const auto& [n, texto] : {std::pair {1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}, {5, "1320"}, {6, "1570"}})
            QCOMPARE(k.caja(n), QString::fromLatin1(texto));
        // The three axis buttons act as one group, with the first pressed at start.
        QVERIFY(k.control<Rimlight>(QStringLiteral("Rimlight5(0)"))->Presionado());
        QVERIFY(!k.control<Rimlight>(QStringLiteral("Rimlight5(1)"))->Presionado());
        QVERIFY(!k.ventana.vista()->usaOpenGL());
        // No video file in the application folder: no player, no message.
        QCOMPARE(k.ventana.archivoVideo(), k.dir.filePath(QStringLiteral("IRB 4400 pequeño.avi")));
        QVERIFY(!k.ventana.conReproductor());
        QVERIFY(k.dialogos.registros.isEmpty());
        // Captions from the stored data.
        QCOMPARE(k.control<Rimlight>(QStringLiteral("Rimlight8"))->caption(), QStringLiteral("Acerca de..."));
        QCOMPARE(k.control<option32>(QStringLiteral("option321"))->caption(), QStringLiteral("Mostar Sistemas"));
        QCOMPARE(k.control<Rimlight>(QStringLiteral("Rimlight5(2)"))->Tipo(), qint32(Rimlight::valorfijo));
    }

    void desplazamientoDirecto()
    {
        Kinemar k;
        k.escribe(1, QStringLiteral("3"));
        k.escribe(2, QStringLiteral("-2"));
        k.escribe(3, QStringLiteral("1"));
        k.clic(QStringLiteral("Rimlight2"));
        QVERIFY(k.dialogos.registros.isEmpty());
        QCOMPARE(k.etiqueta(QStringLiteral("estadoRobot")), QStringLiteral("MOVIMIENTO..."));
        QCOMPARE(k.etiqueta(QStringLiteral("angulosDestino")), QStringLiteral("3, -2, 1"));
        // The first tick moves q1 alone. Five more steps plus the ending tick make hastaReposo
        // return 6.
        k.ventana.tick();
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("1, 0, 0"));
        QCOMPARE(k.hastaReposo(), 6);
        QCOMPARE(k.etiqueta(QStringLiteral("estadoRobot")), QStringLiteral("REPOSO"));
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("3, -2, 1"));
        // The position column shows the inverse boxes, which followed the
        // destination.
        QCOMPARE(k.etiqueta(QStringLiteral("T14")), k.caja(4) + QStringLiteral(".0"));
        QCOMPARE(k.etiqueta(QStringLiteral("coordenadas")),
                 QStringList({k.caja(4), k.caja(5), k.caja(6)}).join(QStringLiteral(", ")));
    }

    void desplazamientoInverso()
    {
        Kinemar k;
        k.escribe(4, QStringLiteral("1320"));
        k.escribe(5, QStringLiteral("0"));
        k.escribe(6, QStringLiteral("1570"));
        // Rimlight4 solves the coordinate boxes for angles. This point gives -90 in Text1, and 90
        // steps plus the ending tick make 91.
        k.clic(QStringLiteral("Rimlight4"));
        QCOMPARE(k.caja(1), QStringLiteral("-90"));
        QCOMPARE(k.hastaReposo(), 91);
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("-90, 0, 0"));
        QCOMPARE(k.etiqueta(QStringLiteral("T14")), QStringLiteral("1320.0"));
    }

    // Rimlight2 moves by the angle boxes and Rimlight4 by the coordinate boxes. Each bad input
    // gives exactly one message and no motion. -166 is one past the -165 that the range dialog
    // restores for q1.
    void mensajesDeLosBotones_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("q2 not a number") << 2 << "dos" << "Rimlight2" << "El formato del ángulo q2 es incorrecto";
        QTest::addRow("q1 out of range") << 1 << "-166" << "Rimlight2" << fueraDeLimites;
        QTest::addRow("Z empty") << 6 << "" << "Rimlight4" << "El formato de la coordenada Z es incorrecto";
        QTest::addRow("point out of reach") << 5 << "5000" << "Rimlight4"
                                            << "La coordenada destino especificada no es alcanzable por el robot";
    }
    void mensajesDeLosBotones()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, boton);
        QFETCH(QString, mensaje);
        Kinemar k;
        k.escribe(caja, texto);
        k.clic(boton);
        QCOMPARE(k.dialogos.textos(), QStringList {mensaje});
        QVERIFY(!k.robot.enMovimiento());
        QCOMPARE(k.etiqueta(QStringLiteral("estadoRobot")), QStringLiteral("REPOSO"));
    }

    void vaciarCajas()
    {
        Kinemar k;
        // Rimlight9 empties the angle boxes and the robot's texts with them, while the coordinate
        // boxes stay. Rimlight10 empties those.
        k.clic(QStringLiteral("Rimlight9"));
        for (int n : {1, 2, 3})
            QCOMPARE(k.caja(n), QString());
        QCOMPARE(k.robot.texto(RobotKinemar::Text1), QString());
        QCOMPARE(k.caja(5), QStringLiteral("1320"));
        k.clic(QStringLiteral("Rimlight10"));
        for (int n : {4, 5, 6})
            QCOMPARE(k.caja(n), QString());
    }

    void pausaYReset()
    {
        Kinemar k;
        k.escribe(1, QStringLiteral("5"));
        k.clic(QStringLiteral("Rimlight2"));
        k.ventana.tick();
        k.ventana.tick();
        // Pausing after two ticks holds q1 at 2, however many ticks follow.
        k.clic(QStringLiteral("PAUSA"));
        QVERIFY(k.control<option32>(QStringLiteral("PAUSA"))->valor());
        for (int i = 0; i < 10; ++i)
            k.ventana.tick();
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("2, 0, 0"));
        QCOMPARE(k.etiqueta(QStringLiteral("estadoRobot")), QStringLiteral("MOVIMIENTO..."));
        k.clic(QStringLiteral("PAUSA"));
        // PAUSA is released first. RESET then writes 0 in Text1, and two steps back plus the
        // ending tick make 3.
        k.clic(QStringLiteral("Rimlight7")); // RESET: home again by the motion
        QCOMPARE(k.caja(1), QStringLiteral("0"));
        QCOMPARE(k.hastaReposo(), 3);
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("0, 0, 0"));
    }

    void elProtocoloMueveLaVentana()
    {
        Kinemar k;
        const auto escribe = [&](const char* byte) {
            k.trama(QStringLiteral("Kinemar") + MarcasEnlace::marcaEscritura() + QString::fromLatin1(byte));
        };
        // The frames go in through the client, as from the machine. 21h 5Ah 00h puts q1 at 90, and
        // 30h makes the next read answer 1.
        for (const char* b : {"21h", "5Ah", "00h", "30h"})
            escribe(b);
        QCOMPARE(k.caja(1), QStringLiteral("90"));
        k.trama(QStringLiteral("Kinemar") + MarcasEnlace::marcaLectura());
        QCOMPARE(k.cliente.inOut(), QStringLiteral("1"));
        QCOMPARE(k.hastaReposo(), 91);
        QCOMPARE(k.etiqueta(QStringLiteral("angulos")), QStringLiteral("90, 0, 0"));
        // A refused command comes up as a message in the robot's window.
        for (const char* b : {"21h", "AAh", "00h"}) // 170
            escribe(b);
        QCOMPARE(k.dialogos.textos(), QStringList {fueraDeLimites});
        QCOMPARE(k.dialogos.registros.first().titulo, QStringLiteral("Kinemar"));
    }

    void ejesYVista()
    {
        Kinemar k;
        VistaKinemar* vista = k.ventana.vista();
        const QMatrix4x4 inicial = vista->puntoVista().vista();
        auto* barra = k.control<QScrollBar>(QStringLiteral("HScroll1"));
        // Moving the bar turns the view at once.
        barra->setValue(3);
        QVERIFY(vista->puntoVista().vista() != inicial);

        k.clic(QStringLiteral("Rimlight5(1)"));
        // A second click on a pressed axis button leaves it pressed and the other two released.
        k.clic(QStringLiteral("Rimlight5(1)")); // a second click keeps it pressed
        for (int i = 0; i < 3; ++i)
            QCOMPARE(k.control<Rimlight>(QStringLiteral("Rimlight5(%1)").arg(i))->Presionado(), i == 1);
        QCOMPARE(vista->puntoVista().eje(), PuntoVistaKinemar::EjeY);
        barra->setValue(1);

        k.clic(QStringLiteral("option321"));
        QVERIFY(vista->sistemas());
        QVERIFY(k.control(QStringLiteral("leyenda"))->isVisibleTo(&k.ventana));
        // Showing the frames adds 12 primitives to the 7 of the scene, and turns on the legend.
        QCOMPARE(vista->primitivas().size(), 7 + 12);
        k.clic(QStringLiteral("option322"));
        QVERIFY(vista->alambre());

        // Restores the camera, the bar, both options, the legend and the first axis all together.
        k.clic(QStringLiteral("Rimlight3")); // "Reiniciar pto. vista"
        QCOMPARE(vista->puntoVista().vista(), inicial);
        QCOMPARE(barra->value(), 0);
        QVERIFY(!vista->sistemas() && !vista->alambre());
        QVERIFY(!k.control<option32>(QStringLiteral("option321"))->valor());
        QVERIFY(!k.control<option32>(QStringLiteral("option322"))->valor());
        QVERIFY(!k.control(QStringLiteral("leyenda"))->isVisibleTo(&k.ventana));
        QCOMPARE(vista->primitivas().size(), 7);
        QVERIFY(k.control<Rimlight>(QStringLiteral("Rimlight5(0)"))->Presionado());
        QVERIFY(!k.control<Rimlight>(QStringLiteral("Rimlight5(1)"))->Presionado());
        // From 0 the bar turns again at once, without a stale value.
        barra->setValue(-1);
        QMatrix4x4 esperada = inicial;
        esperada.rotate(-5, 0, 1, 0);
        QCOMPARE(vista->puntoVista().vista(), esperada);
    }

    void alcanceAbreConLosLimitesActuales()
    {
        Kinemar k;
        k.robot.fijaLimites({-100, -50, -30}, {100, 90, 80});
        // The dialog shows min and max per joint in box order q1, q2, q3. Closing it without edits
        // leaves the limits as they were.
        const bool abierta = conModal([&] { k.ventana.abreAlcance(); }, [&](QDialog& d) {
            auto& alcance = static_cast<VentanaAlcance&>(d);
            QCOMPARE(alcance.windowTitle(), QStringLiteral("Alcance del robot"));
            const QStringList esperados {"-100", "100", "-50", "90", "-30", "80"};
            for (int i = 0; i < 6; ++i)
                QCOMPARE(alcance.caja(i)->text(), esperados[i]);
            alcance.close(); // no edits
        });
        QVERIFY(!abierta);
        QCOMPARE(k.robot.limiteMinimo(), (RobotKinemar::Limites {-100, -50, -30}));
        QCOMPARE(k.robot.limiteMaximo(), (RobotKinemar::Limites {100, 90, 80}));
    }

    void alcanceReestableceYRechaza()
    {
        Kinemar k;
        k.robot.fijaLimites({-100, -50, -30}, {100, 90, 80});
        VentanaAlcance alcance(k.robot, k.dialogos, &k.servicios);
        alcance.caja(5)->setText(QStringLiteral("80"));
        // Reestablecer fills in the initial limits, such as -165 for q1's minimum and 85 for q3's
        // maximum, replacing the 80 just typed.
        BancoRaton(k.servicios, *alcance.botonReestablecer()).click(alcance.botonReestablecer()->rect().center());
        QCOMPARE(alcance.caja(0)->text(), QStringLiteral("-165"));
        QCOMPARE(alcance.caja(5)->text(), QStringLiteral("85"));
        alcance.caja(3)->setText(QStringLiteral("ciento diez"));
        alcance.show();
        // Closing checks the boxes. A text in q2's maximum is refused with one message, and the
        // dialog stays open with no limit applied.
        alcance.close();
        // Refused: the window stays open and no limit changed.
        QVERIFY(alcance.isVisible());
        QCOMPARE(k.dialogos.textos(), QStringList {QStringLiteral("El formato del rango de q2 es incorrecto")});
        QCOMPARE(k.robot.limiteMaximo(), (RobotKinemar::Limites {100, 90, 80}));
        alcance.caja(3)->setText(QStringLiteral("105"));
        // A valid close applies all six boxes at once: the initial minima and the maxima 165, 105,
        // 85.
        alcance.close();
        QVERIFY(!alcance.isVisible());
        QCOMPARE(k.robot.limiteMinimo(), RobotKinemar::limiteMinimoInicial);
        QCOMPARE(k.robot.limiteMaximo(), (RobotKinemar::Limites {165, 105, 85}));
    }

    void dimensionesYRecalculo()
    {
        Kinemar k;
        // While the dialog is open a recompute is pending. a2 goes from 890 to 1000, and the text
        // typed into a1 is ignored, leaving 300.
        conModal([&] { k.ventana.abreDimensiones(); }, [&](QDialog& d) {
            auto& dim = static_cast<VentanaDimensiones&>(d);
            QCOMPARE(dim.windowTitle(), QStringLiteral("Dimensiones del Robot"));
            const QStringList actuales {"300", "1020", "890", "680"};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(dim.caja(i)->text(), actuales[i]);
            QVERIFY(k.ventana.recalculoPendiente());
            dim.caja(2)->setText(QStringLiteral("1000")); // a2
            dim.caja(0)->setText(QStringLiteral("trescientos")); // a1: kept
            dim.close();
        });
        QCOMPARE(k.robot.longitudes().a2, 1000.f);
        QCOMPARE(k.robot.longitudes().a1, 300.f);
        // Back in the main window, everything follows the new length, but
        // the camera stays as set up at start.
        QVERIFY(!k.ventana.recalculoPendiente());
        // Longer a2 raises Z by 110, from 1570 to 1680, in the matrix, box 6 and the destination
        // label. The floor follows the new length.
        QCOMPARE(k.etiqueta(QStringLiteral("T34")), QStringLiteral("1680.0"));
        QCOMPARE(k.caja(6), QStringLiteral("1680"));
        QCOMPARE(k.etiqueta(QStringLiteral("coordenadasDestino")), QStringLiteral("0, 1320, 1680"));
        for (const auto& p : k.ventana.vista()->primitivas())
            if (p.pieza == PrimitivaKinemar::Pieza::Suelo)
                QCOMPARE(p.medidas.x(), -2700.f);
        // The camera still maps the origin to where the start lengths placed it.
        QCOMPARE(k.ventana.vista()->puntoVista().camara().map(QVector3D()), QVector3D(0, -890, -4410));

        // "Reestablecer dimensiones" puts the initial lengths back.
        VentanaDimensiones dim(k.robot, &k.servicios);
        QCOMPARE(dim.caja(2)->text(), QStringLiteral("1000"));
        BancoRaton(k.servicios, *dim.botonReestablecer()).click(dim.botonReestablecer()->rect().center());
        QCOMPARE(dim.caja(2)->text(), QStringLiteral("890"));
        dim.show();
        dim.close();
        QCOMPARE(k.robot.longitudes(), CinematicaKinemar::Longitudes());
    }

    void recalculoConCajaSinNumero()
    {
        Kinemar k;
        k.escribe(2, QStringLiteral("x"));
        // A recompute with a non-number in an angle box gives the format message once. It then
        // writes the boxes again from the current angles.
        k.ventana.fijaRecalculo();
        k.ventana.activada();
        QCOMPARE(k.dialogos.textos(), QStringList {QStringLiteral("El formato del ángulo q2 es incorrecto")});
        // The boxes show the current angles again.
        QCOMPARE(k.caja(2), QStringLiteral("0"));
        QCOMPARE(k.caja(5), QStringLiteral("1320"));
        // No recompute is pending now, so activating again shows nothing.
        k.ventana.activada(); // once only
        QCOMPARE(k.dialogos.textos().size(), 1);
    }

    void ventanasConAceptar_data()
    {
        QTest::addColumn<int>("cual");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre");
        // Both dialogs close only by their Aceptar button, having no close button in the title
        // bar.
        QTest::addRow("fotos") << 0 << "Fotos del IRB 4400 industrial de ABB" << "fotos";
        QTest::addRow("autor") << 1 << "Acerca de Kinemar" << "autor";
    }
    void ventanasConAceptar()
    {
        QFETCH(int, cual);
        QFETCH(QString, titulo);
        QFETCH(QString, nombre);
        Kinemar k;
        const bool abierta = conModal(
            [&] {
                if (cual == 0)
                    k.ventana.abreFotos();
                else
                    k.ventana.abreAutor();
            },
            [&](QDialog& d) {
                QCOMPARE(d.windowTitle(), titulo);
                QCOMPARE(d.objectName(), nombre);
                QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
                auto* aceptar = d.findChild<Rimlight*>(QStringLiteral("Rimlight1"));
                QCOMPARE(aceptar->caption(), QStringLiteral("Aceptar"));
                BancoRaton(k.servicios, *aceptar).click(aceptar->rect().center());
            });
        QVERIFY(!abierta);
    }

    void ayudaSinBloquear()
    {
        Kinemar k;
        k.ventana.show();
        // Help opens without blocking, with the cursor at the start and the title in bold.
        k.clic(QStringLiteral("Rimlight13"));
        VentanaAyuda* ayuda = k.ventana.ayuda();
        QVERIFY(ayuda && ayuda->isVisible());
        QVERIFY(!ayuda->isModal());
        QCOMPARE(ayuda->windowTitle(), QStringLiteral("Ayuda"));
        QCOMPARE(ayuda->texto()->textCursor().position(), 0);
        const QString texto = ayuda->texto()->toPlainText();
        QVERIFY(texto.startsWith(QStringLiteral("Documento sobre el protocolo de comunicación Kinemar - Vescora\n")));
        QVERIFY(texto.contains(QStringLiteral("Orden: Situar el ángulo q3:\nCódigo: 23h n1h n2h\n")));
        QTextCursor titulo(ayuda->texto()->document());
        titulo.movePosition(QTextCursor::Right);
        QCOMPARE(titulo.charFormat().fontWeight(), int(QFont::Bold));
        // The main window goes on working while help is open.
        k.escribe(1, QStringLiteral("1"));
        k.clic(QStringLiteral("Rimlight2"));
        // With help open, a one-degree move still takes one step plus the ending tick.
        QCOMPARE(k.hastaReposo(), 2);
        // A second click brings the same window up.
        k.clic(QStringLiteral("Rimlight13"));
        // Clicking again brings up the same help window instead of a new one.
        QCOMPARE(k.ventana.ayuda(), ayuda);
        // Closing the main window takes help with it.
        k.ventana.close();
        QVERIFY(!ayuda->isVisible());
    }

    void conVideo()
    {
        QTemporaryDir carpeta;
        // A file with the video's name but not a video: the player is still made, without debug
        // output.
        QFile archivo(carpeta.filePath(VentanaKinemar::nombreVideo));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("no es un video");
        archivo.close();
        Kinemar k;
        // The media back end starts quietly: its debug lines stay out of the
        // terminal.
        static QStringList depuracion;
        depuracion.clear();
        const QtMessageHandler anterior = qInstallMessageHandler(
            [](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
                if (tipo == QtDebugMsg)
                    depuracion << m;
            });
        VentanaKinemar ventana(k.robot, k.protocolo, k.movimiento, k.cliente, k.dialogos, carpeta.path(), &k.servicios,
                               VistaKinemar::Superficie::Pintor);
        qInstallMessageHandler(anterior);
        QCOMPARE(depuracion, QStringList());
        QVERIFY(ventana.conReproductor());
        // A file that does not play is no error for the user.
        QTest::qWait(0);
        QVERIFY(k.dialogos.registros.isEmpty());
        // The player's widget stays hidden when the file does not play.
        QVERIFY(!ventana.findChild<QWidget*>(QStringLiteral("MediaPlayer1"))->isVisibleTo(&ventana));
    }
};

QTEST_MAIN(TstVentanaKinemar)
#include "tst_ventana_kinemar.moc"
