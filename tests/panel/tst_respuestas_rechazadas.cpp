// Answers the windows refuse, given as the user gives them: the click or
// menu entry that opens the input box, a bad answer, then the refusal box
// the user sees and a window whose state has not moved.
#include "panel/Botonera.h"
#include "panel/CaminoDatos.h"
#include "panel/ColumnaDerecha.h"
#include "panel/EtiquetaLectura.h"
#include "panel/VentanaSalvar.h"
#include "tests/panel/Entorno.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

/// How the user opens a box.
enum class Gesto {
    Clic,      ///< a left click on the control
    DobleClic, ///< a double click on the control
    Menu,      ///< the menu entry of that tool ID
};

/// One box as the test expects it shown.
struct Caja {
    QString texto;
    IconoMensaje icono = IconoMensaje::Ninguno;
    QString titulo;
};

/// Everything of the main window a hand edit could touch, as the user sees
/// it: every readout, the PC and FIN boxes, the flag lamps, and the delay.
QStringList estadoVisible(const EntornoPrincipal& e)
{
    QStringList estado;
    for (int i = 0; i < EstadoMaquina::numLecturas; ++i) {
        const auto l = EstadoMaquina::Lectura(i);
        if (l == EstadoMaquina::PC || l == EstadoMaquina::FIN)
            continue;
        const QLabel* etiqueta = e.camino()->lectura(l);
        estado << etiqueta->objectName() + u'=' + etiqueta->text();
    }
    estado << QStringLiteral("PC=") + e.columna()->pc->text() << QStringLiteral("FIN=") + e.columna()->fin->text();
    for (int i = 1; i <= 4; ++i)
        estado << QStringLiteral("diodoLED%1=%2").arg(i).arg(e.diodo(i)->encendido());
    estado << QStringLiteral("retardo=%1").arg(e.ventana->mandos().retardoInstrucciones);
    return estado;
}

/// The boxes of the save window.
QStringList cajasSalvar(const VentanaSalvar& s)
{
    return {s.nombre()->text(), s.text1()->text(), s.text2()->text()};
}

} // namespace

Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(IconoMensaje)

class TstRespuestasRechazadas : public QObject
{
    Q_OBJECT

    /// The input box was asked, then exactly the refusal box was shown,
    /// with an Aceptar button.
    static void compruebaRechazo(const DialogosSimulados& dialogos, const QString& tituloEntrada, const Caja& esperada)
    {
        QCOMPARE(dialogos.registros.size(), 2);
        QVERIFY(dialogos.registros[0].esEntrada);
        QCOMPARE(dialogos.registros[0].titulo, tituloEntrada);
        const DialogosSimulados::Registro& caja = dialogos.registros[1];
        QVERIFY(!caja.esEntrada);
        QCOMPARE(caja.texto, esperada.texto);
        QCOMPARE(caja.icono, esperada.icono);
        QCOMPARE(caja.titulo, esperada.titulo);
        QCOMPARE(caja.botones, BotonesMensaje::Aceptar);
    }

private Q_SLOTS:
    // The main window's dialogs: the stop address, the delay, a register,
    // a flag and the start address.
    void principal_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Gesto>("gesto");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("tituloEntrada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<IconoMensaje>("icono");
        QTest::addColumn<QString>("titulo");
        QTest::addRow("FIN") << "FIN" << Gesto::Clic << "12g4" << "Cambiar posición final de ejecución"
                             << "Error en la imputación de la posición final" << IconoMensaje::Ninguno
                             << "Vescora";
        QTest::addRow("retardo") << "retardo" << Gesto::Menu << "abc" << "Retardo de ejecución"
                                 << "El retardo introducido (abc) es inválido" << IconoMensaje::Critico
                                 << "Retardo invalido";
        QTest::addRow("lectura I_B") << "I_B" << Gesto::DobleClic << "zz" << "Cambiar registro"
                                     << "\"zz\" no es un valor válido: escriba un byte en hexadecimal (una o dos "
                                        "cifras)"
                                     << IconoMensaje::Ninguno << "Vescora";
        QTest::addRow("flag C") << "I_FC" << Gesto::DobleClic << "2" << "Cambiar flag"
                                << "\"2\" no es un valor válido para el flag: escriba 0 o 1" << IconoMensaje::Ninguno
                                << "Vescora";
        QTest::addRow("posicion inicial") << "PC" << Gesto::Clic << "zz" << "Cambiar posición inicial de ejecución"
                                          << "Error en la imputación de la posición inicial"
                                          << IconoMensaje::Ninguno << "Vescora";
    }
    void principal()
    {
        QFETCH(QString, control);
        QFETCH(Gesto, gesto);
        QFETCH(QString, respuesta);
        QFETCH(QString, tituloEntrada);
        QFETCH(QString, texto);
        QFETCH(IconoMensaje, icono);
        QFETCH(QString, titulo);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        e.ventana->show();
        // A state away from the start values, so that falling back to one
        // is a change too.
        EstadoMaquina& estado = e.maquina.estado;
        estado.set_FIN(QStringLiteral("1234"));
        estado.set_PC(QStringLiteral("0100"));
        estado.fija(EstadoMaquina::I_B, QStringLiteral("5Ah"));
        estado.fija(EstadoMaquina::I_FC, QStringLiteral("1"));
        e.ventana->mandos().retardoInstrucciones = 7;
        const QStringList antes = estadoVisible(e);
        QVERIFY(antes.contains(QStringLiteral("FIN=1234")));
        QVERIFY(antes.contains(QStringLiteral("diodoLED2=1")));

        e.dialogos.respondeEntrada(respuesta);
        switch (gesto) {
        case Gesto::Clic:
            QTest::mouseClick(e.control<QWidget>(control), Qt::LeftButton);
            break;
        case Gesto::DobleClic:
            QTest::mouseDClick(e.control<QWidget>(control), Qt::LeftButton);
            break;
        case Gesto::Menu:
            e.control<Botonera>(QStringLiteral("botonera"))->herramientas(control).first()->trigger();
            break;
        }

        compruebaRechazo(e.dialogos, tituloEntrada, {texto, icono, titulo});
        QCOMPARE(estadoVisible(e), antes);
    }

    // The save window's two position boxes, the window opened from the menu.
    void salvar_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("texto");
        QTest::addRow("inicial") << "Text1" << "12g4" << "Error en la imputación de la posición inicial";
        QTest::addRow("final") << "Text2" << "12345" << "Error en la imputación de la posición final";
    }
    void salvar()
    {
        QFETCH(QString, caja);
        QFETCH(QString, respuesta);
        QFETCH(QString, texto);
        EntornoPrincipal e;
        QVERIFY(e.carga());
        CarpetaDeTrabajo trabajo;
        bool vista = false;
        bool abierta = false;
        QStringList antes;
        QStringList despues;
        QTimer usuario;
        connect(&usuario, &QTimer::timeout, this, [&] {
            auto* s = qobject_cast<VentanaSalvar*>(QApplication::activeModalWidget());
            if (!s)
                return;
            usuario.stop();
            vista = true;
            QLineEdit* posicion = s->findChild<QLineEdit*>(caja);
            QVERIFY(posicion);
            // A position away from the start value first.
            s->nombre()->setText(QStringLiteral("S.EJC"));
            e.dialogos.respondeEntrada(QStringLiteral("1234"));
            QTest::mouseClick(posicion, Qt::LeftButton);
            antes = cajasSalvar(*s);
            e.dialogos.limpia();
            e.dialogos.respondeEntrada(respuesta);
            QTest::mouseClick(posicion, Qt::LeftButton);
            despues = cajasSalvar(*s);
            abierta = s->isVisible();
            s->botonCancelar()->click();
        });
        usuario.start(0);
        e.control<Botonera>(QStringLiteral("botonera"))->herramientas(QStringLiteral("salvar")).first()->trigger();
        usuario.stop();
        QVERIFY(vista);

        compruebaRechazo(e.dialogos, QStringLiteral("Cambiar posición inicial"),
                         {texto, IconoMensaje::Ninguno, QStringLiteral("Vescora")});
        QVERIFY(antes.contains(QStringLiteral("1234")));
        QCOMPARE(despues, antes);
        QVERIFY(abierta); // a refusal keeps the window open
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // nothing written
    }
};

QTEST_MAIN(TstRespuestasRechazadas)
#include "tst_respuestas_rechazadas.moc"
