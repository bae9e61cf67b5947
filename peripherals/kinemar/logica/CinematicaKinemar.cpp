#include "peripherals/kinemar/logica/CinematicaKinemar.h"

#include <cmath>

namespace {

struct SenoCoseno {
    double s;
    double c;
};

SenoCoseno senoCoseno(float grados)
{
    const double theta = CinematicaKinemar::radianes(grados);
    return {std::sin(theta), std::cos(theta)};
}

double grados(double radianes)
{
    return radianes * 180.0 / CinematicaKinemar::pi;
}

Matriz4 conFilaFinal()
{
    Matriz4 m;
    m(4, 4) = 1;
    return m;
}

} // namespace

float CinematicaKinemar::radianes(float grados)
{
    return float(double(grados) / 180.0 * pi);
}

Matriz4 CinematicaKinemar::matrizA1(float q1, const Longitudes& l)
{
    const auto [s, c] = senoCoseno(q1);
    Matriz4 m = conFilaFinal();
    m(1, 1) = float(-s);
    m(1, 3) = float(-c);
    m(1, 4) = float(-l.a1 * s);
    m(2, 1) = float(c);
    m(2, 3) = float(-s);
    m(2, 4) = float(l.a1 * c);
    m(3, 2) = -1;
    m(3, 4) = l.d1;
    return m;
}

Matriz4 CinematicaKinemar::matrizA2(float q2, const Longitudes& l)
{
    const auto [s, c] = senoCoseno(q2);
    Matriz4 m = conFilaFinal();
    m(1, 1) = float(s);
    m(1, 2) = float(c);
    m(1, 4) = float(l.a2 * s);
    m(2, 1) = float(-c);
    m(2, 2) = float(s);
    m(2, 4) = float(-l.a2 * c);
    m(3, 3) = 1;
    return m;
}

Matriz4 CinematicaKinemar::matrizA3(float q3, const Longitudes& l)
{
    const auto [s, c] = senoCoseno(q3);
    Matriz4 m = conFilaFinal();
    m(1, 1) = float(-s);
    m(1, 2) = float(-c);
    m(1, 4) = float(-l.a3 * s);
    m(2, 1) = float(c);
    m(2, 2) = float(-s);
    m(2, 4) = float(l.a3 * c);
    m(3, 3) = 1;
    return m;
}

void CinematicaKinemar::multiplicaMatrices(const Matriz4& P, const Matriz4& Q, Matriz4& R)
{
    R = Matriz4();
    for (int i = 1; i <= 4; ++i)
        for (int k = 1; k <= 4; ++k)
            for (int j = 1; j <= 4; ++j)
                R(i, k) = R(i, k) + P(i, j) * Q(j, k);
}

CinematicaKinemar::Matrices CinematicaKinemar::calcula(float q1, float q2, float q3, const Longitudes& l)
{
    Matrices r {matrizA1(q1, l), matrizA2(q2, l), matrizA3(q3, l), {}};
    Matriz4 m;
    multiplicaMatrices(r.A1, r.A2, m);
    multiplicaMatrices(m, r.A3, r.T);
    return r;
}

CinematicaKinemar::Inversa CinematicaKinemar::inversa(double x, double y, double z, const Longitudes& l)
{
    const double a1 = l.a1, a2 = l.a2, a3 = l.a3, d1 = l.d1;
    Inversa r;

    // Joint 1 turns the arm's plane toward the point: the tool lies along
    // (-sin q1, cos q1). On the base axis itself any angle serves; 90 is kept.
    // 0 - x rather than -x: straight behind the base (x = 0) gives +180.
    if (y == 0)
        r.q1 = x > 0 ? -90 : 90;
    else
        r.q1 = grados(std::atan2(0.0 - x, y));

    // In the arm's plane: rho out from joint 2, h up from it. By the law of
    // cosines D is the sine of q3.
    const double rho = std::sqrt(x * x + y * y) - a1;
    const double d = (a3 * a3 + a2 * a2 - rho * rho - z * z - d1 * d1 + 2 * z * d1) / (2 * a2 * a3);
    const double cuadrado = 1 - d * d;
    if (!(cuadrado >= 0)) // beyond reach, or a degenerate arm (NaN)
        return r;
    const double phi3 = std::atan2(d, std::sqrt(cuadrado));
    r.q3 = grados(phi3);

    // Joint 2: the direction of the point from joint 2, less the direction
    // of the tool within the bent arm; both angles in their full quadrant.
    double q2 = (std::atan2(a3 * std::cos(phi3), a2 - a3 * std::sin(phi3))
                 - (pi / 2 - std::atan2(z - d1, rho)))
                * -180.0 / pi;
    if (q2 > 180)
        q2 -= 360;
    else if (q2 <= -180)
        q2 += 360;
    r.q2 = q2;
    r.alcanzable = true;
    return r;
}
