// The disassembler window: its position boxes, a refused and an accepted
// range, cancelling, and the hand-over to the assembler editor.
#include "panel/Desensamblar.h"
#include "platform/DialogosSimulados.h"
#include "core/ErrorMemoria.h"
#include "core/TraspasoDesensamblado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

// Each test builds its own Entorno. Members are built in declaration order, so the window is built
// after the memory, hand-over and dialogs it refers to.
struct Entorno {
    std::array<quint8, 65536> memoria{};
    TraspasoDesensamblado traspaso;
    DialogosSimulados dialogos;
    // The window reads memory through the captured this, so it sees the bytes the constructor
    // writes after the window exists.
    Desensamblar ventana{[this](quint16 d) { return memoria[d]; }, traspaso, dialogos};

    Entorno()
    {
        // The fill comes first and the three program bytes are written over it, at 1000h to 1002h.
        memoria.fill(0xFF);
        memoria[0x1000] = 0x64; // MVI 05h, A
        memoria[0x1001] = 0x05;
        memoria[0x1002] = 0x7B; // RET
    }
    // Sets both boxes by queuing one answer before each cambiaPosicion call, true for the start
    // and false for the end.
    void fijaRango(const QString& inicio, const QString& fin)
    {
        dialogos.respondeEntrada(inicio);
        ventana.cambiaPosicion(true);
        dialogos.respondeEntrada(fin);
        ventana.cambiaPosicion(false);
        // Clearing the log means a test's dialog count starts at zero. rangoRechazado relies on
        // this to expect exactly one message.
        dialogos.limpia();
    }
};

} // namespace

// Tests for the disassembler window, with memory, hand-over and dialogs all simulated.
class TstDesensamblar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh window shows both positions as 0000, and its button captions carry & mnemonics.
    void alAbrir()
    {
        Entorno e;
        QCOMPARE(e.ventana.windowTitle(), QString("Desensamblar"));
        QCOMPARE(e.ventana.text1()->text(), QString("0000"));
        QCOMPARE(e.ventana.text2()->text(), QString("0000"));
        QCOMPARE(e.ventana.botonDesensamblar()->text(), QString("&Desensamblar"));
        QCOMPARE(e.ventana.botonCancelar()->text(), QString("&Cancelar"));
    }

    void cajaDePosicion_data()
    {
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("texto");
        // " 1a" loses its blank, is upper-cased and is padded to four digits: 001A.
        QTest::addRow("start answered") << true << std::optional<QString>(" 1a") << "001A";
        // The five-digit "fffff" ends up as FFFF.
        QTest::addRow("end answered") << false << std::optional<QString>("fffff") << "FFFF";
        // "xy" is padded to 00XY without any hex check. rangoRechazado shows the check happens at
        // desensambla().
        QTest::addRow("not hex goes in unchecked") << false << std::optional<QString>("xy") << "00XY";
        QTest::addRow("empty answer") << true << std::optional<QString>("") << "0000";
        // An empty optional stands for the user cancelling the input box, which leaves the box at
        // 0000.
        QTest::addRow("cancel") << false << std::optional<QString>() << "0000";
    }
    void cajaDePosicion()
    {
        QFETCH(bool, inicial);
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(QString, texto);
        Entorno e;
        e.dialogos.respondeEntrada(respuesta);
        e.ventana.cambiaPosicion(inicial);
        // Exactly one dialog appears: an input box for that position, with 0000 as its default.
        QCOMPARE(e.dialogos.registros.size(), 1);
        const auto& pregunta = e.dialogos.registros[0];
        QVERIFY(pregunta.esEntrada);
        QCOMPARE(pregunta.titulo, QString("Cambiar posición inicial"));
        QCOMPARE(pregunta.texto, QString("Escriba la posición %1 desde donde\r\ndesea desensamblar código")
                                     .arg(inicial ? "inicial" : "final"));
        QCOMPARE(pregunta.porDefecto, QString("0000"));
        QCOMPARE((inicial ? e.ventana.text1() : e.ventana.text2())->text(), texto);
        // The other position box is left untouched.
        QCOMPARE((inicial ? e.ventana.text2() : e.ventana.text1())->text(), QString("0000"));
    }

    void clicEnLaCajaPregunta()
    {
        Entorno e;
        e.ventana.show();
        e.dialogos.respondeEntrada(QString("2000"));
        // Clicking the end box asks for the position just as cambiaPosicion(false) does.
        QTest::mouseClick(e.ventana.text2(), Qt::LeftButton);
        QCOMPARE(e.ventana.text2()->text(), QString("2000"));
    }

    void rangoRechazado_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("mensaje");
        // The start must be strictly below the end, so equal positions are refused too.
        QTest::addRow("start equals end") << "1000" << "1000" << "La posición inicial ha de ser inferior a la final";
        QTest::addRow("start above end") << "1001" << "1000" << "La posición inicial ha de ser inferior a la final";
        // The message quotes the box text as it is shown, 00XY.
        QTest::addRow("not hex") << "XY" << "1000" << "La posición inicial \"00XY\" no es una dirección hexadecimal.";
    }
    void rangoRechazado()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        QFETCH(QString, mensaje);
        Entorno e;
        e.fijaRango(inicio, fin);
        e.ventana.desensambla();
        QCOMPARE(e.dialogos.registros.size(), 1);
        QCOMPARE(e.dialogos.registros[0].texto, mensaje);
        QCOMPARE(e.dialogos.registros[0].titulo, QString("Atención"));
        QCOMPARE(e.dialogos.registros[0].icono, IconoMensaje::Critico);
        // A refused range leaves the dialog's result Rejected and the window open, with nothing
        // handed over and no busy cursor left set.
        QCOMPARE(e.ventana.result(), int(QDialog::Rejected)); // still open
        QVERIFY(!e.traspaso.desensambladoPendiente());
        QVERIFY(!QApplication::overrideCursor());
    }

    void rangoAceptado()
    {
        Entorno e;
        // The range 1000 to 1002 covers the two-byte MVI and the one-byte RET.
        e.fijaRango("1000", "1002");
        e.ventana.desensambla();
        QVERIFY(e.dialogos.registros.isEmpty());
        QCOMPARE(e.ventana.result(), int(QDialog::Accepted));
        QVERIFY(e.traspaso.desensambladoPendiente());
        // Every line ends in CRLF, the last one too, and the origin is the start as four hex
        // digits.
        QCOMPARE(e.traspaso.textoDesensamblado(), QString("MVI 05h, A\r\nRET\r\n"));
        QCOMPARE(e.traspaso.origenDesensamblado(), QString("1000"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void fallaDeMemoria()
    {
        TraspasoDesensamblado traspaso;
        DialogosSimulados dialogos;
        // Every memory read throws ErrorMemoria with this text.
        Desensamblar v([](quint16) -> quint8 { throw ErrorMemoria(QStringLiteral("No hay ninguna imagen de memoria abierta")); },
                       traspaso, dialogos);
        // Only the end is set, to 0010, so the range 0000 to 0010 is valid and memory does get
        // read.
        dialogos.respondeEntrada(QString("10"));
        v.cambiaPosicion(false);
        v.desensambla();
        // The two dialogs are the end-position question and then a critical message carrying the
        // exception's text.
        QCOMPARE(dialogos.registros.size(), 2);
        QCOMPARE(dialogos.registros[1].texto, QString("No hay ninguna imagen de memoria abierta"));
        QCOMPARE(dialogos.registros[1].icono, IconoMensaje::Critico);
        QVERIFY(!traspaso.desensambladoPendiente());
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The command: the editor is shown after an accepted range only.
    void abre_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::addRow("accepted") << true;
        QTest::addRow("cancelled") << false;
    }
    void abre()
    {
        QFETCH(bool, acepta);
        Entorno e;
        e.fijaRango("1000", "1001");
        // With a zero-delay single shot, the click runs inside abre()'s event loop after the
        // window opens.
        QTimer::singleShot(0, &e.ventana, [&] {
            (acepta ? e.ventana.botonDesensamblar() : e.ventana.botonCancelar())->click();
        });
        int editores = 0;
        // abre() returns whether the range was accepted and calls the editor callback only in that
        // case.
        QCOMPARE(e.ventana.abre([&] { ++editores; }), acepta);
        QCOMPARE(editores, acepta ? 1 : 0);
        QCOMPARE(e.traspaso.desensambladoPendiente(), acepta);
    }

    // Opening the window again and cancelling keeps a disassembly that the
    // editor has not taken yet.
    void cancelarNoBorraUnTraspasoPendiente()
    {
        Entorno e;
        e.fijaRango("1000", "1002");
        e.ventana.desensambla();
        DialogosSimulados dialogos;
        // A second window shares the first one's hand-over. Cancelling it must not drop the
        // disassembly still waiting there.
        Desensamblar otra([&](quint16 d) { return e.memoria[d]; }, e.traspaso, dialogos);
        otra.botonCancelar()->click();
        // toma() returns the pending disassembly, with the text the first window produced.
        const auto programa = e.traspaso.toma();
        QVERIFY(programa);
        QCOMPARE(programa->texto, QString("MVI 05h, A\r\nRET\r\n"));
    }
};

// QTEST_MAIN creates a QApplication, since the window and the mouse clicks need widgets.
QTEST_MAIN(TstDesensamblar)
#include "tst_desensamblar.moc"
