// The message after which a program ends: its title and text go to standard
// error once, with line ends as a terminal shows them; its box shows on a
// screen someone sees and not on one nobody sees, which the on-screen
// service reads from VESCORA_PANTALLA_OCULTA when it is made.
#include "platform/DialogosQt.h"
#include "platform/DialogosSimulados.h"

#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

/// What `accion` writes to standard error.
QByteArray errorDe(const std::function<void()>& accion)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        return "(no temporary file)";
    std::fflush(stderr);
    const int guardado = ::dup(STDERR_FILENO);
    ::dup2(archivo.handle(), STDERR_FILENO);
    accion();
    std::fflush(stderr);
    ::dup2(guardado, STDERR_FILENO);
    ::close(guardado);
    archivo.seek(0);
    return archivo.readAll();
}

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
