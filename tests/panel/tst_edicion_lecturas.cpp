// Hand edits of the readouts and the PC box: every dialog's accepted and
// refused answers, and the checks behind them.
#include "tests/core/ImagenEnBlanco.h"
#include "panel/logica/EdicionLecturas.h"
#include "core/ModeloTraza.h"
#include "core/EstadoMaquina.h"
#include "panel/logica/RespuestasEdicion.h"

#include <QTest>

using L = EstadoMaquina::Lectura;
// Registers the readout enum with Qt's meta-type system so it can be a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(EstadoMaquina::Lectura)

namespace {

// Builds on the blank image base, which supplies the maquina and dialogos used below; dialogos
// records each question and message and hands back answers scripted with respondeEntrada.
struct Panel : ImagenEnBlanco {
    // Declared before arbol and edicion because both are built from it, and members are
    // initialised in declaration order.
    EstadoMaquina& estado = maquina.estado;
    ModeloTraza arbol{estado};
    // The edit logic gets the machine state and the trace model; teclaEnPCCierraLaRaiz relies on
    // it reaching the model through this pointer.
    EdicionLecturas edicion{estado, &arbol};

    // The dialogs, asked and answered as the main window does; true when
    // the readout (or PC) changed.
    bool edita(L lectura)
    {
        // No question means the readout has no dialog (sinDialogo: I_MEM, I_ALU, PC, FIN), so
        // nothing is asked or recorded.
        const std::optional<Pregunta> pregunta = edicion.preguntaEdicion(lectura);
        if (!pregunta)
            return false;
        // pregunta records the question and returns the next scripted answer, an empty optional
        // standing for cancel.
        const EdicionLecturas::Resultado r = edicion.responde(lectura, dialogos.pregunta(*pregunta));
        // The aviso is shown even when nothing changed; rechazos expects it to produce a message
        // only for a refused answer, not for a cancel or an empty one.
        dialogos.muestra(r.aviso);
        return r.cambiada;
    }
    // Unlike edita there is no readout that skips the dialog: the PC box always asks.
    bool dialogoPosicionInicial()
    {
        const EdicionLecturas::Resultado r =
            edicion.respondePosicionInicial(dialogos.pregunta(edicion.preguntaPosicionInicial()));
        dialogos.muestra(r.aviso);
        return r.cambiada;
    }
};

} // namespace

class TstEdicionLecturas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Parsing rules for hand answers: a byte takes one or two hex digits, a word up to four,
    // either case; surrounding spaces are dropped and the result is upper case and zero-padded, so
    // " 7f " gives 7F and 007F.
    void respuestas_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("byte");    // empty: refused
        QTest::addColumn<QString>("palabra"); // empty: refused
        QTest::addRow("una cifra") << "3" << "03" << "0003";
        QTest::addRow("minusculas") << "a" << "0A" << "000A";
        QTest::addRow("dos cifras") << "ff" << "FF" << "00FF";
        QTest::addRow("blancos") << " 7f " << "7F" << "007F";
        // Three digits fit a word but not a byte: "1ff" is refused as a byte and becomes 01FF as a
        // word.
        QTest::addRow("tres cifras") << "1ff" << "" << "01FF";
        QTest::addRow("cuatro cifras") << "ffe0" << "" << "FFE0";
        QTest::addRow("cinco cifras") << "12345" << "" << "";
        QTest::addRow("no hex") << "zz" << "" << "";
        QTest::addRow("signo") << "-1" << "" << "";
        QTest::addRow("solo blancos") << "  " << "" << "";
        // A blank inside the digits is refused even though outer blanks are accepted.
        QTest::addRow("blanco dentro") << "1 2" << "" << "";
    }
    // Both parsers run on every answer; the output string is compared only when the parse is
    // expected to succeed.
    void respuestas()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, byte);
        QFETCH(QString, palabra);
        QString b, p;
        QCOMPARE(RespuestasEdicion::leeByte(respuesta, b), !byte.isEmpty());
        if (!byte.isEmpty())
            QCOMPARE(b, byte);
        QCOMPARE(RespuestasEdicion::leePalabra(respuesta, p), !palabra.isEmpty());
        if (!palabra.isEmpty())
            QCOMPARE(p, palabra);
    }

    // Each byte readout: its prompt and default, then an accepted answer.
    void dialogoByte_data()
    {
        QTest::addColumn<L>("lectura");
        QTest::addColumn<QString>("pregunta");
        QTest::addRow("A") << L::I_A << "Escriba el nuevo contenido del registro A";
        QTest::addRow("B") << L::I_B << "Escriba el nuevo contenido del registro B";
        QTest::addRow("E") << L::I_E << "Escriba el nuevo contenido del registro E";
        QTest::addRow("RI") << L::I_RI << "Escriba el nuevo contenido del registro de instrucciones";
        QTest::addRow("LH") << L::I_LH << "Escriba el nuevo contenido del registro";
        QTest::addRow("LL") << L::I_LL << "Escriba el nuevo contenido del registro";
        QTest::addRow("SPH") << L::I_SPH << "Escriba el nuevo contenido del registro h de SP";
        QTest::addRow("SPL") << L::I_SPL << "Escriba el nuevo contenido del registro L de SP";
        QTest::addRow("datos") << L::I_BUS_DATOS << "Escriba el nuevo contenido del Bus de DATOS";
    }
    // Each byte readout: the default offered is the current text without its h suffix, and the
    // answer is stored padded with h, so "3Fh" offers "3F" and the answer "a" becomes "0Ah".
    void dialogoByte()
    {
        QFETCH(L, lectura);
        QFETCH(QString, pregunta);
        Panel p;
        p.estado.fija(lectura, "3Fh");
        p.dialogos.respondeEntrada(QStringLiteral("a"));
        QVERIFY(p.edita(lectura));
        QCOMPARE(p.estado.texto(lectura), QStringLiteral("0Ah"));
        // Exactly one question, with no message after an accepted answer.
        QCOMPARE(p.dialogos.registros.size(), 1);
        const auto& r = p.dialogos.registros.first();
        QCOMPARE(r.texto, pregunta);
        QCOMPARE(r.titulo, QStringLiteral("Cambiar registro"));
        QCOMPARE(r.porDefecto, QStringLiteral("3F"));
    }

    // Refused and empty answers leave the readout; only a refusal speaks.
    void rechazos_data()
    {
        // An unset optional is a cancel, an empty string an empty answer; mensaje says whether a
        // message box follows.
        QTest::addColumn<L>("lectura");
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<bool>("mensaje");
        QTest::addRow("byte cancel") << L::I_B << std::optional<QString>() << false;
        QTest::addRow("byte vacio") << L::I_B << std::optional<QString>(QString()) << false;
        QTest::addRow("byte no hex") << L::I_B << std::optional<QString>("g1") << true;
        QTest::addRow("byte largo") << L::I_B << std::optional<QString>("1ff") << true;
        QTest::addRow("palabra larga") << L::I_BUS_DIRECCIONES << std::optional<QString>("12345") << true;
        QTest::addRow("palabra blanca") << L::I_BUS_DIRECCIONES << std::optional<QString>(" ") << true;
        QTest::addRow("flag 2") << L::I_FC << std::optional<QString>("2") << true;
        // A flag takes no surrounding blanks: " 1" is refused, while " 7f " is a valid byte.
        QTest::addRow("flag blanco y 1") << L::I_FC << std::optional<QString>(" 1") << true;
        QTest::addRow("flag vacio") << L::I_FC << std::optional<QString>(QString()) << false;
        QTest::addRow("flag cancel") << L::I_FZ << std::optional<QString>() << false;
    }
    void rechazos()
    {
        QFETCH(L, lectura);
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(bool, mensaje);
        Panel p;
        const QString antes = p.estado.texto(lectura);
        p.dialogos.respondeEntrada(respuesta);
        // Every case leaves the readout text as it was and edita reports no change.
        QVERIFY(!p.edita(lectura));
        QCOMPARE(p.estado.texto(lectura), antes);
        QCOMPARE(p.dialogos.textos().size(), mensaje ? 1 : 0);
    }

    // A word readout pads to four digits: "ffe" becomes "0FFEh"; on a blank image the default
    // offered is "0000".
    void dialogoPalabra()
    {
        Panel p;
        p.dialogos.respondeEntrada(QStringLiteral("ffe"));
        QVERIFY(p.edita(L::I_BUS_DIRECCIONES));
        QCOMPARE(p.estado.get_I_BUS_DIRECCIONES(), QStringLiteral("0FFEh"));
        QCOMPARE(p.dialogos.registros.first().porDefecto, QStringLiteral("0000"));
        QCOMPARE(p.dialogos.registros.first().texto,
                 QStringLiteral("Escriba el nuevo contenido del Bus de DIRECCIONES"));
        QCOMPARE(p.estado.get_PC(), QStringLiteral("0000")); // the PC box is not the address bus
    }

    // Editing the PC readout also moves the PC box: "100" gives "0100h" on the readout and "0100"
    // in the box.
    void dialogoPCMueveLaCaja()
    {
        Panel p;
        p.dialogos.respondeEntrada(QStringLiteral("100"));
        QVERIFY(p.edita(L::I_PC));
        QCOMPARE(p.estado.get_I_PC(), QStringLiteral("0100h"));
        QCOMPARE(p.estado.get_PC(), QStringLiteral("0100"));
        QCOMPARE(p.dialogos.registros.first().texto,
                 QStringLiteral("Escriba el nuevo contenido del contador de programa"));
    }

    void dialogoBandera_data()
    {
        QTest::addColumn<L>("lectura");
        QTest::addColumn<QString>("pregunta");
        QTest::addRow("Z") << L::I_FZ << "Escriba el nuevo contenido del flag Z";
        QTest::addRow("C") << L::I_FC << "Escriba el nuevo contenido del flag de Carry";
        QTest::addRow("O") << L::I_FO << "Escriba el nuevo contenido del flag de Overflow";
        QTest::addRow("I") << L::I_FI << "Escriba el nuevo contenido del flag de interrupciones";
    }
    // Each flag is set to 1 and back to 0 with two dialogs; the checks read the first question,
    // whose default was the starting "0".
    void dialogoBandera()
    {
        QFETCH(L, lectura);
        QFETCH(QString, pregunta);
        Panel p;
        p.estado.fija(lectura, "0");
        p.dialogos.respondeEntrada(QStringLiteral("1"));
        QVERIFY(p.edita(lectura));
        QCOMPARE(p.estado.texto(lectura), QStringLiteral("1"));
        p.dialogos.respondeEntrada(QStringLiteral("0"));
        QVERIFY(p.edita(lectura));
        QCOMPARE(p.estado.texto(lectura), QStringLiteral("0"));
        const auto& r = p.dialogos.registros.first();
        QCOMPARE(r.texto, pregunta);
        QCOMPARE(r.titulo, QStringLiteral("Cambiar flag"));
        QCOMPARE(r.porDefecto, QStringLiteral("0"));
    }

    // None of these four readouts asks anything, so no question is recorded.
    void sinDialogo()
    {
        Panel p;
        for (L l : {L::I_MEM, L::I_ALU, L::PC, L::FIN})
            QVERIFY(!p.edita(l));
        QVERIFY(p.dialogos.registros.isEmpty());
    }

    void posicionInicial_data()
    {
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("pc"); // empty: refused with the message
        QTest::addRow("8000") << std::optional<QString>("8000") << "8000";
        QTest::addRow("minusculas") << std::optional<QString>("ffe") << "0FFE";
        QTest::addRow("ZZ") << std::optional<QString>("ZZ") << "";
        QTest::addRow("12345") << std::optional<QString>("12345") << "";
    }
    // The PC box starts at 0200, which the dialog offers as its default; an accepted answer sets
    // both the box and the PC readout, the readout with h added.
    void posicionInicial()
    {
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(QString, pc);
        Panel p;
        p.estado.set_PC("0200");
        p.dialogos.respondeEntrada(respuesta);
        p.dialogoPosicionInicial();
        const auto& r = p.dialogos.registros.first();
        QCOMPARE(r.texto, QStringLiteral("Escriba la posición inicial desde donde\r\ndesea ejecutar código"));
        QCOMPARE(r.titulo, QStringLiteral("Cambiar posición inicial de ejecución"));
        QCOMPARE(r.porDefecto, QStringLiteral("0200"));
        // A refused answer leaves PC at 0200 and shows a single message, with that title and no
        // icon.
        if (pc.isEmpty()) {
            QCOMPARE(p.dialogos.textos(), QStringList{QStringLiteral("Error en la imputación de la posición inicial")});
            QCOMPARE(p.dialogos.registros.last().titulo, QStringLiteral("Vescora"));
            QCOMPARE(p.dialogos.registros.last().icono, IconoMensaje::Ninguno);
            QCOMPARE(p.estado.get_PC(), QStringLiteral("0200"));
        } else {
            QCOMPARE(p.estado.get_PC(), pc);
            QCOMPARE(p.estado.get_I_PC(), pc + u'h');
        }
    }

    // Releasing a key in the PC box closes the trace model's root node.
    void teclaEnPCCierraLaRaiz()
    {
        Panel p;
        p.arbol.nodoTrazaAbierto = true;
        p.edicion.teclaLiberadaEnPC();
        QVERIFY(!p.arbol.nodoTrazaAbierto);
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstEdicionLecturas)
#include "tst_edicion_lecturas.moc"
