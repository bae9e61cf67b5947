/*
 * Builds the arm's scene by replaying a chain of transforms in Trazador, which holds a current
 * model matrix and a stack like a drawing surface's. Each primitive stores the matrix in force
 * when it was added, so every later translate or rotate moves only what comes after it. The base
 * turns by q[0] about drawing Y, and joints 2 and 3 turn by q[1] and q[2] about drawing -Z. The
 * two text helpers format the joint angles and T's fourth column for the view's labels.
 */
#include "peripherals/kinemar/escena/EscenaKinemar.h"

#include "peripherals/kinemar/logica/Matriz4.h"
#include "peripherals/kinemar/logica/NumerosKinemar.h"

#include <QStringList>

#include <vector>

const QColor EscenaKinemar::colorSuelo(180, 192, 185);
const QColor EscenaKinemar::colorBrazo(109, 152, 199);
const QColor EscenaKinemar::colorRojo(255, 0, 0);
const QColor EscenaKinemar::colorMagenta(255, 0, 255);
const QColor EscenaKinemar::colorAzul(0, 0, 255);

namespace {

using Tipo = PrimitivaKinemar::Tipo;
using Pieza = PrimitivaKinemar::Pieza;

/// The drawing calls, kept as primitives: a current model matrix with its
/// stack, as the drawing surface has them.
class Trazador
{
public:
    QList<PrimitivaKinemar> primitivas;
    QMatrix4x4 m;

    // Each pop needs a push before it.
    void push() { pila.push_back(m); }
    void pop()
    {
        m = pila.back();
        pila.pop_back();
    }
    void caja(Pieza pieza, float x, float y, float z, bool alambre, const QColor& color)
    {
        // The primitive gets a copy of m, so later transforms leave it where it is.
        primitivas.append({alambre ? Tipo::CajaAlambre : Tipo::Caja, pieza, m, {x, y, z}, {}, {}, color});
    }
    void cilindro(Pieza pieza, float radio, float largo, const QColor& color)
    {
        primitivas.append({Tipo::Cilindro, pieza, m, {radio, largo, 0}, {}, {}, color});
    }
    void linea(Pieza pieza, QVector3D desde, QVector3D hasta, const QColor& color)
    {
        primitivas.append({Tipo::Linea, pieza, m, {}, desde, hasta, color});
    }
    /// The frame of a joint or of the tool at the origin: drawing X in blue,
    /// -Y in red, -Z in magenta (the robot's axes of that joint).
    void sistemaArticulacion(Pieza pieza, float u)
    {
        linea(pieza, {0, 0, 0}, {u, 0, 0}, EscenaKinemar::colorAzul);
        linea(pieza, {0, 0, 0}, {0, -u, 0}, EscenaKinemar::colorRojo);
        linea(pieza, {0, 0, 0}, {0, 0, -u}, EscenaKinemar::colorMagenta);
    }

private:
    std::vector<QMatrix4x4> pila;
};

} // namespace

QList<PrimitivaKinemar> EscenaKinemar::construye(const CinematicaKinemar::Longitudes& l,
                                                 const std::array<float, 3>& q, bool sistemas, bool alambre)
{
    // Every size is derived from d1 and a1, a2, a3. For example, d1 = 500 gives u = 100 and h =
    // 200.
    const float u = l.d1 / 5;
    const float h = l.d1 / 2.5f;
    const float a1 = l.a1, a2 = l.a2, a3 = l.a3;
    Trazador t;

    // The first push is undone by the final pop. The second one keeps the floor plate's
    // translation off the arm.
    t.push();
    t.push();
    // The floor plate, 2.7·a2 wide and 5 thick.
    t.m.translate(0, -h, 0);
    // The sizes are negative. modeloEscalado drops the sign, so the box is the same as with
    // positive sizes.
    t.caja(Pieza::Suelo, -2.7f * a2, 5, -2.7f * a2, false, colorSuelo);
    t.pop();

    // QMatrix4x4::rotate takes degrees, and everything drawn after this line turns with the base.
    t.m.rotate(q[0], 0, 1, 0);
    if (sistemas) {
        t.linea(Pieza::SistemaBase, {0, -h, 0}, {u, -h, 0}, colorRojo);
        t.linea(Pieza::SistemaBase, {0, -h, 0}, {0, -h + u, 0}, colorMagenta);
        t.linea(Pieza::SistemaBase, {0, -h, 0}, {0, -h, u}, colorAzul);
    }
    // The cylinder runs down local -Y for h, so the column reaches from the origin to the floor
    // plate.
    t.cilindro(Pieza::Columna, a1 / 4, h, colorBrazo);

    // This puts the housing's centre at x = (u + a1/4 + a1)/2 - a1/4. With width u + a1 + a1/4,
    // the box spans x from -a1/4 to u + a1 and y from 0 to h.
    t.m.translate((u + a1 / 4 + a1) / 2 - a1 / 4, h / 2, 0);
    t.push();
    t.caja(Pieza::Carcasa, u + a1 + a1 / 4, h, a1 / 2, alambre, colorBrazo);
    t.pop();
    // Joint 2: a1 out from the base axis, d1 above the floor plate.
    t.m.translate((u + a1 / 4 + a1) / 2 - u, u + h / 2, 0);

    t.push();
    // Rotating by -90 about X maps local -Y onto +Z, so the axle runs across the arm from z =
    // -a1/4 to +a1/4.
    t.m.translate(0, 0, -a1 / 4);
    t.m.rotate(-90, 1, 0, 0);
    t.cilindro(Pieza::EjeHombro, u, a1 / 2, colorBrazo);
    t.pop();

    // The push/pop around the axle kept it out of this rotation. Everything from the upper arm on
    // turns with q[1].
    t.m.rotate(q[1], 0, 0, -1);
    if (sistemas)
        t.sistemaArticulacion(Pieza::SistemaHombro, u);

    t.m.translate(0, a2 / 2, 0);
    t.push();
    // The box is a2 - 2u long and centred a2/2 along the arm, which leaves u at each end for the
    // axles.
    t.caja(Pieza::Brazo, 2 * u, a2 - 2 * u, a1 / 2, alambre, colorBrazo);
    t.pop();
    // Joint 3: a2 along the upper arm.
    t.m.translate(0, u + (a2 - 2 * u) / 2, 0);

    t.push();
    t.m.translate(0, 0, -a1 / 4);
    t.m.rotate(-90, 1, 0, 0);
    t.cilindro(Pieza::EjeCodo, u, a1 / 2, colorBrazo);
    t.pop();

    t.m.rotate(q[2], 0, 0, -1);
    if (sistemas)
        t.sistemaArticulacion(Pieza::SistemaCodo, u);

    // The forearm box starts u out from joint 3. The next translate adds (a3 - u)/2, putting the
    // tool at u + (a3 - u) = a3.
    t.m.translate(u + (a3 - u) / 2, 0, 0);
    t.caja(Pieza::Antebrazo, a3 - u, 2 * u, a1 / 2, alambre, colorBrazo);
    // The tool point: a3 from joint 3.
    t.m.translate((a3 - u) / 2, 0, 0);
    if (sistemas)
        t.sistemaArticulacion(Pieza::SistemaHerramienta, u);
    // This pops the first push, leaving the stack empty and m as the identity.
    t.pop();

    return t.primitivas;
}

QString EscenaKinemar::textoAngulos(const std::array<float, 3>& q)
{
    return QStringList {NumerosKinemar::corto(q[0]), NumerosKinemar::corto(q[1]), NumerosKinemar::corto(q[2])}
        .join(QStringLiteral(", "));
}

QString EscenaKinemar::textoCoordenadas(const Matriz4& T)
{
    // T is indexed from 1, so (1,4), (2,4) and (3,4) are the top three entries of its last column.
    return QStringList {NumerosKinemar::formato(T(1, 4), 0), NumerosKinemar::formato(T(2, 4), 0),
                        NumerosKinemar::formato(T(3, 4), 0)}
        .join(QStringLiteral(", "));
}
