// The message after which a program ends: its title and text go to standard
// error once, with line ends as a terminal shows them; its box shows on a
// screen someone sees and not on one nobody sees, which the on-screen
// service reads from VESCORA_PANTALLA_OCULTA when it is made. There every
// other box goes to standard error too, answered by its default button.
#include "platform/DialogosQt.h"
#include "platform/DialogosSimulados.h"
#include "tests/platform/ErrorEstandar.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

/// How a box is asked for.
enum class Llamada {
    Mensaje,     ///< a message box or a question
    Destructivo, ///< a question whose Yes throws work away
    Entrada,     ///< an input box
    Final,       ///< the message after which a program ends
};

} // namespace

class TstMensajeFinal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void muestraFinal_data()
    {
        QTest::addColumn<bool>("oculta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("linea");
        for (const bool oculta : {false, true}) {
            const char* pantalla = oculta ? "hidden screen" : "seen screen";
            QTest::addRow("%s, two lines", pantalla)
                << oculta << "Fin del periferico" << "Vescora se ha cerrado.\r\nLampex se cerrará también."
                << QString("Fin del periferico: Vescora se ha cerrado.\nLampex se cerrará también.\n").toLocal8Bit();
            QTest::addRow("%s, no title", pantalla)
                << oculta << "" << "Sin título" << QString("Sin título\n").toLocal8Bit();
        }
    }
    void muestraFinal()
    {
        QFETCH(bool, oculta);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QByteArray, linea);
        DialogosSimulados dialogos;
        dialogos.fijaPantallaOculta(oculta);
        QCOMPARE(errorDe([&] { dialogos.muestraFinal({texto, IconoMensaje::Critico, titulo}); }), linea);
        // Nobody could press "Aceptar" on a screen nobody sees.
        QCOMPARE(dialogos.registros.size(), oculta ? 0 : 1);
        if (oculta)
            return;
        const DialogosSimulados::Registro& caja = dialogos.registros.first();
        QCOMPARE(caja.texto, texto);
        QCOMPARE(caja.titulo, titulo);
        QCOMPARE(caja.icono, IconoMensaje::Critico);
        QCOMPARE(caja.botones, BotonesMensaje::Aceptar);
    }

    // On a screen nobody sees (the variable set) no box shows: each goes to
    // standard error and the program goes on as after its default button,
    // a question's answer after its text; an input box counts as cancelled.
    // The message after which a program ends is written once.
    void pantallaOcultaSinCajas_data()
    {
        QTest::addColumn<Llamada>("llamada");
        QTest::addColumn<BotonesMensaje>("botones");
        QTest::addColumn<RespuestaMensaje>("respuesta");
        QTest::addColumn<QByteArray>("linea");
        using B = BotonesMensaje;
        using R = RespuestaMensaje;
        const QString escrito = QStringLiteral("Atención: El contenido del programa Sin Título.ass ha cambiado.\n"
                                               "¿Desea salvar dichos cambios?");
        auto linea = [&](const char* respuesta) {
            return (escrito + QString::fromUtf8(respuesta) + u'\n').toLocal8Bit();
        };
        QTest::addRow("message") << Llamada::Mensaje << B::Aceptar << R::Aceptar << linea("");
        QTest::addRow("ok/cancel") << Llamada::Mensaje << B::AceptarCancelar << R::Aceptar << linea(" [Aceptar]");
        QTest::addRow("yes/no") << Llamada::Mensaje << B::SiNo << R::Si << linea(" [Sí]");
        QTest::addRow("yes/no/cancel") << Llamada::Mensaje << B::SiNoCancelar << R::Si << linea(" [Sí]");
        QTest::addRow("destructive ok/cancel")
            << Llamada::Destructivo << B::AceptarCancelar << R::Cancelar << linea(" [Cancelar]");
        QTest::addRow("destructive yes/no") << Llamada::Destructivo << B::SiNo << R::No << linea(" [No]");
        QTest::addRow("destructive yes/no/cancel")
            << Llamada::Destructivo << B::SiNoCancelar << R::No << linea(" [No]");
        QTest::addRow("input box") << Llamada::Entrada << B::AceptarCancelar << R::Cancelar << linea(" [Cancelar]");
        QTest::addRow("final message") << Llamada::Final << B::Aceptar << R::Aceptar << linea("");
    }
    void pantallaOcultaSinCajas()
    {
        QFETCH(Llamada, llamada);
        QFETCH(BotonesMensaje, botones);
        QFETCH(RespuestaMensaje, respuesta);
        qputenv(DialogosQt::variablePantallaOculta, "1");
        DialogosQt dialogos;
        qunsetenv(DialogosQt::variablePantallaOculta);
        const QString texto =
            QStringLiteral("El contenido del programa Sin Título.ass ha cambiado.\r\n¿Desea salvar dichos cambios?");
        const QString titulo = QStringLiteral("Atención");
        // A box shown would be seen, and closed, from inside its own loop.
        bool mostrada = false;
        QTimer vigia;
        vigia.setSingleShot(true);
        connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* caja = QApplication::activeModalWidget()) {
                mostrada = true;
                caja->close();
                if (auto* dialogo = qobject_cast<QDialog*>(caja))
                    dialogo->reject();
            }
        });
        vigia.start(0);
        RespuestaMensaje r = RespuestaMensaje::Aceptar;
        std::optional<QString> escrito;
        const QByteArray error = errorDe([&] {
            switch (llamada) {
            case Llamada::Mensaje: r = dialogos.mensaje(texto, IconoMensaje::Exclamacion, titulo, botones); break;
            case Llamada::Destructivo:
                r = dialogos.mensajeDestructivo(texto, IconoMensaje::Exclamacion, titulo, botones);
                break;
            case Llamada::Entrada: escrito = dialogos.entrada(texto, titulo, QStringLiteral("7A")); break;
            case Llamada::Final: dialogos.muestraFinal({texto, IconoMensaje::Critico, titulo}); break;
            }
        });
        vigia.stop();
        QVERIFY(!mostrada);
        QTEST(error, "linea");
        if (llamada == Llamada::Entrada)
            QVERIFY(!escrito);
        else
            QCOMPARE(r, respuesta);
    }

    // Only the value 1 marks the screen as one nobody sees.
    void pantallaSegunEntorno_data()
    {
        QTest::addColumn<QByteArray>("valor"); // null: the variable unset
        QTest::addColumn<bool>("oculta");
        QTest::addRow("unset") << QByteArray() << false;
        QTest::addRow("1") << QByteArray("1") << true;
        QTest::addRow("0") << QByteArray("0") << false;
        QTest::addRow("empty") << QByteArray("") << false;
    }
    void pantallaSegunEntorno()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, oculta);
        const char* variable = DialogosQt::variablePantallaOculta;
        if (valor.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, valor);
        DialogosQt dialogos;
        qunsetenv(variable);
        QCOMPARE(dialogos.pantallaOculta(), oculta);
    }
};

QTEST_MAIN(TstMensajeFinal)
#include "tst_mensaje_final.moc"
