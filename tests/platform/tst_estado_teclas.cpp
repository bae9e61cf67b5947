// The key states of a window's status bar: the lights come from the source
// given, insert mode flips on a plain Insert pressed in the window, and
// every key and activation of the window tells the view to look again.
#include "platform/EstadoTeclas.h"
#include "platform/LucesTecladoSimuladas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

/// A window with one child widget that takes the focus and ignores keys,
/// so every key event goes on from the child to the window.
struct Ventana
{
    Ventana()
        : hijo(&ventana)
        , teclas(ventana)
    {
        hijo.setFocusPolicy(Qt::StrongFocus);
        hijo.setFocus();
    }

    /// Sends a key event to the child, as the window system does.
    void envia(QEvent::Type tipo, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
               bool repetida = false)
    {
        QKeyEvent evento(tipo, tecla, modificadores, QString(), repetida);
        QApplication::sendEvent(&hijo, &evento);
    }

    QWidget ventana;
    QWidget hijo;
    EstadoTeclas teclas;
};

} // namespace

class TstEstadoTeclas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void luces_data()
    {
        QTest::addColumn<int>("mayus");
        QTest::addColumn<int>("num");
        // -1: the source does not know.
        QTest::addRow("both on") << 1 << 1;
        QTest::addRow("both off") << 0 << 0;
        QTest::addRow("caps only") << 1 << 0;
        QTest::addRow("num only") << 0 << 1;
        QTest::addRow("unknown") << -1 << -1;
    }
    void luces()
    {
        QFETCH(int, mayus);
        QFETCH(int, num);
        const auto valor = [](int v) { return v < 0 ? std::optional<bool>() : std::optional<bool>(v == 1); };
        LucesTecladoSimuladas luces;
        luces.mayus = valor(mayus);
        luces.num = valor(num);
        Ventana v;
        QSignalSpy avisos(&v.teclas, &EstadoTeclas::cambiado);
        v.teclas.setLuces(&luces);
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(v.teclas.lucesDadas(), &luces);
        QCOMPARE(v.teclas.estado(EstadoTeclas::Mayusculas), valor(mayus));
        QCOMPARE(v.teclas.estado(EstadoTeclas::Numerico), valor(num));
        // Insert mode is the window's own, on at first, whatever the lights.
        QCOMPARE(v.teclas.estado(EstadoTeclas::Insercion), std::optional<bool>(true));
    }

    void insercion_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
        QTest::addColumn<bool>("repetida");
        QTest::addColumn<bool>("cambia");
        QTest::addRow("Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers() << false << true;
        QTest::addRow("keypad Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false
                                       << true;
        QTest::addRow("Shift+Insert pastes") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                             << false << false;
        QTest::addRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                            << false << false;
        QTest::addRow("Alt+Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::AltModifier) << false
                                    << false;
        QTest::addRow("held Insert repeating") << int(Qt::Key_Insert) << Qt::KeyboardModifiers() << true << false;
        QTest::addRow("Caps Lock") << int(Qt::Key_CapsLock) << Qt::KeyboardModifiers() << false << false;
        QTest::addRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << false;
    }
    void insercion()
    {
        QFETCH(int, tecla);
        QFETCH(Qt::KeyboardModifiers, modificadores);
        QFETCH(bool, repetida);
        QFETCH(bool, cambia);
        Ventana v;
        QSignalSpy avisos(&v.teclas, &EstadoTeclas::cambiado);
        // The event goes from the child on to the window: one key, one
        // flip, one notice.
        v.envia(QEvent::KeyPress, tecla, modificadores, repetida);
        QCOMPARE(v.teclas.insercion(), !cambia);
        QCOMPARE(avisos.size(), 1);
        v.envia(QEvent::KeyRelease, tecla, modificadores, repetida);
        QCOMPARE(v.teclas.insercion(), !cambia);
        QCOMPARE(avisos.size(), 2);
        // A second press flips it back.
        v.envia(QEvent::KeyPress, tecla, modificadores, repetida);
        v.envia(QEvent::KeyRelease, tecla, modificadores, repetida);
        QVERIFY(v.teclas.insercion());
        QCOMPARE(avisos.size(), 4);
    }

    void soloSuVentana()
    {
        Ventana v;
        QWidget otra;
        QWidget hijoOtra(&otra);
        v.ventana.show();
        otra.show();
        QSignalSpy avisos(&v.teclas, &EstadoTeclas::cambiado);
        QTest::keyClick(&hijoOtra, Qt::Key_Insert);
        QTest::keyClick(&otra, Qt::Key_Insert);
        QVERIFY(v.teclas.insercion());
        QCOMPARE(avisos.size(), 0);
        // A window of its own inside the watched one (a dialog) is another
        // window too.
        QWidget dialogo(&v.ventana, Qt::Dialog);
        dialogo.show();
        QTest::keyClick(&dialogo, Qt::Key_Insert);
        QVERIFY(v.teclas.insercion());
        QCOMPARE(avisos.size(), 0);
    }

    void activacion()
    {
        Ventana v;
        QWidget otra;
        v.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        QSignalSpy avisos(&v.teclas, &EstadoTeclas::cambiado);
        v.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
        QCOMPARE(avisos.size(), 1);
    }

    void lucesDelSistemaFueraDeX11()
    {
        // Offscreen there is no X server to ask: the lights are unknown,
        // also after given lights are handed back.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("Only offscreen is known to have no keyboard lights.");
        LucesTecladoSimuladas luces;
        luces.mayus = true;
        luces.num = true;
        Ventana v;
        QCOMPARE(v.teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>());
        v.teclas.setLuces(&luces);
        QCOMPARE(v.teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>(true));
        v.teclas.setLuces(nullptr);
        QCOMPARE(v.teclas.lucesDadas(), nullptr);
        QCOMPARE(v.teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>());
        QCOMPARE(v.teclas.estado(EstadoTeclas::Numerico), std::optional<bool>());
    }
};

QTEST_MAIN(TstEstadoTeclas)
#include "tst_estado_teclas.moc"
