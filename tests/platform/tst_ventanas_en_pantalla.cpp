// Every window opens wholly inside its screen's available area: the rule
// that brings a frame inside an area, and windows of every kind shown on a
// screen smaller than they expect.
#include "platform/EstiloAplicacion.h"
#include "platform/VentanasEnPantalla.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// How long the X server and the window manager may take to show, frame or
// place a window, or let go of it. On a loaded machine they take seconds,
// past Qt Test's own 5 s for a window to show, and at times past 20 s: every
// wait on them allows a minute. A check that is met sooner ends sooner.
constexpr int esperaGestor = 60000;

/// A window and its frame as the window system has them now; a null frame
/// while it has none.
struct Colocacion {
    QRect marco;
    QRect ventana;
};

/// Reads a property of 32-bit numbers of an X window; empty when it has none.
QList<long> propiedad(Display* pantalla, Window ventana, const char* nombre, Atom tipoEsperado)
{
    Atom tipo = 0;
    int formato = 0;
    unsigned long cuantos = 0;
    unsigned long resto = 0;
    unsigned char* datos = nullptr;
    QList<long> valores;
    if (XGetWindowProperty(pantalla, ventana, XInternAtom(pantalla, nombre, False), 0, 16, False, tipoEsperado, &tipo,
                           &formato, &cuantos, &resto, &datos)
            == Success
        && tipo == tipoEsperado && formato == 32) {
        const auto* v = reinterpret_cast<const long*>(datos);
        valores = QList<long>(v, v + cuantos);
    }
    if (datos)
        XFree(datos);
    return valores;
}

/// On an X display the server itself is asked (Qt keeps what it last
/// learnt, which may be from before the window manager framed the window);
/// elsewhere Qt knows.
Colocacion colocacion(QWidget& w)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {w.frameGeometry() == w.geometry() ? QRect() : w.frameGeometry(), w.geometry()};
    Display* pantalla = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    const Window ventana = w.winId();
    XWindowAttributes atributos {};
    int x = 0;
    int y = 0;
    Window hija = 0;
    if (!XGetWindowAttributes(pantalla, ventana, &atributos)
        || !XTranslateCoordinates(pantalla, ventana, DefaultRootWindow(pantalla), 0, 0, &x, &y, &hija))
        return {};
    const QRect cliente(x, y, atributos.width, atributos.height);
    // Without a window manager nothing frames it.
    if (propiedad(pantalla, DefaultRootWindow(pantalla), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty())
        return {cliente, cliente};
    // The window manager's own account of its frame: left, right, top, bottom.
    const QList<long> e = propiedad(pantalla, ventana, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (e.size() != 4)
        return {QRect(), cliente};
    return {cliente.marginsAdded(QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]))), cliente};
}

/// Whether the window manager has let go of a hidden window: on an X
/// display, once the window is back on the root window, out of its frame.
bool suelta(QWidget& w)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    Display* pantalla = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    Window raiz = 0;
    Window madre = 0;
    Window* hijas = nullptr;
    unsigned int cuantas = 0;
    if (!XQueryTree(pantalla, w.winId(), &raiz, &madre, &hijas, &cuantas))
        return false;
    if (hijas)
        XFree(hijas);
    return madre == raiz;
}

} // namespace

class TstVentanasEnPantalla : public QObject
{
    Q_OBJECT

    /// The available area of the screen the windows open on.
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set up as every program sets itself up.
        EstiloAplicacion::prepara(*qApp);
    }

    void dentro_data()
    {
        QTest::addColumn<QRect>("marco");
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QSize>("minimo");
        QTest::addColumn<QRect>("esperado");
        const QRect pantalla(0, 0, 1280, 900);
        const QRect bajoPanel(0, 30, 1280, 870); // a panel along the top
        QTest::addRow("inside stays") << QRect(100, 100, 600, 500) << pantalla << QSize() << QRect(100, 100, 600, 500);
        QTest::addRow("touching the edges stays")
            << QRect(0, 0, 1280, 900) << pantalla << QSize() << QRect(0, 0, 1280, 900);
        QTest::addRow("past the bottom goes up")
            << QRect(300, 403, 640, 508) << pantalla << QSize() << QRect(300, 392, 640, 508);
        QTest::addRow("past the right goes left")
            << QRect(1000, 100, 400, 300) << pantalla << QSize() << QRect(880, 100, 400, 300);
        QTest::addRow("past both goes up and left")
            << QRect(1200, 800, 400, 300) << pantalla << QSize() << QRect(880, 600, 400, 300);
        QTest::addRow("above and left goes down and right")
            << QRect(-50, -20, 400, 300) << pantalla << QSize() << QRect(0, 0, 400, 300);
        QTest::addRow("under a panel goes down") << QRect(10, 0, 400, 300) << bajoPanel << QSize()
                                                 << QRect(10, 30, 400, 300);
        QTest::addRow("taller than the area is shrunk")
            << QRect(100, 50, 600, 1000) << pantalla << QSize() << QRect(100, 0, 600, 900);
        QTest::addRow("larger than the area both ways")
            << QRect(-10, -10, 1400, 1000) << bajoPanel << QSize() << QRect(0, 30, 1280, 870);
        QTest::addRow("never below its smallest size, title bar in sight")
            << QRect(200, 200, 1400, 1000) << pantalla << QSize(1300, 950) << QRect(0, 0, 1300, 950);
        QTest::addRow("area away from the origin")
            << QRect(1200, 0, 600, 400) << QRect(1280, 0, 1024, 768) << QSize() << QRect(1280, 0, 600, 400);
    }
    void dentro()
    {
        QFETCH(QRect, marco);
        QFETCH(QRect, zona);
        QFETCH(QSize, minimo);
        QFETCH(QRect, esperado);
        QCOMPARE(VentanasEnPantalla::dentro(marco, zona, minimo), esperado);
    }

    // Windows of each kind, shown where they would reach past the screen.
    void ventanasAlAbrirse_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addRow("main window over its owner near the bottom") << "sobre su duena";
        // The assembler editor opened from the main window standing as low
        // as it goes on a 1280x900 screen, at both windows' own sizes.
        QTest::addRow("assembler editor over the main window at the bottom") << "editor";
        QTest::addRow("dialog over its owner near the bottom") << "dialogo";
        QTest::addRow("window placed past the right and the bottom") << "colocada fuera";
        QTest::addRow("window placed above and left of the screen") << "colocada antes";
        QTest::addRow("window larger than the screen") << "grande";
        // No other window shows how large a frame is.
        QTest::addRow("first window, as tall as the screen") << "primera";
        QTest::addRow("window shown again after leaving the screen") << "de nuevo";
    }
    void ventanasAlAbrirse()
    {
        QFETCH(QString, caso);
        const QRect a = area();
        // The owner stands in the lower part of the screen, all of it in.
        QMainWindow duena;
        duena.resize(a.width() / 2, a.height() / 3);
        duena.move(a.left() + 10, a.bottom() - a.height() / 3 - 40);
        if (caso == "editor") {
            // The screen this test is given (pantalla_1280x900.json offscreen,
            // PANTALLA_PROPIA_TAMANO on X), and the main window's size.
            QCOMPARE(a, QRect(0, 0, 1280, 900));
            duena.resize(772, 472);
            duena.move(a.topLeft() + QPoint(10, 10));
        }
        duena.show();
        QVERIFY(QTest::qWaitForWindowExposed(&duena, esperaGestor));
        if (caso == "editor") {
            // Moved down once framed, until its frame's bottom is the area's.
            QTRY_VERIFY_WITH_TIMEOUT(!colocacion(duena).marco.isNull(), esperaGestor);
            duena.move(a.left() + 10, a.bottom() + 1 - colocacion(duena).marco.height());
            QTRY_COMPARE_WITH_TIMEOUT(colocacion(duena).marco.bottom(), a.bottom(), esperaGestor);
        }
        // Where the window system has it, and Qt knows it.
        QTRY_COMPARE_WITH_TIMEOUT(duena.frameGeometry(), colocacion(duena).marco, esperaGestor);
        QVERIFY2(a.contains(duena.frameGeometry()), "the owner itself is on the screen");
        const QRect marcoDuena = duena.frameGeometry();

        std::unique_ptr<QWidget> ventana;
        QSize tamano(a.width() / 2, a.height() * 2 / 3);
        // A window that belongs to another: centred over its owner, it
        // would reach below the screen.
        const bool conDuena = caso == "sobre su duena" || caso == "dialogo" || caso == "editor";
        if (caso == "sobre su duena") {
            // As the assembler editor opens over the main window.
            ventana = std::make_unique<QMainWindow>(&duena);
            ventana->resize(tamano);
        } else if (caso == "editor") {
            ventana = std::make_unique<QMainWindow>(&duena);
            // The assembler editor's size as it opens.
            tamano = QSize(595, 508);
            ventana->resize(tamano);
        } else if (caso == "dialogo") {
            ventana = std::make_unique<QDialog>(&duena);
            ventana->resize(tamano);
        } else if (caso == "colocada fuera") {
            ventana = std::make_unique<QWidget>();
            tamano = QSize(300, 200);
            ventana->resize(tamano);
            ventana->move(a.right() - 100, a.bottom() - 100);
        } else if (caso == "colocada antes") {
            ventana = std::make_unique<QWidget>();
            tamano = QSize(300, 200);
            ventana->resize(tamano);
            ventana->move(a.left() - 100, a.top() - 100);
        } else if (caso == "grande") {
            ventana = std::make_unique<QWidget>();
            ventana->resize(a.size() + QSize(200, 300));
        } else if (caso == "primera") {
            duena.hide();
            ventana = std::make_unique<QWidget>();
            ventana->resize(a.width() / 2, a.height());
        } else {
            ventana = std::make_unique<QWidget>();
            ventana->resize(tamano);
            ventana->show();
            QVERIFY(QTest::qWaitForWindowExposed(ventana.get(), esperaGestor));
            ventana->hide();
            // Closed a while, as a user closes it and opens it again.
            QTRY_VERIFY_WITH_TIMEOUT(suelta(*ventana), esperaGestor);
            ventana->move(a.right() - 50, a.bottom() - 50);
        }
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get(), esperaGestor));
        // What is wrong with the window as the window system frames it; a
        // window manager may frame it a moment after it shows.
        const auto falta = [&]() -> QString {
            const auto [marco, cliente] = colocacion(*ventana);
            const QString donde = QStringLiteral("frame %1,%2 %3x%4, window %5x%6, on %7,%8 %9x%10")
                                      .arg(marco.x())
                                      .arg(marco.y())
                                      .arg(marco.width())
                                      .arg(marco.height())
                                      .arg(cliente.width())
                                      .arg(cliente.height())
                                      .arg(a.x())
                                      .arg(a.y())
                                      .arg(a.width())
                                      .arg(a.height());
            if (marco.isNull())
                return "not framed yet: " + donde;
            if (!a.contains(marco))
                return "off the screen: " + donde;
            // Larger than the area: shrunk to it, no further.
            if (caso == "grande" && marco.size() != a.size())
                return "not as large as the screen: " + donde;
            if (caso == "primera" && cliente.height() >= a.height())
                return "the frame does not fit: " + donde;
            // One that fits is moved, never shrunk, as little as it takes.
            if (caso != "grande" && caso != "primera" && cliente.size() != tamano)
                return "shrunk: " + donde;
            // Over its owner, moved up no further than the screen's bottom.
            const QString sobre = QStringLiteral(", owner's frame %1,%2 %3x%4")
                                      .arg(marcoDuena.x())
                                      .arg(marcoDuena.y())
                                      .arg(marcoDuena.width())
                                      .arg(marcoDuena.height());
            if (conDuena && std::abs(marco.center().x() - marcoDuena.center().x()) > 1)
                return "not across its owner's middle: " + donde + sobre;
            if (conDuena && marco.bottom() != a.bottom())
                return "not just above the screen's bottom: " + donde + sobre;
            if (caso == "colocada fuera" && marco.bottomRight() != a.bottomRight())
                return "not in the corner: " + donde;
            if (caso == "colocada antes" && marco.topLeft() != a.topLeft())
                return "not in the corner: " + donde;
            return QString();
        };
        // Every state it went through, with the time it was seen, for a
        // failure to tell.
        QElapsedTimer reloj;
        reloj.start();
        QStringList estados;
        const auto mira = [&] {
            const QString f = falta();
            if (estados.isEmpty() || !estados.last().endsWith(u' ' + f))
                estados << QStringLiteral("%1 ms: %2").arg(reloj.elapsed()).arg(f);
            return f;
        };
        // The window manager and the keeper may each move the window once
        // more after it shows, and a move is seen half done between two
        // requests: what counts is where it settles, right for a whole
        // second, not a moment it passes through.
        constexpr qint64 asentada = 1000;
        qint64 bienDesde = -1;
        while (reloj.elapsed() < esperaGestor) {
            if (!mira().isEmpty())
                bienDesde = -1;
            else if (bienDesde < 0)
                bienDesde = reloj.elapsed();
            else if (reloj.elapsed() - bienDesde >= asentada)
                break;
            QTest::qWait(20);
        }
        QVERIFY2(bienDesde >= 0 && reloj.elapsed() - bienDesde >= asentada,
                 qPrintable(estados.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstVentanasEnPantalla)
#include "tst_ventanas_en_pantalla.moc"
