/*
 * Holds the robot's state: link lengths, joint limits, current and destination angles, the text of
 * each box, the T matrix labels and the destination texts. Setters emit their signal only when the
 * value changes. Commands read the angle or coordinate boxes, compute the destination through
 * CinematicaKinemar, check it against the limits and set the motion flag, which MovimientoKinemar
 * follows to step the joints. A failed read or limit check returns a message instead.
 */
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include "peripherals/kinemar/logica/NumerosKinemar.h"

#include <QStringList>

#include <cmath>

const RobotKinemar::Limites RobotKinemar::limiteMinimoInicial {-165, -65, -40};
const RobotKinemar::Limites RobotKinemar::limiteMaximoInicial {165, 110, 85};
const QString RobotKinemar::textoReposo = QStringLiteral("REPOSO");
const QString RobotKinemar::textoMovimiento = QStringLiteral("MOVIMIENTO...");

namespace {

const QString tituloAtencion = QStringLiteral("Atención");

const QString mensajesAngulo[3] = {
    QStringLiteral("El formato del ángulo q1 es incorrecto"),
    QStringLiteral("El formato del ángulo q2 es incorrecto"),
    QStringLiteral("El formato del ángulo q3 es incorrecto"),
};
const QString mensajesCoordenada[3] = {
    QStringLiteral("El formato de la coordenada X es incorrecto"),
    QStringLiteral("El formato de la coordenada Y es incorrecto"),
    QStringLiteral("El formato de la coordenada Z es incorrecto"),
};

// Three coordinates as whole numbers joined by ", ", such as "12, -3, 40".
QString enteros(double x, double y, double z)
{
    return QStringList {NumerosKinemar::formato(x, 0), NumerosKinemar::formato(y, 0), NumerosKinemar::formato(z, 0)}
        .join(QStringLiteral(", "));
}

} // namespace

RobotKinemar::RobotKinemar(QObject* padre)
    : QObject(padre)
    , textoCoordenadas(QStringLiteral("0, 0, 0"))
    , textoAngulos(QStringLiteral("0, 0, 0"))
{
    cajas.fill(QStringLiteral("0"));
    for (auto& fila : etiquetas)
        fila.fill(QStringLiteral("0"));
}

void RobotKinemar::fijaLongitudes(const CinematicaKinemar::Longitudes& nuevas)
{
    if (nuevas == dimensiones)
        return;
    dimensiones = nuevas;
    Q_EMIT longitudesCambiadas();
}

void RobotKinemar::fijaLimites(const Limites& nuevoMinimo, const Limites& nuevoMaximo)
{
    minimo = nuevoMinimo;
    maximo = nuevoMaximo;
}

void RobotKinemar::fijaAnguloActual(int articulacion, float grados)
{
    // An equal value emits nothing, so listeners redraw only on a real change.
    if (actual[size_t(articulacion)] == grados)
        return;
    actual[size_t(articulacion)] = grados;
    Q_EMIT anguloActualCambiado();
}

void RobotKinemar::fijaTexto(Caja caja, const QString& texto)
{
    QString& actualTexto = cajas[size_t(caja)];
    if (actualTexto == texto)
        return;
    actualTexto = texto;
    Q_EMIT textoCambiado(caja, texto);
}

const Matriz4& RobotKinemar::matrizA(int i) const
{
    // Any index other than 1 or 2 gives A3.
    return i == 1 ? matrices.A1 : i == 2 ? matrices.A2 : matrices.A3;
}

void RobotKinemar::calculaMatrices()
{
    // Built from the current angles, not from the destination.
    matrices = CinematicaKinemar::calcula(actual[0], actual[1], actual[2], dimensiones);
}

void RobotKinemar::muestraT()
{
    calculaMatrices();
    escribeEtiquetas();
}

void RobotKinemar::muestraPosicion(double x, double y, double z)
{
    // Only the position column is overwritten, so T is no longer A1·A2·A3 until the next muestraT.
    matrices.T(1, 4) = float(x);
    matrices.T(2, 4) = float(y);
    matrices.T(3, 4) = float(z);
    escribeEtiquetas();
}

void RobotKinemar::escribeEtiquetas()
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            etiquetas[size_t(i - 1)][size_t(j - 1)] = NumerosKinemar::formato(matrices.T(i, j), j == 4 ? 1 : 2);
    Q_EMIT etiquetasTCambiadas();
}

std::optional<AvisoKinemar> RobotKinemar::leeCajas(Caja primera, const QString (&mensajes)[3],
                                                   std::array<double, 3>& valores) const
{
    // Stops at the first box without a number and returns its message; the values read before it
    // stay in `valores`.
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = NumerosKinemar::lee(texto(Caja(primera + i)));
        if (!v)
            return AvisoKinemar {mensajes[i], IconoMensaje::Critico, tituloAtencion};
        valores[size_t(i)] = *v;
    }
    return std::nullopt;
}

void RobotKinemar::calculaDestino(const Angulos& angulos, bool siguenCajasInversa)
{
    // T here belongs to the destination angles and replaces the current pose's matrices until the
    // next muestraT.
    matrices = CinematicaKinemar::calcula(angulos[0], angulos[1], angulos[2], dimensiones);
    const Matriz4& T = matrices.T;
    // With true, the inverse boxes show the destination point rounded to whole units.
    if (siguenCajasInversa) {
        fijaTexto(Text4, NumerosKinemar::formato(T(1, 4), 0));
        fijaTexto(Text5, NumerosKinemar::formato(T(2, 4), 0));
        fijaTexto(Text6, NumerosKinemar::formato(T(3, 4), 0));
    }
    fijaDestinos(enteros(T(1, 4), T(2, 4), T(3, 4)),
                 QStringList {texto(Text1), texto(Text2), texto(Text3)}.join(QStringLiteral(", ")));
}

void RobotKinemar::fijaDestinos(const QString& coordenadas, const QString& angulos)
{
    if (coordenadas == textoCoordenadas && angulos == textoAngulos)
        return;
    textoCoordenadas = coordenadas;
    textoAngulos = angulos;
    Q_EMIT destinosCambiados();
}

std::optional<AvisoKinemar> RobotKinemar::muestraDestinos()
{
    std::array<double, 3> q {};
    if (auto aviso = leeCajas(Text1, mensajesAngulo, q))
        return aviso;
    // Only a preview: the inverse boxes and the motion flag are left as they are.
    calculaDestino({float(q[0]), float(q[1]), float(q[2])}, false);
    return std::nullopt;
}

std::optional<AvisoKinemar> RobotKinemar::muevePorAngulo()
{
    std::array<double, 3> q {};
    if (auto aviso = leeCajas(Text1, mensajesAngulo, q))
        return aviso;
    // The angles are kept as read, fractions included; MovimientoKinemar ends each joint's motion
    // with the remaining fraction.
    destino = {float(q[0]), float(q[1]), float(q[2])};
    calculaDestino(destino, true);
    return compruebaYArranca();
}

std::optional<AvisoKinemar> RobotKinemar::cinematicaInversa()
{
    std::array<double, 3> p {};
    if (auto aviso = leeCajas(Text4, mensajesCoordenada, p))
        return aviso;
    const CinematicaKinemar::Inversa r = CinematicaKinemar::inversa(p[0], p[1], p[2], dimensiones);
    // q1 is stored and shown even when the point is out of reach, so the box shows where joint 1
    // would face.
    destino[0] = float(r.q1);
    fijaTexto(Text1, NumerosKinemar::formato(r.q1, 0));
    if (!r.alcanzable)
        return AvisoKinemar {QStringLiteral("La coordenada destino especificada no es alcanzable por el robot"),
                             IconoMensaje::Ninguno, titulo};
    destino[2] = float(r.q3);
    fijaTexto(Text3, NumerosKinemar::formato(r.q3, 0));
    destino[1] = float(r.q2);
    fijaTexto(Text2, NumerosKinemar::formato(r.q2, 0));

    // The destination is the whole degrees the boxes show.
    for (int i = 0; i < 3; ++i)
        destino[size_t(i)] = float(NumerosKinemar::lee(texto(Caja(Text1 + i))).value_or(0));
    // The matrices come from the rounded degrees the boxes now show (12.6 shows as 13), not from
    // the exact solution.
    matrices = CinematicaKinemar::calcula(destino[0], destino[1], destino[2], dimensiones);
    // The coordinate text shows the point that was typed, not the point the rounded angles reach.
    fijaDestinos(enteros(p[0], p[1], p[2]),
                 QStringList {texto(Text1), texto(Text2), texto(Text3)}.join(QStringLiteral(", ")));
    return compruebaYArranca();
}

std::optional<AvisoKinemar> RobotKinemar::compruebaYArranca()
{
    for (size_t i = 0; i < destino.size(); ++i) {
        // Limits are checked on the floor: 110.5 passes a maximum of 110, while -40.5 becomes -41
        // and fails a minimum of -40.
        const float entero = std::floor(destino[i]);
        if (entero < minimo[i] || entero > maximo[i]) {
            // A refused destination also stops any motion already under way.
            fijaEnMovimiento(false);
            return AvisoKinemar {QStringLiteral("Las coordenadas destinos no son alcanzables por el robot"),
                                 IconoMensaje::Ninguno, titulo};
        }
    }
    fijaEnMovimiento(true);
    return std::nullopt;
}

void RobotKinemar::RESET()
{
    // Emitted first, so the port drops any half-received command before the boxes change.
    Q_EMIT reinicio();
    for (Caja c : {Text1, Text2, Text3})
        fijaTexto(c, QStringLiteral("0"));
    destino = {0, 0, 0};
    calculaDestino(destino, true);
    // The arm then steps back to 0, 0, 0 from wherever it stands.
    fijaEnMovimiento(true);
}

void RobotKinemar::fijaEnMovimiento(bool valor)
{
    // MovimientoKinemar starts or stops its timer on this signal, so it is sent only on a change.
    if (moviendo == valor)
        return;
    moviendo = valor;
    Q_EMIT estadoCambiado(moviendo);
}
