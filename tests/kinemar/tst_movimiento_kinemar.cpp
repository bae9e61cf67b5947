// The arm's motion tick by tick: one joint one degree per tick, q1 first,
// pause, the end of a motion, and the protocol driving a motion and
// answering while the arm moves.
#include "peripherals/kinemar/logica/AjustesKinemar.h"
#include "peripherals/kinemar/logica/DocumentoAyuda.h"
#include "peripherals/kinemar/logica/MovimientoKinemar.h"
#include "peripherals/kinemar/logica/NumerosKinemar.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Angulos = QList<float>;

/// A robot at `desde` sent to `hacia` through the direct kinematics boxes.
void envia(RobotKinemar& robot, const Angulos& desde, const QStringList& hacia)
{
    // The current angles are set first, so the motion starts from `desde` and not from home.
    for (int i = 0; i < 3; ++i)
        robot.fijaAnguloActual(i, desde[i]);
    // Text1, Text1 + 1 and Text1 + 2 are the boxes for q1, q2 and q3, so the cast only works if
    // these three boxes are consecutive in Caja. Each box holds its destination angle as text.
    for (int i = 0; i < 3; ++i)
        robot.fijaTexto(RobotKinemar::Caja(RobotKinemar::Text1 + i), hacia[i]);
    // The helper needs muevePorAngulo to return false and the robot to report motion straight
    // after. If either check fails, the failure is recorded and the helper returns early.
    QVERIFY(!robot.muevePorAngulo());
    QVERIFY(robot.enMovimiento());
}

// Copies the three current angles into a list, so a whole position can be compared in one
// QCOMPARE.
Angulos actuales(const RobotKinemar& robot)
{
    const auto& q = robot.anguloActual();
    return {q[0], q[1], q[2]};
}

} // namespace

class TstMovimientoKinemar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a start, the destination texts and the angles after every tick that moves.
    // For example, {0,0,0} to "3","-2","1" takes three q1 steps, then two q2 steps, then one q3
    // step: six moving ticks, with each joint finished before the next starts.
    void pasoAPaso_data()
    {
        QTest::addColumn<Angulos>("desde");
        QTest::addColumn<QStringList>("hacia");
        QTest::addColumn<QList<Angulos>>("pasos"); // the angles after each moving tick
        QTest::addRow("q1, then q2, then q3")
            << Angulos {0, 0, 0} << QStringList {"3", "-2", "1"}
            << QList<Angulos> {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, -1, 0}, {3, -2, 0}, {3, -2, 1}};
        // A fractional remainder is covered by one short last step: from 2 to 2.5 the step is 0.5,
        // not a whole degree.
        QTest::addRow("fraction arrives") << Angulos {0, 0, 0} << QStringList {"2.5", "0", "0"}
                                          << QList<Angulos> {{1, 0, 0}, {2, 0, 0}, {2.5, 0, 0}};
        // Steps go downwards as well. From q3 = 1 to -1.25 the arm passes 0 and -1, and the last
        // step covers only 0.25.
        QTest::addRow("fraction downwards") << Angulos {0, 0, 1} << QStringList {"0", "0", "-1.25"}
                                            << QList<Angulos> {{0, 0, 0}, {0, 0, -1}, {0, 0, -1.25}};
        // Steps keep the starting fraction. From 0.5 the first step lands on 1.5, and the last
        // covers the remaining 0.5 to reach 2.
        QTest::addRow("from a fraction to a whole")
            << Angulos {0.5f, 0, 0} << QStringList {"2", "0", "0"} << QList<Angulos> {{1.5f, 0, 0}, {2, 0, 0}};
        // With nothing to move no tick moves; only the ending tick remains.
        QTest::addRow("already there") << Angulos {0, 0, 0} << QStringList {"0", "0", "0"} << QList<Angulos> {};
    }
    void pasoAPaso()
    {
        QFETCH(Angulos, desde);
        QFETCH(QStringList, hacia);
        QFETCH(QList<Angulos>, pasos);
        RobotKinemar robot;
        // With false the motion's own timer stays off, so only the test's calls to tick move the
        // arm.
        MovimientoKinemar movimiento(robot, false);
        envia(robot, desde, hacia);
        for (const Angulos& esperado : pasos) {
            QVERIFY(movimiento.tick());
            QCOMPARE(actuales(robot), esperado);
            // The state text stays the moving text on every stepping tick, including the one that
            // lands the last joint.
            QCOMPARE(robot.estadoRobot(), RobotKinemar::textoMovimiento);
        }
        // The next tick finds every joint there and puts the arm at rest.
        QVERIFY(movimiento.tick());
        QVERIFY(!robot.enMovimiento());
        QCOMPARE(robot.estadoRobot(), RobotKinemar::textoReposo);
        // The resting angles are those of the last step, or the start when no step was expected.
        QCOMPARE(actuales(robot), pasos.isEmpty() ? desde : pasos.last());
        // Once at rest, tick returns false.
        QVERIFY(!movimiento.tick());
    }

    // After tick i, q1 is -i. The test computes the direct kinematics for that angle and expects
    // T(1,4) formatted with one decimal and T(2,1) with two, so the labels are refreshed on every
    // tick from the current angles.
    void lasEtiquetasSiguenCadaPaso()
    {
        RobotKinemar robot;
        MovimientoKinemar movimiento(robot, false);
        envia(robot, {0, 0, 0}, {"-90", "0", "0"});
        // The destination's matrix is not shown until the arm steps.
        QCOMPARE(robot.etiquetaT(1, 4), QStringLiteral("0"));
        for (int i = 1; i <= 90; ++i) {
            movimiento.tick();
            const auto m = CinematicaKinemar::calcula(-float(i), 0, 0, robot.longitudes());
            QCOMPARE(robot.etiquetaT(1, 4), NumerosKinemar::formato(m.T(1, 4), 1));
            QCOMPARE(robot.etiquetaT(2, 1), NumerosKinemar::formato(m.T(2, 1), 2));
        }
        // After 90 ticks q1 is -90 and T(1,4) reads 1320.0, the value Text5 holds at home.
        QCOMPARE(robot.etiquetaT(1, 4), QStringLiteral("1320.0"));
    }

    // At the end of a motion the position column comes from the inverse boxes Text4 to Text6. The
    // 7.25 typed in Text4 shows as 7.3 and is also written into matrizT. The non-number "a" in
    // Text5 leaves that label as the last tick computed it.
    void finMuestraElPuntoDeLasCajasInversas()
    {
        RobotKinemar robot;
        MovimientoKinemar movimiento(robot, false);
        envia(robot, {0, 0, 0}, {"1", "0", "0"});
        QCOMPARE(robot.texto(RobotKinemar::Text5), QStringLiteral("1320"));
        // The user edits the boxes during the motion: one number, one
        // text that is none.
        robot.fijaTexto(RobotKinemar::Text4, QStringLiteral("7.25"));
        robot.fijaTexto(RobotKinemar::Text5, QStringLiteral("a"));
        // One degree of q1 is one moving tick; the second tick ends the motion.
        movimiento.tick();
        const QString yCalculada = robot.etiquetaT(2, 4);
        movimiento.tick();
        QVERIFY(!robot.enMovimiento());
        QCOMPARE(robot.etiquetaT(1, 4), QStringLiteral("7.3"));
        QCOMPARE(robot.etiquetaT(2, 4), yCalculada); // kept, not made 0
        QCOMPARE(robot.etiquetaT(3, 4), QStringLiteral("1570.0"));
        QCOMPARE(robot.matrizT()(1, 4), 7.25f);
    }

    // While paused, tick returns false and neither steps a joint nor ends the motion, and the
    // state stays the moving one. After resuming, one tick covers the last degree and the next
    // brings rest.
    void pausa()
    {
        RobotKinemar robot;
        MovimientoKinemar movimiento(robot, false);
        envia(robot, {0, 0, 0}, {"2", "0", "0"});
        movimiento.tick();
        movimiento.fijaPausa(true);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!movimiento.tick());
        QCOMPARE(actuales(robot), (Angulos {1, 0, 0}));
        QCOMPARE(robot.estadoRobot(), RobotKinemar::textoMovimiento);
        movimiento.fijaPausa(false);
        movimiento.tick();
        movimiento.tick();
        QVERIFY(!robot.enMovimiento());
        QCOMPARE(actuales(robot), (Angulos {2, 0, 0}));
    }

    // RESET goes home even though the new limits, 10 to 20 on every joint, leave out 0.
    void resetVuelveACasaSinLimites()
    {
        RobotKinemar robot;
        MovimientoKinemar movimiento(robot, false);
        envia(robot, {0, 0, 0}, {"0", "3", "0"});
        movimiento.tick();
        movimiento.tick();
        // Limits that exclude home do not hold RESET back.
        robot.fijaLimites({10, 10, 10}, {20, 20, 20});
        robot.RESET();
        QVERIFY(robot.enMovimiento());
        int ticks = 0;
        // The cap of 10 ticks stops the loop if the motion never ends.
        while (robot.enMovimiento() && ticks < 10) {
            movimiento.tick();
            ++ticks;
        }
        // From q2 = 2 the way home is two one-degree steps plus the ending tick.
        QCOMPARE(ticks, 3); // two steps back and the tick that ends it
        QCOMPARE(actuales(robot), (Angulos {0, 0, 0}));
    }

    // Drives the robot with port bytes alone. 21h 5Ah 00h puts q1 at 0x5A + 0x00 = 90, 30h asks
    // for the state, and 01h asks for q1.
    void elProtocoloMueveYContestaEnMarcha()
    {
        RobotKinemar robot;
        ProtocoloKinemar protocolo(robot);
        MovimientoKinemar movimiento(robot, false);
        // Each byte goes to the port as its own 16-bit write.
        const auto escribe = [&](std::initializer_list<int> bytes) {
            for (int b : bytes)
                protocolo.escribePuerto(qint16(b));
        };
        escribe({0x21, 0x5A, 0x00});
        QVERIFY(robot.enMovimiento());
        escribe({0x30});
        // While the arm moves, 30h answers 1.
        QCOMPARE(int(protocolo.leePuerto()), 1);
        for (int i = 0; i < 45; ++i)
            movimiento.tick();
        escribe({0x01});
        // Forty-five ticks of one degree leave q1 at 45, which 01h reports.
        QCOMPARE(int(protocolo.leePuerto()), 45);

        // A new destination while moving: the next ticks head for it, and a
        // command may arrive split between ticks.
        escribe({0x21, 0x1E});
        movimiento.tick();
        escribe({0x00});
        QCOMPARE(robot.anguloDestino()[0], 30.f);
        while (robot.enMovimiento())
            movimiento.tick();
        QCOMPARE(actuales(robot), (Angulos {30, 0, 0}));
        escribe({0x30});
        // At rest 30h answers 0, and 01h answers 0x1E, the final q1.
        QCOMPARE(int(protocolo.leePuerto()), 0);
        escribe({0x01});
        QCOMPARE(int(protocolo.leePuerto()), 0x1E);
    }

    // Built without the false argument, the motion drives itself by a timer. The timer is off
    // before any motion, runs while the arm moves, stops once it rests, and emits paso at least
    // once on the way.
    void elRelojTerminaElMovimiento()
    {
        RobotKinemar robot;
        MovimientoKinemar movimiento(robot);
        QVERIFY(!movimiento.relojActivo());
        QSignalSpy pasos(&movimiento, &MovimientoKinemar::paso);
        envia(robot, {0, 0, 0}, {"20", "-5", "3"});
        QVERIFY(movimiento.relojActivo());
        // QTRY_VERIFY spins the event loop until the arm rests or the timeout passes, which lets
        // the timer's ticks run.
        QTRY_VERIFY(!robot.enMovimiento());
        QCOMPARE(actuales(robot), (Angulos {20, -5, 3}));
        QVERIFY(!movimiento.relojActivo());
        QVERIFY(pasos.size() >= 1);
    }

    // The dimension boxes are in the order a1, a3, a2, d1. A box without a number ("x" or empty)
    // keeps the length it was given, here 1020 for a3 and 890 for a2.
    void cajasDeLasVentanas()
    {
        // Dimensions: a box without a number keeps its length.
        CinematicaKinemar::Longitudes l;
        l = AjustesKinemar::leeDimensiones({"310.5", "x", "", "700"}, l);
        QCOMPARE(l.a1, 310.5f);
        QCOMPARE(l.a3, 1020.f);
        QCOMPARE(l.a2, 890.f);
        QCOMPARE(l.d1, 700.f);
        QCOMPARE(AjustesKinemar::textosDimensiones(l), (AjustesKinemar::CajasDimensiones {"310.5", "1020", "890", "700"}));

        // Joint ranges: whole numbers of 16 bits, halves to even.
        const auto bien = AjustesKinemar::leeAlcance({"-100", "100.5", "-65", "101.5", " -40 ", "32767"});
        QVERIFY(std::holds_alternative<AjustesKinemar::Alcance>(bien));
        const auto& a = std::get<AjustesKinemar::Alcance>(bien);
        QCOMPARE(a.minimo, (RobotKinemar::Limites {-100, -65, -40}));
        QCOMPARE(a.maximo, (RobotKinemar::Limites {100, 102, 32767}));
        // Each bad set must name its joint: the text on q2, the empty box on q1, and 32768 (one
        // past the 16-bit top) on q3.
        for (const auto& [cajas, joint] : {std::pair {AjustesKinemar::CajasAlcance {"-1", "1", "a", "1", "-1", "1"}, 2},
                                           {AjustesKinemar::CajasAlcance {"", "1", "-1", "1", "-1", "1"}, 1},
                                           {AjustesKinemar::CajasAlcance {"-1", "1", "-1", "1", "-1", "32768"}, 3}}) {
            const auto mal = AjustesKinemar::leeAlcance(cajas);
            QVERIFY(std::holds_alternative<AvisoKinemar>(mal));
            QCOMPARE(std::get<AvisoKinemar>(mal),
                     (AvisoKinemar {QStringLiteral("El formato del rango de q%1 es incorrecto").arg(joint),
                                    IconoMensaje::Critico, QStringLiteral("Atención")}));
        }
        // The initial limits written as text must equal the initial box texts.
        QCOMPARE(AjustesKinemar::textosAlcance(RobotKinemar::limiteMinimoInicial, RobotKinemar::limiteMaximoInicial),
                 AjustesKinemar::alcanceInicial);
    }

    // corto gives no decimals for whole values, and a single digit for a float 0.1.
    void textoCorto_data()
    {
        QTest::addColumn<float>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addRow("whole") << 680.f << "680";
        QTest::addRow("half") << 10.5f << "10.5";
        QTest::addRow("a tenth, as single") << 0.1f << "0.1";
        QTest::addRow("negative") << -40.f << "-40";
        QTest::addRow("zero") << 0.f << "0";
    }
    void textoCorto()
    {
        QFETCH(float, valor);
        QFETCH(QString, texto);
        QCOMPARE(NumerosKinemar::corto(valor), texto);
    }

    void documentoDeAyuda()
    {
        // The help is a list of runs, each with a bold flag, and texto() is the same document as
        // plain text.
        const QList<DocumentoAyuda::Tramo> tramos = DocumentoAyuda::tramos();
        QVERIFY(tramos.first().negrita);
        QCOMPARE(tramos.first().texto, QStringLiteral("Documento sobre el protocolo de comunicación Kinemar - Vescora\n"));
        const QString texto = DocumentoAyuda::texto();
        const QStringList lineas = texto.split(u'\n');
        // Every code of the protocol is in the document, in its order.
        int desde = 0;
        for (const char* linea : {"Código: 21h n1h n2h", "Código: 22h n1h n2h", "Código: 23h n1h n2h", "Código: 01h",
                                  "Código: 02h", "Código: 03h", "Código: 04h", "Código: 05h", "Código: 06h",
                                  "Codigo: 30h", "    00h si está parado", "    01h si está en movimiento"}) {
            const int en = int(lineas.indexOf(QString::fromUtf8(linea), desde));
            QVERIFY2(en >= 0, linea);
            desde = en + 1;
        }
        QVERIFY(lineas.contains(QStringLiteral("Orden: Ver ángulo q2 (n2):")));
        // The bold runs are the title and the three headings.
        QStringList negritas;
        // Runs are trimmed before comparing, so the line ends of the headings do not count.
        for (const auto& t : tramos)
            if (t.negrita)
                negritas << t.texto.trimmed();
        QCOMPARE(negritas, (QStringList {"Documento sobre el protocolo de comunicación Kinemar - Vescora", "SALIDA:",
                                         "ENTRADA:", "Nota:"}));
        // The note states the rule for sums above 360 and the nearer side.
        QVERIFY(texto.contains(QStringLiteral("360 - s")));
        QVERIFY(texto.contains(QStringLiteral("ángulo - 360")));
    }
};

QTEST_GUILESS_MAIN(TstMovimientoKinemar)
#include "tst_movimiento_kinemar.moc"
