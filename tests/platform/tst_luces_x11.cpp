// The keyboard lights as an X server reports them, on a virtual display of
// the test's own: both start off, and each follows its lock as it is set
// and cleared on the server.
#include "platform/EstadoTeclas.h"
#include "platform/LucesTecladoX11.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

Display* pantallaX11()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

/// Locks or unlocks the modifiers of `mascara` on the core keyboard, as
/// pressing the lock key does, and waits for the server to have done it.
void bloquea(Display* pantalla, unsigned mascara, bool bloqueado)
{
    XkbLockModifiers(pantalla, XkbUseCoreKbd, mascara, bloqueado ? mascara : 0);
    XSync(pantalla, False);
}

} // namespace

class TstLucesX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!pantallaX11())
            QSKIP("Not on an X server.");
    }

    void sigueAlServidor_data()
    {
        QTest::addColumn<bool>("mayusculas");
        QTest::addRow("Caps Lock") << true;
        QTest::addRow("Num Lock") << false;
    }
    void sigueAlServidor()
    {
        QFETCH(bool, mayusculas);
        Display* pantalla = pantallaX11();
        const unsigned mascara = mayusculas ? unsigned(LockMask) : XkbKeysymToModifiers(pantalla, XK_Num_Lock);
        QVERIFY(mascara != 0);
        LucesTecladoX11 luces;
        const auto lee = [&] { return mayusculas ? luces.mayusculas() : luces.numerico(); };
        // A fresh server starts with every lock off.
        QCOMPARE(lee(), std::optional<bool>(false));
        bloquea(pantalla, mascara, true);
        QCOMPARE(lee(), std::optional<bool>(true));
        bloquea(pantalla, mascara, false);
        QCOMPARE(lee(), std::optional<bool>(false));
    }

    void estadoDeUnaVentana()
    {
        // A window's key states read the server's lights unless given others.
        QWidget ventana;
        EstadoTeclas teclas(ventana);
        QCOMPARE(teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>(false));
        bloquea(pantallaX11(), LockMask, true);
        QCOMPARE(teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>(true));
        bloquea(pantallaX11(), LockMask, false);
        QCOMPARE(teclas.estado(EstadoTeclas::Mayusculas), std::optional<bool>(false));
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
    TstLucesX11 prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_luces_x11.moc"
