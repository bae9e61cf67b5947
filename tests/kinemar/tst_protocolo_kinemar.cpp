// The robot's command protocol byte by byte, through the link client's
// frame handling: every write is a frame "Kinemar·$·XXh", every read a
// frame "Kinemar$·$" answered in the client's copy of the item.
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "platform/MarcasEnlace.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "platform/RegistroTitulos.h"
#include "peripherals/kinemar/logica/RobotKinemar.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A chooser that returns no choice, handed to the client only because its constructor needs one.
class SinElector : public ElectorEdicion
{
public:
    std::optional<QString> elige() override { return std::nullopt; }
};

// The warning the protocol emits when a destination lies outside the joint limits.
const QString fueraDeLimites = QStringLiteral("Las coordenadas destinos no son alcanzables por el robot");

} // namespace

class TstProtocoloKinemar : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    // The registry, robot, protocol and client are rebuilt by init for every test, so no test sees
    // another's state.
    std::unique_ptr<RegistroTitulos> registro;
    DialogosSimulados dialogos;
    SinElector elector;
    std::unique_ptr<RobotKinemar> robot;
    std::unique_ptr<ProtocoloKinemar> protocolo;
    std::unique_ptr<ClientePeriferico> cliente;
    // Numbers the registry folders r1, r2 and so on, one per test.
    int numero = 0;

    /// Writes the bytes, given as hex text ("21 5A 00"), one frame each;
    /// the robot empties the item after each.
    void escribe(const QString& bytes)
    {
        // Each hex byte becomes its own write frame, so "21 5A" gives two frames, ending "21h" and
        // "5Ah".
        for (const QString& b : bytes.split(u' ', Qt::SkipEmptyParts)) {
            cliente->fijaInOut(QStringLiteral("Kinemar") + MarcasEnlace::marcaEscritura() + b + u'h');
            // The robot must leave the item empty after every write.
            QCOMPARE(cliente->inOut(), QString());
        }
    }

    /// A read request; returns the reply left in the item.
    QString lee()
    {
        // A read frame carries no byte. The answer is left in the client's item as hex text.
        cliente->fijaInOut(QStringLiteral("Kinemar") + MarcasEnlace::marcaLectura());
        return cliente->inOut();
    }

    // ninguna in the pending code and in both data slots means no command is half received.
    void sinOrdenPendiente()
    {
        QCOMPARE(protocolo->ordenPendiente(), ProtocoloKinemar::ninguna);
        QCOMPARE(protocolo->n1(), ProtocoloKinemar::ninguna);
        QCOMPARE(protocolo->n2(), ProtocoloKinemar::ninguna);
    }

private Q_SLOTS:
    // A fresh folder per test keeps titles claimed in one test from reaching the next.
    void init()
    {
        dialogos.limpia();
        const QString carpeta = QDir(raiz.path()).filePath(QStringLiteral("r%1").arg(++numero));
        QVERIFY(QDir().mkpath(carpeta));
        registro = std::make_unique<RegistroTitulos>(carpeta);
        robot = std::make_unique<RobotKinemar>();
        protocolo = std::make_unique<ProtocoloKinemar>(*robot);
        cliente = std::make_unique<ClientePeriferico>(ProtocoloKinemar::opcionesCliente(), *registro, dialogos,
                                                      elector, *protocolo);
        QCOMPARE(cliente->caption(), QStringLiteral("Kinemar"));
    }
    // The client refers to the protocol and the protocol to the robot, so they are destroyed in
    // that order.
    void cleanup()
    {
        cliente.reset();
        protocolo.reset();
        robot.reset();
    }

    // A row writes the code, then n1, then n2. The joint's box gets n1 + n2, folded past 360 and
    // placed on the side nearer the current angle. For example, "23 FF 91" sums 255 + 145 = 400,
    // shown as 360 - 400 = -40. "21 FF 41" sums 320, which is -40 from 0 but stays 320 from 150,
    // where the limits then refuse it.
    void situaAngulo_data()
    {
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<float>("actual"); // the current angle of the joint set
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("mueve");
        QTest::addRow("q1 to 90") << "21 5A 00" << 0.f << 0 << "90" << true;
        QTest::addRow("q2 to 20 in two parts") << "22 0A 0A" << 0.f << 1 << "20" << true;
        QTest::addRow("sum 400 is -40") << "23 FF 91" << 0.f << 2 << "-40" << true;
        QTest::addRow("320 from 0 is -40") << "21 FF 41" << 0.f << 0 << "-40" << true;
        QTest::addRow("320 from 150 stays, refused") << "21 FF 41" << 150.f << 0 << "320" << false;
        QTest::addRow("360 from 0 is 0") << "22 B4 B4" << 0.f << 1 << "0" << true;
        QTest::addRow("sum 510 is -150, refused") << "23 FF FF" << 0.f << 2 << "-150" << false;
        // Data bytes are never read as codes: 0x21 + 0x01 = 34, and 0x30 + 0x00 = 48.
        QTest::addRow("data bytes that look like codes") << "21 21 01" << 0.f << 0 << "34" << true;
        QTest::addRow("request code as data") << "21 30 00" << 0.f << 0 << "48" << true;
        QTest::addRow("lower case frame") << "21 5a 00" << 0.f << 0 << "90" << true;
    }
    void situaAngulo()
    {
        QFETCH(QString, bytes);
        QFETCH(float, actual);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(bool, mueve);
        robot->fijaAnguloActual(caja, actual);
        QSignalSpy avisos(protocolo.get(), &ProtocoloKinemar::aviso);
        const QStringList partes = bytes.split(u' ');
        escribe(partes[0]);
        // After the code byte only the pending code is set. After n1 nothing moves, since the
        // destination needs n2 too.
        QCOMPARE(protocolo->ordenPendiente(), qint16(partes[0].toInt(nullptr, 16)));
        escribe(partes[1]);
        QCOMPARE(protocolo->n1(), qint16(partes[1].toInt(nullptr, 16)));
        QVERIFY(!robot->enMovimiento());
        escribe(partes[2]);
        sinOrdenPendiente();

        // Even a refused destination is written into the box and into anguloDestino; only the
        // motion is held back.
        QCOMPARE(robot->texto(RobotKinemar::Caja(caja)), texto);
        QCOMPARE(robot->anguloDestino()[size_t(caja)], texto.toFloat());
        QCOMPARE(robot->enMovimiento(), mueve);
        if (mueve) {
            QCOMPARE(avisos.size(), 0);
        } else {
            // A refusal emits exactly one aviso, with no icon and the window caption as title.
            QCOMPARE(avisos.size(), 1);
            const auto aviso = avisos.first().first().value<AvisoKinemar>();
            QCOMPARE(aviso, (AvisoKinemar {fueraDeLimites, IconoMensaje::Ninguno, QStringLiteral("Kinemar")}));
        }
        // The other joints keep what their boxes hold.
        for (int c = 0; c < 3; ++c)
            if (c != caja)
                QCOMPARE(robot->texto(RobotKinemar::Caja(c)), QStringLiteral("0"));
    }

    // Odd codes (01h, 03h, 05h) give q1, q2 and q3 up to 255, and even codes (02h, 04h, 06h) the
    // part above 255. So q2 = 300 answers FF and 2D (255 + 45), and 256 answers 1 to 02h. A
    // negative q3 of -40 answers FFD8, its 16-bit two's complement, with 0 from 06h. Angles are
    // first rounded half to even: 10.5 gives A and 11.5 gives C.
    void peticiones_data()
    {
        QTest::addColumn<QList<float>>("angulos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("respuesta");
        const QList<float> q {90, 300, -40};
        QTest::addRow("01h q1 90") << q << "01" << "5A";
        QTest::addRow("02h q1 90") << q << "02" << "0";
        QTest::addRow("03h q2 300 is capped") << q << "03" << "FF";
        QTest::addRow("04h q2 300 above 255") << q << "04" << "2D";
        QTest::addRow("05h q3 -40 unchanged") << q << "05" << "FFD8";
        QTest::addRow("06h q3 -40") << q << "06" << "0";
        QTest::addRow("01h q1 255") << QList<float> {255, 0, 0} << "01" << "FF";
        QTest::addRow("02h q1 256") << QList<float> {256, 0, 0} << "02" << "1";
        QTest::addRow("rounded half to even, down") << QList<float> {10.5, 0, 0} << "01" << "A";
        QTest::addRow("rounded half to even, up") << QList<float> {11.5, 0, 0} << "01" << "C";
        QTest::addRow("30h at rest") << q << "30" << "0";
    }
    void peticiones()
    {
        QFETCH(QList<float>, angulos);
        QFETCH(QString, codigo);
        QFETCH(QString, respuesta);
        for (int i = 0; i < 3; ++i)
            robot->fijaAnguloActual(i, angulos[i]);
        escribe(codigo);
        sinOrdenPendiente();
        QCOMPARE(lee(), respuesta);
        // The answer is kept, so a second read returns it again.
        QCOMPARE(lee(), respuesta); // kept until the next request
    }

    // 07h is no request, and the bytes after it start no command. All of them leave the 01h answer
    // standing.
    void otroByteNoCambiaLaRespuesta()
    {
        robot->fijaAnguloActual(0, 90);
        escribe(QStringLiteral("01"));
        escribe(QStringLiteral("07 00 FF 20 24"));
        sinOrdenPendiente();
        QCOMPARE(lee(), QStringLiteral("5A"));
        QVERIFY(!robot->enMovimiento());
    }

    // Before any request a read gives "0". The 30h answer is fixed when it is asked: stopping the
    // robot leaves the 1 in place until a new 30h gives 0.
    void estadoMientrasSeMueve()
    {
        QCOMPARE(lee(), QStringLiteral("0"));
        escribe(QStringLiteral("21 5A 00 30"));
        QCOMPARE(lee(), QStringLiteral("1"));
        robot->paraMovimiento();
        QCOMPARE(lee(), QStringLiteral("1"));
        escribe(QStringLiteral("30"));
        QCOMPARE(lee(), QStringLiteral("0"));
    }

    // A read between command bytes returns the last request's answer and leaves the half-received
    // command alone. n1 stays 0x10, and 00h then completes it to 16.
    void lecturaEntreLosBytesDeUnaOrden()
    {
        robot->fijaAnguloActual(0, 90);
        escribe(QStringLiteral("01 21 10"));
        QCOMPARE(lee(), QStringLiteral("5A"));
        QCOMPARE(protocolo->n1(), qint16(0x10));
        QCOMPARE(lee(), QStringLiteral("5A"));
        escribe(QStringLiteral("00"));
        QCOMPARE(robot->texto(RobotKinemar::Text1), QStringLiteral("16"));
        QVERIFY(robot->enMovimiento());
        QCOMPARE(lee(), QStringLiteral("5A"));
    }

    // RESET drops a half-received command, so the byte that follows is read as a new code.
    void resetAnulaLaOrdenAMedias()
    {
        robot->fijaAnguloActual(0, 90);
        escribe(QStringLiteral("21 10"));
        robot->RESET();
        sinOrdenPendiente();
        // The next byte is a request again, not the missing data byte.
        escribe(QStringLiteral("01"));
        QCOMPARE(lee(), QStringLiteral("5A"));
        QCOMPARE(robot->texto(RobotKinemar::Text1), QStringLiteral("0"));
    }

    // A command checks all three angle boxes, not only its own. With Text2 empty, the q2 format
    // warning comes up, Text1 still takes 90, and nothing moves.
    void cajaSinNumero()
    {
        robot->fijaTexto(RobotKinemar::Text2, QString());
        QSignalSpy avisos(protocolo.get(), &ProtocoloKinemar::aviso);
        escribe(QStringLiteral("21 5A 00"));
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(avisos.first().first().value<AvisoKinemar>(),
                 (AvisoKinemar {QStringLiteral("El formato del ángulo q2 es incorrecto"), IconoMensaje::Critico,
                                QStringLiteral("Atención")}));
        QCOMPARE(robot->texto(RobotKinemar::Text1), QStringLiteral("90"));
        QVERIFY(!robot->enMovimiento());
        sinOrdenPendiente();
    }

    // While the robot's message is up the machine goes on writing: a
    // command that arrives then is taken whole.
    void bytesDuranteUnMensaje()
    {
        // Keeps the nested write to one time. The aviso for 23 FF FF (sum 510, shown as -150 and
        // refused) runs a whole 22 14 00 inside the slot, and both commands end up in their boxes:
        // -150 and 0x14 = 20.
        bool dentro = false;
        connect(protocolo.get(), &ProtocoloKinemar::aviso, this, [&] {
            if (dentro)
                return;
            dentro = true;
            escribe(QStringLiteral("22 14 00"));
        });
        escribe(QStringLiteral("23 FF FF"));
        QVERIFY(dentro);
        QCOMPARE(robot->texto(RobotKinemar::Text3), QStringLiteral("-150"));
        QCOMPARE(robot->texto(RobotKinemar::Text2), QStringLiteral("20"));
        sinOrdenPendiente();
    }

    // Kinemar looks for "Vescora" only.
    void soloBuscaVescora()
    {
        // A title that only begins with the sought name does not count. Linking still fails with
        // SinPrograma and shows one message.
        const auto orvane = registro->reclama(QStringLiteral("Vescora Orvane"));
        QVERIFY(orvane);
        QCOMPARE(cliente->enlazaPeriferico(), ClientePeriferico::Resultado::SinPrograma);
        QCOMPARE(dialogos.textos(),
                 QStringList {QStringLiteral("Vescora no se encuentra activo en estos momentos.\r\n"
                                             "Cárguelo antes de cargar cualquier periferico")});
    }
};

QTEST_GUILESS_MAIN(TstProtocoloKinemar)
#include "tst_protocolo_kinemar.moc"
