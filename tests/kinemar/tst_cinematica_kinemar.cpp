// The robot arm's arithmetic: the joint matrices and their product against
// the product worked by hand, inverse kinematics back to the angles, the
// joint limits, the messages, and the boxes and labels the window shows.
#include "peripherals/kinemar/logica/CinematicaKinemar.h"
#include "peripherals/kinemar/logica/NumerosKinemar.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

using L = CinematicaKinemar::Longitudes;

/// A1·A2·A3 multiplied out by hand. With s23, c23 the sine and cosine of
/// q2 + q3, and P = a3·c23 + a2·s2 the reach of the upper arm and forearm
/// out from joint 2:
///   row 1: (-s1·c23,  s1·s23, -c1, -s1·(P + a1))
///   row 2: ( c1·c23, -c1·s23, -s1,  c1·(P + a1))
///   row 3: (-s23,    -c23,     0,   d1 + a2·c2 - a3·s23)
///   row 4: (0, 0, 0, 1)
std::array<std::array<double, 4>, 4> productoAMano(double q1, double q2, double q3, const L& l = L())
{
    // Degrees to radians.
    const double r = std::numbers::pi / 180;
    const double s1 = std::sin(q1 * r), c1 = std::cos(q1 * r);
    const double s2 = std::sin(q2 * r), c2 = std::cos(q2 * r);
    const double s23 = std::sin((q2 + q3) * r), c23 = std::cos((q2 + q3) * r);
    // At home every sine is 0 and every cosine 1, so P = a3 and column 4 becomes 0, a1 + a3, d1 +
    // a2, which the label test shows as 0, 1320 and 1570.
    const double p = l.a3 * c23 + l.a2 * s2;
    return {{
        {-s1 * c23, s1 * s23, -c1, -s1 * (p + l.a1)},
        {c1 * c23, -c1 * s23, -s1, c1 * (p + l.a1)},
        {-s23, -c23, 0, l.d1 + l.a2 * c2 - l.a3 * s23},
        {0, 0, 0, 1},
    }};
}

/// Inverse kinematics written with atan of ratios, defined where its
/// ratios are and right where both ratios have a positive denominator
/// besides y > 0 or y < 0 with x != 0.
struct FormulaAtan {
    // valida stays false where the formula is undefined or rejects the point; the angles are in
    // degrees.
    bool valida = false;
    double q1 = 0, q2 = 0, q3 = 0;
};
FormulaAtan formulaAtan(double x, double y, double z, const L& l = L())
{
    // A rounded pi, used for every degree conversion in this formula.
    const double pi = 3.1415927;
    FormulaAtan f;
    // In front of the base (y > 0), joint 1 is minus atan(x / y); for the point (-281, 1596) that
    // is about 10 degrees.
    if (y > 0)
        f.q1 = std::atan(x / y) * -180 / pi;
    else if (y < 0 && x != 0)
        f.q1 = 2 * std::atan(y / x) * 180 / pi + std::atan(x / y) * 180 / pi;
    else
        return f;
    // rho is the horizontal distance beyond the a1 offset, which equals P of the direct product
    // while P + a1 > 0.
    const double rho = std::sqrt(x * x + y * y) - l.a1;
    // The numerator is a2² + a3² − rho² − (z − d1)². Substituting rho = P and z − d1 = a2·c2 −
    // a3·s23 from the hand product reduces it to 2·a2·a3·sin q3, so d is sin q3.
    const double d = (double(l.a3) * l.a3 + double(l.a2) * l.a2 - rho * rho - z * z - double(l.d1) * l.d1
                      + 2 * z * l.d1)
        / (2.0 * l.a2 * l.a3);
    // Requires |d| < 1 strictly and rho > 0; written negated so that a NaN d is also turned away.
    if (!(1 - d * d > 0) || rho <= 0)
        return f;
    const double s = std::sqrt(1 - d * d);
    // s is |cos q3|, so atan(d / s) gives back q3 for any elbow angle strictly between -90 and 90.
    const double phi3 = std::atan(d / s);
    const double denominador = l.a2 - l.a3 * std::sin(phi3);
    // The atan form of q2 is used only with a positive denominator.
    if (denominador <= 0)
        return f;
    f.q3 = phi3 * 180 / pi;
    // q2 is π/2 minus the elevation atan((z − d1)/rho), less atan(a3·cos phi3 / denominador),
    // turned into degrees.
    f.q2 = (std::atan(l.a3 * std::cos(phi3) / denominador) - (pi / 2 - std::atan((z - l.d1) / rho))) * -180 / pi;
    f.valida = true;
    return f;
}

// Angle boxes are Text1 to Text3 and point boxes Text4 to Text6; textos returns them in that
// order, angles first.
void fijaAngulos(RobotKinemar& robot, const QString& q1, const QString& q2, const QString& q3)
{
    robot.fijaTexto(RobotKinemar::Text1, q1);
    robot.fijaTexto(RobotKinemar::Text2, q2);
    robot.fijaTexto(RobotKinemar::Text3, q3);
}

void fijaPunto(RobotKinemar& robot, const QString& x, const QString& y, const QString& z)
{
    robot.fijaTexto(RobotKinemar::Text4, x);
    robot.fijaTexto(RobotKinemar::Text5, y);
    robot.fijaTexto(RobotKinemar::Text6, z);
}

QStringList textos(const RobotKinemar& robot)
{
    QStringList t;
    for (int c = 0; c < RobotKinemar::numCajas; ++c)
        t << robot.texto(RobotKinemar::Caja(c));
    return t;
}

// fueraDeLimites refuses a destination outside the joint limits; fueraDeAlcance refuses a point
// that no elbow angle reaches.
const QString fueraDeLimites = QStringLiteral("Las coordenadas destinos no son alcanzables por el robot");
const QString fueraDeAlcance = QStringLiteral("La coordenada destino especificada no es alcanzable por el robot");

} // namespace

class TstCinematicaKinemar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directaComoElProductoAMano_data()
    {
        QTest::addColumn<float>("q1");
        QTest::addColumn<float>("q2");
        QTest::addColumn<float>("q3");
        QTest::addRow("home") << 0.f << 0.f << 0.f;
        QTest::addRow("10, 20, -15") << 10.f << 20.f << -15.f;
        QTest::addRow("joint 1 at -90") << -90.f << 0.f << 0.f;
        QTest::addRow("behind the base") << 150.f << 30.f << 20.f;
        QTest::addRow("upper limits") << 165.f << 110.f << 85.f;
        QTest::addRow("lower limits") << -165.f << -65.f << -40.f;
        QTest::addRow("fractions of a degree") << 10.5f << -0.25f << 33.75f;
    }
    void directaComoElProductoAMano()
    {
        QFETCH(float, q1);
        QFETCH(float, q2);
        QFETCH(float, q3);
        const auto esperada = productoAMano(q1, q2, q3);
        const CinematicaKinemar::Matrices m = CinematicaKinemar::calcula(q1, q2, q3, L());
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) {
                // Column 4 holds positions in the thousands, so it gets an absolute tolerance of
                // 0.01, while the unit-sized rotation entries get 1e-6.
                const double tolerancia = j == 4 ? 0.01 : 1e-6;
                QVERIFY2(std::fabs(m.T(i, j) - esperada[size_t(i - 1)][size_t(j - 1)]) < tolerancia,
                         qPrintable(QStringLiteral("T(%1,%2) = %3, by hand %4")
                                        .arg(i).arg(j).arg(double(m.T(i, j)))
                                        .arg(esperada[size_t(i - 1)][size_t(j - 1)])));
            }
        // The product starts from zeros whatever R held.
        Matriz4 r;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                r(i, j) = 7;
        Matriz4 m12;
        CinematicaKinemar::multiplicaMatrices(m.A1, m.A2, m12);
        // The comparison is exact: calcula's T must equal A1·A2 first, then times A3.
        CinematicaKinemar::multiplicaMatrices(m12, m.A3, r);
        QCOMPARE(r, m.T);
    }

    // Only column 4 is compared, because the lengths appear nowhere else in the hand product.
    void otrasLongitudes()
    {
        const L l {500, 100, 700, 800};
        const auto esperada = productoAMano(30, 40, 10, l);
        const Matriz4 t = CinematicaKinemar::calcula(30, 40, 10, l).T;
        for (int i = 1; i <= 3; ++i)
            QVERIFY(std::fabs(t(i, 4) - esperada[size_t(i - 1)][3]) < 0.01);
    }

    void etiquetasDeLaMatriz_data()
    {
        QTest::addColumn<float>("q1");
        QTest::addColumn<QStringList>("filas");
        // At home column 4 shows 0, a1 + a3 and d1 + a2; at q1 = -90 that reach moves onto x.
        // Near-zero entries print as 0.00 whatever their sign, as formato shows.
        QTest::addRow("home") << 0.f
                              << QStringList {"0.00 0.00 -1.00 0.0", "1.00 0.00 0.00 1320.0",
                                              "0.00 -1.00 0.00 1570.0", "0.00 0.00 0.00 1.0"};
        QTest::addRow("q1 at -90") << -90.f
                                   << QStringList {"1.00 0.00 0.00 1320.0", "0.00 0.00 1.00 0.0",
                                                   "0.00 -1.00 0.00 1570.0", "0.00 0.00 0.00 1.0"};
    }
    void etiquetasDeLaMatriz()
    {
        QFETCH(float, q1);
        QFETCH(QStringList, filas);
        RobotKinemar robot;
        // Before muestraT, the labels hold "0".
        QCOMPARE(robot.etiquetaT(2, 4), QStringLiteral("0"));
        QSignalSpy escritas(&robot, &RobotKinemar::etiquetasTCambiadas);
        // Only joint 0's current angle is set; muestraT then announces all labels with a single
        // signal.
        robot.fijaAnguloActual(0, q1);
        robot.muestraT();
        QCOMPARE(escritas.size(), 1);
        for (int i = 1; i <= 4; ++i) {
            QStringList fila;
            for (int j = 1; j <= 4; ++j)
                fila << robot.etiquetaT(i, j);
            QCOMPARE(fila.join(u' '), filas[i - 1]);
        }
        // The end of a motion puts the point of the inverse boxes in column 4.
        robot.muestraPosicion(-281, 1596, 1427);
        // Point values in column 4 take one decimal, and row 4 ends in 1.0.
        QCOMPARE(robot.etiquetaT(1, 4), QStringLiteral("-281.0"));
        QCOMPARE(robot.etiquetaT(3, 4), QStringLiteral("1427.0"));
        QCOMPARE(robot.etiquetaT(4, 4), QStringLiteral("1.0"));
    }

    void formato_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("texto");
        // Halves round away from zero, and a value that rounds to zero loses its minus sign.
        QTest::addRow("half away from zero") << 2.5 << 0 << "3";
        QTest::addRow("negative half") << -2.5 << 0 << "-3";
        QTest::addRow("negative shown as 0") << -0.4 << 0 << "0";
        QTest::addRow("negative shown as 0.00") << -0.004 << 2 << "0.00";
        QTest::addRow("one decimal") << 1320.0 << 1 << "1320.0";
        QTest::addRow("two decimals") << -0.98481 << 2 << "-0.98";
        QTest::addRow("negative whole") << -281.4 << 0 << "-281";
    }
    void formato()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(QString, texto);
        QCOMPARE(NumerosKinemar::formato(valor, decimales), texto);
    }

    void numeroDeUnaCaja_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("esNumero");
        QTest::addColumn<double>("valor");
        // lee accepts a sign, blanks around the number and an exponent. It rejects a decimal
        // comma, trailing letters, infinity, NaN, and values beyond the float range: 1e40 exceeds
        // about 3.4e38.
        QTest::addRow("whole") << "90" << true << 90.0;
        QTest::addRow("fraction") << "10.5" << true << 10.5;
        QTest::addRow("signs and blanks") << " -40 " << true << -40.0;
        QTest::addRow("plus") << "+5" << true << 5.0;
        QTest::addRow("exponent") << "1e2" << true << 100.0;
        QTest::addRow("empty") << "" << false << 0.0;
        QTest::addRow("blanks") << "   " << false << 0.0;
        QTest::addRow("word") << "abc" << false << 0.0;
        QTest::addRow("decimal comma") << "1,5" << false << 0.0;
        QTest::addRow("trailing letters") << "12a" << false << 0.0;
        QTest::addRow("infinity") << "inf" << false << 0.0;
        QTest::addRow("not a number") << "nan" << false << 0.0;
        QTest::addRow("beyond single precision") << "1e40" << false << 0.0;
    }
    void numeroDeUnaCaja()
    {
        QFETCH(QString, texto);
        QFETCH(bool, esNumero);
        QFETCH(double, valor);
        const std::optional<double> v = NumerosKinemar::lee(texto);
        QCOMPARE(v.has_value(), esNumero);
        if (esNumero)
            QCOMPARE(*v, valor);
    }

    // Direct kinematics of whole degrees, then inverse kinematics of the
    // point the boxes show, gives the same angles back: in the arithmetic
    // alone, and through the boxes with the motion started both times.
    void inversaDeLaDirecta_data()
    {
        QTest::addColumn<int>("q1");
        QTest::addColumn<int>("q2");
        QTest::addColumn<int>("q3");
        QTest::addRow("home") << 0 << 0 << 0;
        QTest::addRow("10, 20, -15") << 10 << 20 << -15;
        QTest::addRow("behind the base, x < 0") << 150 << 30 << 20;
        QTest::addRow("behind the base, x > 0") << -120 << -20 << -30;
        QTest::addRow("elbow at 70") << 20 << 30 << 70;
        QTest::addRow("elbow at the limit 85") << -45 << 60 << 85;
        QTest::addRow("leaning back, elbow up") << 30 << -65 << 70;
        QTest::addRow("wrist within a1 of the base axis") << 60 << 110 << 85;
        QTest::addRow("lower limit of q1 and q3") << -165 << -30 << -40;
        QTest::addRow("upper limits") << 165 << 110 << 85;
        QTest::addRow("upper arm far over, q2 past 180 before wrapping") << 0 << 160 << 85;
    }
    void inversaDeLaDirecta()
    {
        QFETCH(int, q1);
        QFETCH(int, q2);
        QFETCH(int, q3);
        // Column 4 of T is the point that the inverse must trace back to the angles.
        const Matriz4 t = CinematicaKinemar::calcula(q1, q2, q3, L()).T;
        const CinematicaKinemar::Inversa r = CinematicaKinemar::inversa(t(1, 4), t(2, 4), t(3, 4), L());
        QVERIFY(r.alcanzable);
        QVERIFY2(std::fabs(r.q1 - q1) < 1e-3 && std::fabs(r.q2 - q2) < 1e-3 && std::fabs(r.q3 - q3) < 1e-3,
                 qPrintable(QStringLiteral("%1, %2, %3").arg(r.q1).arg(r.q2).arg(r.q3)));

        RobotKinemar robot;
        // Widened to ±180 so that every case, including 165 and 110, is allowed to move.
        robot.fijaLimites({-180, -180, -180}, {180, 180, 180});
        fijaAngulos(robot, QString::number(q1), QString::number(q2), QString::number(q3));
        // nullopt means no message, and the motion starts.
        QCOMPARE(robot.muevePorAngulo(), std::nullopt);
        QVERIFY(robot.enMovimiento());
        // After the direct move, the point boxes hold the rounded point.
        const QStringList tras = textos(robot);
        robot.paraMovimiento();
        // Stopping the motion and clearing the angle boxes leaves the inverse to fill them; equal
        // boxes afterwards mean it wrote back the same whole angles and started a motion of its
        // own.
        fijaAngulos(robot, "", "", "");
        QCOMPARE(robot.cinematicaInversa(), std::nullopt);
        QCOMPARE(textos(robot), tras);
        QVERIFY(robot.enMovimiento());
        QCOMPARE(robot.anguloDestino(), (RobotKinemar::Angulos {float(q1), float(q2), float(q3)}));
        QCOMPARE(robot.angulosDestino(), QStringLiteral("%1, %2, %3").arg(q1).arg(q2).arg(q3));
        QCOMPARE(robot.coordenadasDestino(), tras.mid(3).join(QStringLiteral(", ")));
    }

    // Wherever the formula with atan of ratios holds, the answers are the
    // same to the last digits that matter.
    void inversaComoLaFormulaAtan()
    {
        // The grid has 19 × 19 × 15 points. The two counts check that enough points pass the
        // formula's conditions and that the y < 0 branch is really exercised.
        int comparados = 0, detras = 0;
        for (int x = -1800; x <= 1800; x += 200)
            for (int y = -1800; y <= 1800; y += 200)
                for (int z = -200; z <= 2600; z += 200) {
                    const FormulaAtan f = formulaAtan(x, y, z);
                    if (!f.valida)
                        continue;
                    const CinematicaKinemar::Inversa r = CinematicaKinemar::inversa(x, y, z, L());
                    QVERIFY(r.alcanzable);
                    QVERIFY2(std::fabs(r.q1 - f.q1) < 1e-9 && std::fabs(r.q2 - f.q2) < 1e-9
                                 && std::fabs(r.q3 - f.q3) < 1e-9,
                             qPrintable(QStringLiteral("(%1, %2, %3)").arg(x).arg(y).arg(z)));
                    ++comparados;
                    detras += y < 0;
                }
        QVERIFY(comparados > 500);
        QVERIFY(detras > 100);
    }

    void inversaSobreElEjeY_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QStringList>("angulos");
        // The point (1320, 0, 1570) is home turned by -90, as the label test at -90 shows, and its
        // mirror needs +90. On the base axis only q1 is checked, and it reads 90.
        QTest::addRow("x > 0") << "1320" << QStringList {"-90", "0", "0"};
        QTest::addRow("x < 0") << "-1320" << QStringList {"90", "0", "0"};
        QTest::addRow("on the base axis") << "0" << QStringList {"90"};
    }
    void inversaSobreElEjeY()
    {
        QFETCH(QString, x);
        QFETCH(QStringList, angulos);
        RobotKinemar robot;
        fijaPunto(robot, x, "0", "1570");
        robot.cinematicaInversa();
        for (int i = 0; i < angulos.size(); ++i)
            QCOMPARE(robot.texto(RobotKinemar::Caja(i)), angulos[i]);
    }

    // Straight behind the base the arm turns joint 1 by 180: within the
    // joint's range it moves; with the default range the limits refuse it.
    void inversaDetrasDeLaBase_data()
    {
        // Directly behind the base, joint 1 must turn 180, past the default 165. The angles still
        // reach the boxes when the move is refused.
        QTest::addColumn<qint16>("limite");
        QTest::addColumn<bool>("mueve");
        QTest::addRow("default range") << qint16(165) << false;
        QTest::addRow("range to 180") << qint16(180) << true;
    }
    void inversaDetrasDeLaBase()
    {
        QFETCH(qint16, limite);
        QFETCH(bool, mueve);
        RobotKinemar robot;
        robot.fijaLimites({qint16(-limite), -65, -40}, {limite, 110, 85});
        fijaPunto(robot, "0", "-1320", "1570");
        const std::optional<AvisoKinemar> aviso = robot.cinematicaInversa();
        QCOMPARE(textos(robot).mid(0, 3), (QStringList {"180", "0", "0"}));
        QCOMPARE(robot.enMovimiento(), mueve);
        QCOMPARE(aviso.has_value(), !mueve);
        if (aviso)
            QCOMPARE(aviso->texto, fueraDeLimites);
    }

    void inversaFueraDeAlcance_data()
    {
        QTest::addColumn<QStringList>("punto");
        QTest::addColumn<QString>("q1");
        // Joint 1 is still worked out from x and y: 0 in front, 90 for x < 0 on y = 0, and 180
        // directly behind.
        QTest::addRow("beyond a2 + a3") << QStringList {"0", "3000", "2000"} << "0";
        QTest::addRow("too close to joint 2") << QStringList {"-300", "0", "680"} << "90";
        QTest::addRow("far behind") << QStringList {"0", "-5000", "0"} << "180";
    }
    void inversaFueraDeAlcance()
    {
        QFETCH(QStringList, punto);
        QFETCH(QString, q1);
        RobotKinemar robot;
        robot.fijaTituloPrograma(QStringLiteral("Kinemar 1"));
        fijaAngulos(robot, "5", "6", "7");
        fijaPunto(robot, punto[0], punto[1], punto[2]);
        QSignalSpy destinos(&robot, &RobotKinemar::destinosCambiados);
        const std::optional<AvisoKinemar> aviso = robot.cinematicaInversa();
        // Out-of-reach messages carry no icon and the program's title, unlike format errors.
        QCOMPARE(aviso, (AvisoKinemar {fueraDeAlcance, IconoMensaje::Ninguno, QStringLiteral("Kinemar 1")}));
        // Only joint 1 was worked out and stays.
        QCOMPARE(textos(robot), (QStringList {q1, "6", "7"} + punto));
        QCOMPARE(robot.anguloDestino()[0], q1.toFloat());
        // q2 of the destination stays 0, and no destination change is announced.
        QCOMPARE(robot.anguloDestino()[1], 0.f);
        QVERIFY(!robot.enMovimiento());
        QCOMPARE(destinos.size(), 0);
    }

    void limites_data()
    {
        QTest::addColumn<QStringList>("angulos");
        QTest::addColumn<bool>("mueve");
        // The limit check takes the floor of each angle: 165.5 becomes 165 and passes, and -165.5
        // becomes -166 and fails. Likewise 110.9 passes and -40.1 fails.
        QTest::addRow("q1 165.5: integer part 165") << QStringList {"165.5", "0", "0"} << true;
        QTest::addRow("q1 -165.5: integer part -166") << QStringList {"-165.5", "0", "0"} << false;
        QTest::addRow("q2 at -65") << QStringList {"0", "-65", "0"} << true;
        QTest::addRow("q2 110.9") << QStringList {"0", "110.9", "0"} << true;
        QTest::addRow("q2 111") << QStringList {"0", "111", "0"} << false;
        QTest::addRow("q3 -40") << QStringList {"0", "0", "-40"} << true;
        QTest::addRow("q3 -40.1") << QStringList {"0", "0", "-40.1"} << false;
        QTest::addRow("q3 86") << QStringList {"0", "0", "86"} << false;
    }
    void limites()
    {
        QFETCH(QStringList, angulos);
        QFETCH(bool, mueve);
        RobotKinemar robot;
        robot.fijaTituloPrograma(QStringLiteral("Kinemar 2"));
        fijaAngulos(robot, angulos[0], angulos[1], angulos[2]);
        QSignalSpy estado(&robot, &RobotKinemar::estadoCambiado);
        const std::optional<AvisoKinemar> aviso = robot.muevePorAngulo();
        QCOMPARE(robot.enMovimiento(), mueve);
        QCOMPARE(robot.estadoRobot(), mueve ? QStringLiteral("MOVIMIENTO...") : QStringLiteral("REPOSO"));
        // estadoCambiado fires only when a motion starts.
        QCOMPARE(estado.size(), mueve ? 1 : 0);
        if (mueve)
            QCOMPARE(aviso, std::nullopt);
        else
            QCOMPARE(aviso, (AvisoKinemar {fueraDeLimites, IconoMensaje::Ninguno, QStringLiteral("Kinemar 2")}));
        // Refused or not, the destination is stored and shown.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(robot.anguloDestino()[size_t(i)], angulos[i].toFloat());
        QCOMPARE(robot.angulosDestino(), angulos.join(QStringLiteral(", ")));
        // Even when the move is refused, the destination point is worked out from the angles and
        // is no longer the initial 0, 0, 0.
        QVERIFY(robot.coordenadasDestino() != QStringLiteral("0, 0, 0"));
    }

    void rangoCambiado()
    {
        RobotKinemar robot;
        // These limits replace the defaults and are inclusive: 11 is refused (a message is
        // returned), while 10 moves.
        robot.fijaLimites({-10, -10, -10}, {10, 10, 10});
        fijaAngulos(robot, "11", "0", "0");
        QVERIFY(robot.muevePorAngulo());
        fijaAngulos(robot, "10", "0", "0");
        QCOMPARE(robot.muevePorAngulo(), std::nullopt);
    }

    void directaSigueLasCajasInversas()
    {
        RobotKinemar robot;
        fijaAngulos(robot, "10", "20", "-15");
        QSignalSpy cajas(&robot, &RobotKinemar::textoCambiado);
        robot.muevePorAngulo();
        // The point boxes get the direct result rounded to whole units, with one textoCambiado per
        // box.
        QCOMPARE(textos(robot).mid(3), (QStringList {"-281", "1596", "1427"}));
        QCOMPARE(cajas.size(), 3);
        QCOMPARE(robot.coordenadasDestino(), QStringLiteral("-281, 1596, 1427"));
        QCOMPARE(robot.angulosDestino(), QStringLiteral("10, 20, -15"));
        // The matrices are the destination's, the current angles unchanged.
        QCOMPARE(robot.anguloActual(), (RobotKinemar::Angulos {0, 0, 0}));
        QCOMPARE(robot.matrizT(), CinematicaKinemar::calcula(10, 20, -15, L()).T);
        QCOMPARE(robot.matrizA(2), CinematicaKinemar::matrizA2(20, L()));
        // The labels keep their old text until muestraT.
        QCOMPARE(robot.etiquetaT(1, 4), QStringLiteral("0"));
    }

    // A box without a number: its message, the first such box in order, and
    // nothing changes.
    void cajaSinNumero_data()
    {
        QTest::addColumn<bool>("inversa");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QString>("mensaje");
        const QStringList ok {"1", "2", "3"};
        // q1 and q2 are both bad here; only the first box in order is reported.
        QTest::addRow("q1 empty") << false << QStringList {"", "x", "3"} << "El formato del ángulo q1 es incorrecto";
        QTest::addRow("q2 word") << false << QStringList {"1", "dos", "x"} << "El formato del ángulo q2 es incorrecto";
        QTest::addRow("q3 comma") << false << QStringList {"1", "2", "3,5"} << "El formato del ángulo q3 es incorrecto";
        QTest::addRow("X empty") << true << QStringList {"", "x", "3"} << "El formato de la coordenada X es incorrecto";
        QTest::addRow("Y word") << true << QStringList {"1", "y", "x"} << "El formato de la coordenada Y es incorrecto";
        // A lone blank is not a number.
        QTest::addRow("Z blank") << true << QStringList {"1", "2", " "} << "El formato de la coordenada Z es incorrecto";
    }
    void cajaSinNumero()
    {
        QFETCH(bool, inversa);
        QFETCH(QStringList, cajas);
        QFETCH(QString, mensaje);
        RobotKinemar robot;
        if (inversa)
            fijaPunto(robot, cajas[0], cajas[1], cajas[2]);
        else
            fijaAngulos(robot, cajas[0], cajas[1], cajas[2]);
        const QStringList antes = textos(robot);
        QSignalSpy destinos(&robot, &RobotKinemar::destinosCambiados);
        const std::optional<AvisoKinemar> aviso = inversa ? robot.cinematicaInversa() : robot.muevePorAngulo();
        // Format errors use the critical icon and a fixed title, not the program's title.
        QCOMPARE(aviso, (AvisoKinemar {mensaje, IconoMensaje::Critico, QStringLiteral("Atención")}));
        QCOMPARE(textos(robot), antes);
        // The destination keeps its initial zeros.
        QCOMPARE(robot.anguloDestino(), (RobotKinemar::Angulos {0, 0, 0}));
        QVERIFY(!robot.enMovimiento());
        QCOMPARE(destinos.size(), 0);
    }

    void muestraDestinosSinMover()
    {
        RobotKinemar robot;
        robot.fijaAnguloActual(0, 30);
        fijaAngulos(robot, "10.5", " 20", "-15");
        // muestraDestinos works out T for the box angles without moving, and angulosDestino keeps
        // the box text as typed, blanks included.
        QCOMPARE(robot.muestraDestinos(), std::nullopt);
        QCOMPARE(robot.angulosDestino(), QStringLiteral("10.5,  20, -15"));
        QCOMPARE(robot.matrizT(), CinematicaKinemar::calcula(10.5f, 20, -15, L()).T);
        // The point boxes, the stored destination and the current angle are all left as they were.
        QCOMPARE(textos(robot).mid(3), (QStringList {"0", "0", "0"}));
        QCOMPARE(robot.anguloDestino(), (RobotKinemar::Angulos {0, 0, 0}));
        QCOMPARE(robot.anguloActual()[0], 30.f);
        QVERIFY(!robot.enMovimiento());
        // The labels then show the current matrix again.
        robot.muestraT();
        QCOMPARE(robot.matrizT(), CinematicaKinemar::calcula(30, 0, 0, L()).T);
        // A box without a number shows nothing.
        robot.fijaTexto(RobotKinemar::Text2, QString());
        QCOMPARE(robot.muestraDestinos()->texto, QStringLiteral("El formato del ángulo q2 es incorrecto"));
        // The previous destination text remains.
        QCOMPARE(robot.angulosDestino(), QStringLiteral("10.5,  20, -15"));
    }

    void nuevasLongitudes()
    {
        RobotKinemar robot;
        QSignalSpy cambios(&robot, &RobotKinemar::longitudesCambiadas);
        robot.fijaLongitudes({700, 300, 890, 1000});
        // One signal for the whole set of lengths.
        QCOMPARE(cambios.size(), 1);
        robot.RESET();
        // RESET's point is the product at zero angles, (0, a1 + a3, d1 + a2); these lengths make
        // it 1300 and 1590.
        QCOMPARE(robot.coordenadasDestino(), QStringLiteral("0, 1300, 1590"));
    }

    // RESET heads home by the normal motion, even when home is out of range
    // or the arm is already there.
    void reset_data()
    {
        QTest::addColumn<float>("q1");
        QTest::addColumn<qint16>("minimoQ1");
        QTest::addRow("from 40") << 40.f << qint16(-165);
        QTest::addRow("already home") << 0.f << qint16(-165);
        QTest::addRow("home out of range") << 40.f << qint16(10);
    }
    // RESET emits reinicio once and puts home in every box and in the destination. It starts the
    // motion even when the arm is already home or home is below q1's minimum of 10. The call
    // itself leaves the current angle alone.
    void reset()
    {
        QFETCH(float, q1);
        QFETCH(qint16, minimoQ1);
        RobotKinemar robot;
        robot.fijaLimites({minimoQ1, -65, -40}, {165, 110, 85});
        robot.fijaAnguloActual(0, q1);
        fijaAngulos(robot, "40", "20", "");
        fijaPunto(robot, "1", "2", "3");
        QSignalSpy reinicio(&robot, &RobotKinemar::reinicio);
        robot.RESET();
        QCOMPARE(reinicio.size(), 1);
        QCOMPARE(textos(robot), (QStringList {"0", "0", "0", "0", "1320", "1570"}));
        QCOMPARE(robot.coordenadasDestino(), QStringLiteral("0, 1320, 1570"));
        QCOMPARE(robot.angulosDestino(), QStringLiteral("0, 0, 0"));
        QCOMPARE(robot.anguloDestino(), (RobotKinemar::Angulos {0, 0, 0}));
        QCOMPARE(robot.anguloActual()[0], q1);
        QVERIFY(robot.enMovimiento());
        QCOMPARE(robot.estadoRobot(), QStringLiteral("MOVIMIENTO..."));
    }
};

QTEST_GUILESS_MAIN(TstCinematicaKinemar)
#include "tst_cinematica_kinemar.moc"
