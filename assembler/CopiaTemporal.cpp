#include "assembler/CopiaTemporal.h"

#include "platform/ArchivoTexto.h"
#include "assembler/FicheroEnsamblador.h"

const QString CopiaTemporal::nombre = QStringLiteral("sambler.$$$");

bool CopiaTemporal::lee(const QString& ruta, CopiaTemporal& copia, QString& error)
{
    QStringList lineas;
    return ArchivoTexto::leeLineas(ruta, lineas, error) && interpreta(lineas, copia, error);
}

bool CopiaTemporal::interpreta(const QStringList& lineas, CopiaTemporal& copia, QString& error)
{
    qsizetype i = lineas.size() > 4 && lineas[4] == FicheroEnsamblador::tipoNumeracion ? 7 : 5;
    const qsizetype fin = lineas.indexOf(FicheroEnsamblador::separador, i);
    if (lineas.size() < i || fin < 0) {
        error = QStringLiteral("La copia temporal %1 está incompleta.").arg(nombre);
        return false;
    }
    copia.inicio = lineas[1];
    copia.datos = lineas[2];
    copia.numDatos = lineas[3];
    copia.programa = lineas.mid(i, fin - i);
    return true;
}
