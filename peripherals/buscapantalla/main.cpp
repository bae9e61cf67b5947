// buscapantalla: tells the display script where the user's running Vescora
// shows its windows, so that a peripheral started from another terminal
// opens beside it.
//   buscapantalla FOLDER PROCESS PROGRAM
// FOLDER is the user's private folder, which the script has checked; PROCESS
// is the process that becomes the peripheral, noted with Vescora's run so
// that the run keeps its display until the peripheral has ended; PROGRAM is
// the peripheral's name, for the messages.
// Found: prints DISPLAY=, XAUTHORITY= and VESCORA_PANTALLA_OCULTA= lines
// (those Vescora was started with), an EDICION= line (the name it runs
// under, for the script's messages) and, once the peripheral is noted with
// the run that opened Vescora's display, an EJECUCION= line (that run's
// folder, whose lock tells the script the run still lives) and ends with 0.
// No Vescora running: ends with 3, and the script opens the peripheral
// elsewhere. Vescora running with an environment that cannot be read: says
// so and ends with 4, and the script opens the peripheral elsewhere too.
// Vescora found, but the run of its display has begun its end: says Vescora
// has just ended and ends with 5, and the script opens the peripheral
// elsewhere, without searching on. Vescora stopped, or on no display the
// peripheral can open on: says why and ends with 1.
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/PantallaVescora.h"

#include <QString>

#include <cstdio>

namespace {

constexpr int encontrada = 0;
constexpr int rechazada = 1;
constexpr int ninguna = 3;
constexpr int ilegible = 4;
constexpr int terminada = 5;

void dice(const QString& texto)
{
    std::fputs((texto + u'\n').toLocal8Bit().constData(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        dice(QStringLiteral("Usage: buscapantalla FOLDER PROCESS PROGRAM"));
        return 64;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    bool numero = false;
    const pid_t proceso = pid_t(QByteArray(argv[2]).toLong(&numero));
    const QString programa = QString::fromLocal8Bit(argv[3]);
    if (!numero || proceso <= 0) {
        dice(QStringLiteral("buscapantalla: '%1' is not a process number").arg(QString::fromLocal8Bit(argv[2])));
        return 64;
    }

    const PantallaVescora::Resultado hallado =
        PantallaVescora::busca(carpeta, ClientePeriferico::Opciones {}.ediciones);
    switch (hallado.estado) {
    case PantallaVescora::Estado::Ninguna:
        return ninguna;
    case PantallaVescora::Estado::Detenida:
        dice(QStringLiteral("%1 (process %2) is stopped (Ctrl+Z), so %3 cannot open beside it: `fg` in the terminal %1 "
                            "was started from continues it. Then start %3 again.")
                 .arg(hallado.edicion)
                 .arg(hallado.proceso)
                 .arg(programa));
        return rechazada;
    case PantallaVescora::Estado::Ocupada:
        dice(QStringLiteral("%1 takes no connection now, so %2 cannot open beside it. %1 may be stopped (Ctrl+Z): `fg` in "
                            "the terminal it was started from continues it. Then start %2 again.")
                 .arg(hallado.edicion, programa));
        return rechazada;
    case PantallaVescora::Estado::SinPantalla:
        dice(QStringLiteral("%1 (process %2) runs, but %3 cannot open beside it: %4.")
                 .arg(hallado.edicion)
                 .arg(hallado.proceso)
                 .arg(programa, hallado.motivo));
        return rechazada;
    case PantallaVescora::Estado::Ilegible:
        dice(QStringLiteral("%1 (process %2) runs, but its environment cannot be read (%3), so %4 cannot learn which "
                            "display it shows its windows on.")
                 .arg(hallado.edicion)
                 .arg(hallado.proceso)
                 .arg(hallado.motivo, programa));
        return ilegible;
    case PantallaVescora::Estado::Encontrada:
        break;
    }

    QByteArray salida = "EDICION=" + hallado.edicion.toLocal8Bit() + '\n';
    for (const auto& [nombre, valor] : hallado.entorno) {
        if (nombre == PantallaVescora::variableEjecucion) {
            QString motivo;
            switch (PantallaVescora::anotaCliente(carpeta, QString::fromLocal8Bit(valor), proceso, programa, motivo)) {
            case PantallaVescora::Anotacion::Anotado:
                salida += "EJECUCION=" + valor + '\n';
                break;
            case PantallaVescora::Anotacion::Terminada:
                dice(QStringLiteral("%1 has just ended.").arg(hallado.edicion));
                return terminada;
            case PantallaVescora::Anotacion::SinAnotar:
                dice(QStringLiteral("%1 opens on %2's display, which may close before %1 ends: %3.")
                         .arg(programa, hallado.edicion, motivo));
                break;
            }
            continue;
        }
        salida += nombre + '=' + valor + '\n';
    }
    std::fputs(salida.constData(), stdout);
    return std::fflush(stdout) == 0 ? encontrada : rechazada;
}
