#pragma once

#include "peripherals/kinemar/logica/AvisoKinemar.h"
#include "peripherals/kinemar/logica/CinematicaKinemar.h"
#include "peripherals/kinemar/logica/Matriz4.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

/// The robot arm as the program keeps it: link lengths, joint limits,
/// current and destination angles, the joint matrices and their product,
/// the motion flag, and the texts of the window's kinematics boxes and
/// labels, so that a window only binds to them.
///
/// The destination computations (direct kinematics, inverse kinematics,
/// RESET and showing the destination) leave the destination's matrices in
/// `matrizA` and `matrizT`; `muestraT` replaces them by the current ones
/// and writes the sixteen matrix labels. The motion itself (one degree per
/// tick) belongs to the window's timer: it changes the current angles with
/// `fijaAnguloActual` and ends with `paraMovimiento`.
class RobotKinemar : public QObject
{
    Q_OBJECT

public:
    /// The window's kinematics boxes: q1, q2, q3 of direct kinematics, then
    /// X, Y, Z of inverse kinematics.
    enum Caja { Text1, Text2, Text3, Text4, Text5, Text6 };
    Q_ENUM(Caja)
    static constexpr int numCajas = 6;
    static constexpr int numArticulaciones = 3;

    /// Angles of q1, q2, q3 in degrees.
    using Angulos = std::array<float, numArticulaciones>;
    /// Joint limits of q1, q2, q3 in whole degrees.
    using Limites = std::array<qint16, numArticulaciones>;

    static const Limites limiteMinimoInicial; ///< -165, -65, -40
    static const Limites limiteMaximoInicial; ///< 165, 110, 85

    static const QString textoReposo;     ///< "REPOSO"
    static const QString textoMovimiento; ///< "MOVIMIENTO..."

    explicit RobotKinemar(QObject* padre = nullptr);

    /// The link lengths; new ones take effect at the next computation.
    const CinematicaKinemar::Longitudes& longitudes() const { return dimensiones; }
    void fijaLongitudes(const CinematicaKinemar::Longitudes& nuevas);

    const Limites& limiteMinimo() const { return minimo; }
    const Limites& limiteMaximo() const { return maximo; }
    void fijaLimites(const Limites& nuevoMinimo, const Limites& nuevoMaximo);

    /// The joint angles now (`anguloActual`).
    const Angulos& anguloActual() const { return actual; }
    /// Sets one current angle (joint 0 to 2): the motion's step.
    void fijaAnguloActual(int articulacion, float grados);
    /// The destination of the motion (`anguloDestino`).
    const Angulos& anguloDestino() const { return destino; }

    /// Whether the motion timer is stepping the joints (`enMovimiento`).
    bool enMovimiento() const { return moviendo; }
    /// "MOVIMIENTO..." while moving, else "REPOSO" (`estadoRobot`).
    const QString& estadoRobot() const { return moviendo ? textoMovimiento : textoReposo; }
    /// The motion has reached its destination: the robot is at rest.
    void paraMovimiento() { fijaEnMovimiento(false); }

    /// The text of one box.
    const QString& texto(Caja caja) const { return cajas[size_t(caja)]; }
    /// The user typed in a box.
    void fijaTexto(Caja caja, const QString& texto);

    /// Destination X, Y, Z as "X, Y, Z" (`coordenadasDestino`).
    const QString& coordenadasDestino() const { return textoCoordenadas; }
    /// Destination q1, q2, q3 as "q1, q2, q3" (`angulosDestino`).
    const QString& angulosDestino() const { return textoAngulos; }
    /// The matrix label `Tij` (row and column 1 to 4).
    const QString& etiquetaT(int i, int j) const { return etiquetas[size_t(i - 1)][size_t(j - 1)]; }

    /// The joint matrix A1, A2 or A3 (`i` 1 to 3) and the total matrix
    /// of the last computation.
    const Matriz4& matrizA(int i) const;
    const Matriz4& matrizT() const { return matrices.T; }

    /// The title of the program's messages without an icon ("Kinemar", or
    /// the numbered title of a further copy).
    const QString& tituloPrograma() const { return titulo; }
    void fijaTituloPrograma(const QString& nuevo) { titulo = nuevo; }

    /// Builds the joint matrices and their product from the current angles.
    void calculaMatrices();
    /// The current matrices, shown on the sixteen labels ("0.00" for
    /// columns 1 to 3, "0.0" for column 4).
    void muestraT();
    /// Puts X, Y, Z into column 4 of `matrizT` and writes the sixteen labels
    /// again: the end of a motion shows the point of the inverse boxes.
    void muestraPosicion(double x, double y, double z);
    /// Shows the destination of boxes q1 to q3 without moving. A box that
    /// holds no number gives its format message and nothing changes.
    std::optional<AvisoKinemar> muestraDestinos();
    /// Direct kinematics: boxes q1 to q3 become the destination, the inverse
    /// boxes follow it, and the motion starts when every joint is within its
    /// limits. Returns the message for the user, if any.
    std::optional<AvisoKinemar> muevePorAngulo();
    /// Inverse kinematics: the angles that reach the point of boxes X, Y, Z
    /// go into boxes q1 to q3 and become the destination; the motion starts
    /// as in `muevePorAngulo`. Returns the message for the user, if any.
    std::optional<AvisoKinemar> cinematicaInversa();
    /// Back to the home angles 0, 0, 0 by the normal motion, with no limit
    /// check. Announces `reinicio` first, so any half-received command of
    /// the protocol is dropped.
    void RESET();

Q_SIGNALS:
    /// A box's text changed (by the robot or through `fijaTexto`).
    void textoCambiado(RobotKinemar::Caja caja, const QString& texto);
    /// `coordenadasDestino` or `angulosDestino` changed.
    void destinosCambiados();
    /// The matrix labels were written.
    void etiquetasTCambiadas();
    /// The motion flag changed; `estadoRobot` follows it.
    void estadoCambiado(bool enMovimiento);
    /// A current angle changed.
    void anguloActualCambiado();
    /// The link lengths changed.
    void longitudesCambiadas();
    /// RESET began.
    void reinicio();

private:
    std::optional<AvisoKinemar> leeCajas(Caja primera, const QString (&mensajes)[3],
                                         std::array<double, 3>& valores) const;
    void calculaDestino(const Angulos& angulos, bool siguenCajasInversa);
    std::optional<AvisoKinemar> compruebaYArranca();
    void escribeEtiquetas();
    void fijaEnMovimiento(bool valor);
    void fijaDestinos(const QString& coordenadas, const QString& angulos);

    CinematicaKinemar::Longitudes dimensiones;
    Limites minimo = limiteMinimoInicial;
    Limites maximo = limiteMaximoInicial;
    Angulos actual {};
    Angulos destino {};
    bool moviendo = false;
    CinematicaKinemar::Matrices matrices;
    std::array<QString, numCajas> cajas;
    std::array<std::array<QString, 4>, 4> etiquetas;
    QString textoCoordenadas;
    QString textoAngulos;
    QString titulo = QStringLiteral("Kinemar");
};
