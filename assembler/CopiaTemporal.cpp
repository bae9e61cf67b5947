/*
 * Writes and reads the translator's temporary copy of the program. `crea` writes the document's
 * content under the fixed name through `DocumentoEnsamblador::escribe`, refusing if the name is
 * already taken. `lee` reads the lines back and hands them to `interpreta`, which keeps the three
 * header values and the program lines that come before the first separator.
 */
#include "assembler/CopiaTemporal.h"

#include "platform/ArchivoTexto.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/FicheroEnsamblador.h"

#include <QFileInfo>

const QString CopiaTemporal::nombre = QStringLiteral("sambler.$$$");

bool CopiaTemporal::crea(const DocumentoEnsamblador& documento, QString& error)
{
    const QString ruta = documento.ruta(nombre);
    const QFileInfo previa(ruta);
    // The symlink check is needed because `exists()` follows a link, so a dangling link reports
    // false and would otherwise pass as a free name.
    if (previa.exists() || previa.isSymLink()) {
        error = QStringLiteral("No se puede crear la copia temporal %1: ya hay un archivo con ese nombre, y la "
                               "traducción no lo borra. Cámbielo de nombre o muévalo a otra carpeta.")
                    .arg(ruta);
        return false;
    }
    // Created only under a free name: a file that appeared meanwhile is not replaced.
    return documento.escribe(nombre, error, EscrituraArchivo::Modo::Nuevo);
}

bool CopiaTemporal::lee(const QString& ruta, CopiaTemporal& copia, QString& error)
{
    QStringList lineas;
    return ArchivoTexto::leeLineas(ruta, lineas, error) && interpreta(lineas, copia, error);
}

bool CopiaTemporal::interpreta(const QStringList& lineas, CopiaTemporal& copia, QString& error)
{
    // When the fifth line is "Tipo Numeración", the program starts at index 7, after the base line
    // and the comment; otherwise it starts at index 5, after the comment.
    qsizetype i = lineas.size() > 4 && lineas[4] == FicheroEnsamblador::tipoNumeracion ? 7 : 5;
    const qsizetype fin = lineas.indexOf(FicheroEnsamblador::separador, i);
    // A copy shorter than the program's start, or one without the separator, is refused.
    if (lineas.size() < i || fin < 0) {
        error = QStringLiteral("La copia temporal %1 está incompleta.").arg(nombre);
        return false;
    }
    // Indexes 1 to 3 hold the header values; the heading line at index 0 is not checked.
    copia.inicio = lineas[1];
    copia.datos = lineas[2];
    copia.numDatos = lineas[3];
    copia.programa = lineas.mid(i, fin - i);
    return true;
}
