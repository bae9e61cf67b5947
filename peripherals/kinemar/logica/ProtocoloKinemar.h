#pragma once

#include "peripherals/kinemar/logica/AvisoKinemar.h"
#include "peripherals/cliente/ClientePeriferico.h"
#include "peripherals/cliente/PuertoPeriferico.h"

#include <QObject>

class RobotKinemar;

/// The robot's port: how the bytes the machine writes become commands, and
/// what a read returns.
///
/// A set-angle command is three writes: the code (21h for q1, 22h for q2,
/// 23h for q3) and two data bytes n1, n2 whose sum gives the angle. While a
/// command collects its data every byte is data. Any other byte, with no
/// command pending, is a request that prepares the value every later read
/// returns: 01h to 06h a joint angle in two parts, 30h the motion flag.
class ProtocoloKinemar : public QObject, public PuertoPeriferico
{
    Q_OBJECT

public:
    /// A command slot that holds nothing.
    static constexpr qint16 ninguna = 9999;

    /// The codes the machine writes.
    enum Codigo : qint16 {
        situaQ1 = 0x21,    ///< set q1 from the next two bytes
        situaQ2 = 0x22,    ///< set q2
        situaQ3 = 0x23,    ///< set q3
        verQ1n1 = 0x01,    ///< q1 up to 255
        verQ1n2 = 0x02,    ///< what q1 has above 255
        verQ2n1 = 0x03,    ///< as 01h for q2
        verQ2n2 = 0x04,    ///< as 02h for q2
        verQ3n1 = 0x05,    ///< as 01h for q3
        verQ3n2 = 0x06,    ///< as 02h for q3
        verEstado = 0x30,  ///< 1 while the arm moves, else 0
    };

    /// How Kinemar links: it looks for "Vescora" only and empties the item
    /// after each write addressed to it.
    static ClientePeriferico::Opciones opcionesCliente();

    explicit ProtocoloKinemar(RobotKinemar& robot, QObject* padre = nullptr);

    /// A read: the value the last request prepared (`valorRespuesta`).
    qint16 leePuerto() override { return respuesta; }
    /// One byte written by the machine.
    void escribePuerto(qint16 valor) override;

    /// The set-angle code awaiting its data, or `ninguna`.
    qint16 ordenPendiente() const { return orden; }
    /// The data bytes received so far, or `ninguna`.
    qint16 n1() const { return dato1; }
    qint16 n2() const { return dato2; }
    /// The value reads return (`valorRespuesta`).
    qint16 valorRespuesta() const { return respuesta; }

    /// Drops any half-received command.
    void anulaOrden();

Q_SIGNALS:
    /// A command from the machine has a message for the user (a refused
    /// destination or a box without a number); the window shows it.
    void aviso(const AvisoKinemar& aviso);

private:
    void atiendePeticion(qint16 codigo);
    void ejecutaOrden(qint16 codigo, qint16 n1, qint16 n2);

    RobotKinemar& robot;
    qint16 orden = ninguna;
    qint16 dato1 = ninguna;
    qint16 dato2 = ninguna;
    qint16 respuesta = 0;
};
