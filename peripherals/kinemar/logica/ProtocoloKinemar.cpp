#include "peripherals/kinemar/logica/ProtocoloKinemar.h"

#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <cmath>

namespace {

bool esSituar(qint16 v)
{
    return v == ProtocoloKinemar::situaQ1 || v == ProtocoloKinemar::situaQ2 || v == ProtocoloKinemar::situaQ3;
}

} // namespace

ClientePeriferico::Opciones ProtocoloKinemar::opcionesCliente()
{
    ClientePeriferico::Opciones o;
    o.tituloAplicacion = QStringLiteral("Kinemar");
    o.ediciones = {QStringLiteral("Vescora")};
    o.vaciaTrasEscritura = true;
    return o;
}

ProtocoloKinemar::ProtocoloKinemar(RobotKinemar& robot, QObject* padre)
    : QObject(padre)
    , robot(robot)
{
    connect(&robot, &RobotKinemar::reinicio, this, &ProtocoloKinemar::anulaOrden);
}

void ProtocoloKinemar::anulaOrden()
{
    orden = dato1 = dato2 = ninguna;
}

void ProtocoloKinemar::escribePuerto(qint16 valor)
{
    if (orden == ninguna) {
        if (esSituar(valor)) {
            orden = valor;
        } else {
            atiendePeticion(valor);
            anulaOrden();
        }
    } else if (dato1 == ninguna) {
        dato1 = valor;
    } else if (dato2 == ninguna) {
        // The slots are free before the command runs: its message may hold
        // a modal loop during which the machine goes on writing.
        const qint16 codigo = orden, n1 = dato1;
        anulaOrden();
        ejecutaOrden(codigo, n1, valor);
    }
}

void ProtocoloKinemar::atiendePeticion(qint16 codigo)
{
    // The current angle of a joint, rounded to a whole degree (half to even).
    const auto angulo = [this](int articulacion) {
        return qint16(int(std::nearbyint(robot.anguloActual()[size_t(articulacion)])));
    };
    switch (codigo) {
    case verQ1n1:
    case verQ2n1:
    case verQ3n1: {
        const qint16 q = angulo((codigo - verQ1n1) / 2);
        respuesta = q <= 255 ? q : qint16(255);
        break;
    }
    case verQ1n2:
    case verQ2n2:
    case verQ3n2: {
        const qint16 q = angulo((codigo - verQ1n2) / 2);
        respuesta = q > 255 ? qint16(q - 255) : qint16(0);
        break;
    }
    case verEstado:
        respuesta = robot.enMovimiento() ? 1 : 0;
        break;
    default:
        break; // no request: nothing changes
    }
}

void ProtocoloKinemar::ejecutaOrden(qint16 codigo, qint16 n1, qint16 n2)
{
    // A sum above 360 stands for the negative angle 360 - sum.
    int suma = n1 + n2;
    if (suma > 360)
        suma = 360 - suma;
    // The destination is taken on the side nearer to the current angle.
    const int articulacion = codigo - situaQ1;
    if (suma - robot.anguloActual()[size_t(articulacion)] > 180)
        suma -= 360;
    robot.fijaTexto(RobotKinemar::Caja(RobotKinemar::Text1 + articulacion), QString::number(suma));
    if (const std::optional<AvisoKinemar> mensaje = robot.muevePorAngulo())
        Q_EMIT aviso(*mensaje);
}
