// Build step: writes the program's help page beside the programs, from its
// hand-written text and the machine's instruction table.
//   genera_ayuda <hand-written page> <help page to write>
#include "panel/ayuda/GeneradorAyuda.h"
#include "platform/ArchivoTexto.h"
#include "platform/EscrituraArchivo.h"
#include "platform/LecturaArchivo.h"
#include "platform/SenalesProceso.h"

#include <QCoreApplication>

#include <cstdio>

// SenalesProceso::prepara runs before anything else, even before the Qt application object exists.
// The application object has to be built before QCoreApplication::arguments can be called.
int main(int argc, char** argv)
{
    SenalesProceso::prepara();
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    // Exactly three arguments are expected: the program name, the hand-written page and the page
    // to write. A usage error exits with 2, while read, build and write failures exit with 1.
    if (argumentos.size() != 3) {
        std::fprintf(stderr, "uso: genera_ayuda <plantilla> <salida>\n");
        return 2;
    }
    QByteArray plantilla;
    QString error;
    // The whole template is read at once, up to ArchivoTexto::tamanoMaximo bytes; any failure
    // message is printed as given.
    if (!LecturaArchivo::leeTodo(argumentos[1], ArchivoTexto::tamanoMaximo, plantilla, error)) {
        std::fprintf(stderr, "genera_ayuda: %s\n", qPrintable(error));
        return 1;
    }
    const QString pagina = GeneradorAyuda::pagina(QString::fromUtf8(plantilla));
    // An empty page from GeneradorAyuda::pagina means the instruction marker was missing or
    // appeared more than once, so nothing is written.
    if (pagina.isEmpty()) {
        std::fprintf(stderr, "genera_ayuda: %s debe contener la marca %s una sola vez\n", qPrintable(argumentos[1]),
                     qPrintable(GeneradorAyuda::marcaInstrucciones));
        return 1;
    }
    if (!EscrituraArchivo::escribe(argumentos[2], pagina.toUtf8(), error)) {
        std::fprintf(stderr, "genera_ayuda: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
