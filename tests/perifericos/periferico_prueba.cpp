// A peripheral program without its window, for the end-to-end tests: the
// same link client and port model as Lampex or Keyvex, reporting on its
// standard output and driven by lines on its standard input.
//
//   periferico_prueba lampex|keyvex [edition the chooser answers]
//
// Output: "NOMBRE <caption>" once linked (or "FIN <n>" when start-up
// ends the program), "ELIGE" when the chooser comes up, "L <lamps 7..0>"
// after each write Lampex takes. Input (Keyvex): "U i" / "C i" presses the
// "1" / "0" button of column i and answers "OK".
#include "tests/enlace/CanalOrdenes.h"
#include "platform/CarpetaPrivada.h"
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "peripherals/keyvex/ModeloKeyvex.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "platform/RegistroTitulos.h"

#include <QCoreApplication>

namespace {

constexpr auto escribe = &CanalOrdenes::escribe;

class ElectorFijo : public ElectorEdicion
{
public:
    explicit ElectorFijo(QString edicion)
        : edicion(std::move(edicion))
    {
    }
    std::optional<QString> elige() override
    {
        escribe("ELIGE");
        return edicion;
    }
    QString edicion;
};

/// Lampex's port, reporting the lamps after each write.
class LampexInformante : public PuertoPeriferico
{
public:
    qint16 leePuerto() override { return modelo.leePuerto(); }
    void escribePuerto(qint16 valor) override
    {
        modelo.escribePuerto(valor);
        QByteArray bits;
        for (int i = 7; i >= 0; --i)
            bits += modelo.encendido(i) ? '1' : '0';
        escribe("L " + bits);
    }
    ModeloLampex modelo;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 64;
    const bool esLampex = args[1] == QLatin1String("lampex");
    QString error;
    const QString carpeta = CarpetaPrivada::deSesion(error);
    if (carpeta.isEmpty()) {
        escribe("ERROR " + error.toUtf8());
        return 2;
    }
    RegistroTitulos registro(carpeta);
    DialogosSimulados dialogos;
    ElectorFijo elector(args.size() > 2 ? args[2] : QStringLiteral("Vescora"));
    LampexInformante lampex;
    ModeloKeyvex keyvex;
    PuertoPeriferico& puerto = esLampex ? static_cast<PuertoPeriferico&>(lampex) : keyvex;
    ClientePeriferico cliente({esLampex ? QStringLiteral("Lampex") : QStringLiteral("Keyvex")}, registro, dialogos,
                              elector, puerto);
    const ClientePeriferico::Resultado r = cliente.enlazaPeriferico();
    if (r != ClientePeriferico::Resultado::Enlazado) {
        escribe("FIN " + QByteArray::number(int(r)));
        return 1;
    }
    escribe("NOMBRE " + cliente.caption().toUtf8() + " " + cliente.nombreEdicion().toUtf8());
    QObject::connect(&cliente, &ClientePeriferico::enlaceCerrado, [] { QCoreApplication::exit(0); });

    CanalOrdenes lector([&](const QByteArray& linea) {
        const int i = linea.mid(2).toInt();
        if (linea.startsWith("U "))
            keyvex.pulsaUno(i);
        else if (linea.startsWith("C "))
            keyvex.pulsaCero(i);
        escribe("OK");
    });
    return app.exec();
}
