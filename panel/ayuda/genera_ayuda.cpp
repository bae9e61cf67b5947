// Build step: writes the program's help page beside the programs, from its
// hand-written text and the machine's instruction table.
//   genera_ayuda <hand-written page> <help page to write>
#include "panel/ayuda/GeneradorAyuda.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 3) {
        std::fprintf(stderr, "uso: genera_ayuda <plantilla> <salida>\n");
        return 2;
    }
    QFile plantilla(argumentos[1]);
    if (!plantilla.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "genera_ayuda: no se puede leer %s\n", qPrintable(argumentos[1]));
        return 1;
    }
    const QString pagina = GeneradorAyuda::pagina(QString::fromUtf8(plantilla.readAll()));
    if (pagina.isEmpty()) {
        std::fprintf(stderr, "genera_ayuda: %s debe contener la marca %s una sola vez\n", qPrintable(argumentos[1]),
                     qPrintable(GeneradorAyuda::marcaInstrucciones));
        return 1;
    }
    QSaveFile salida(argumentos[2]);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(pagina.toUtf8()) < 0 || !salida.commit()) {
        std::fprintf(stderr, "genera_ayuda: no se puede escribir %s\n", qPrintable(argumentos[2]));
        return 1;
    }
    return 0;
}
