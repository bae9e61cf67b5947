#include "platform/EscrituraArchivo.h"

#include "platform/ArchivoProvisional.h"
#include "platform/ErrorSistema.h"
#include "platform/RetencionImagen.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString mensaje(const char* accion, const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede %1 el archivo %2: %3")
        .arg(QLatin1String(accion), ruta, ErrorSistema::textoPara(codigo, ruta));
}

} // namespace

bool EscrituraArchivo::escribe(const QString& ruta, const QByteArray& bytes, QString& error, Modo modo)
{
    const bool sustituye = modo == Modo::Sustituye;
    const QString final = sustituye ? ArchivoProvisional::destinoFinal(ruta) : ruta;
    const QByteArray destino = QFile::encodeName(final);
    struct stat viejo {};
    const bool existe = (sustituye ? ::stat(destino.constData(), &viejo) : ::lstat(destino.constData(), &viejo)) == 0;
    if (existe && !sustituye) {
        error = mensaje("crear", ruta, EEXIST);
        return false;
    }
    if (existe && S_ISDIR(viejo.st_mode)) {
        error = mensaje("crear", ruta, EISDIR);
        return false;
    }
    // A file the user may not write is not replaced behind his back.
    if (existe && ::access(destino.constData(), W_OK) != 0) {
        error = mensaje("escribir", ruta, errno);
        return false;
    }
    // Nor is an open memory image, here or in another copy of the program,
    // nor its log: the image would go on in a file no name leads to, and its
    // work would be lost. Until the save is done no image opens either.
    const RetencionImagen imagenes(final);
    if (imagenes.obstaculo() != RetencionImagen::Obstaculo::Ninguno) {
        error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, imagenes.motivo());
        return false;
    }

    // A new file that lost its name to another save before it took the
    // target's is written again.
    for (int intento = 0;; ++intento) {
        const auto nuevo = ArchivoProvisional::crea(final);
        if (!nuevo) {
            error = mensaje("crear", ruta, errno);
            return false;
        }
        // Failing, the new file goes when `nuevo` does.
        if (!nuevo->escribe(bytes) || !nuevo->termina()) {
            error = mensaje("escribir", ruta, errno);
            return false;
        }
        if (nuevo->coloca(sustituye))
            return true;
        if (errno == ESTALE && intento < 3)
            continue;
        // A name taken meanwhile is told as when it was taken before.
        error = mensaje(errno == EEXIST ? "crear" : "escribir", ruta, errno);
        return false;
    }
}
