#include "platform/EscrituraArchivo.h"

#include "platform/ArchivoProvisional.h"
#include "platform/ErrorSistema.h"
#include "platform/RetencionImagen.h"

#include <QFile>

#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString mensaje(const char* accion, const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede %1 el archivo %2: %3")
        .arg(QLatin1String(accion), ruta, ErrorSistema::textoPara(codigo, ruta));
}

QString rechazo(const QString& ruta, const RetencionImagen& imagenes)
{
    return QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, imagenes.motivo());
}

/// Puts the complete new file under the target's name. A file that stood
/// there when the save looked is held by `imagenes` and is replaced. A name
/// that was free then takes the new file only while it still is: an image
/// made and opened there meanwhile (as the start-up makes the working
/// image), or the log such an image opens, is never replaced. A name taken
/// meanwhile is looked at and held again, and the save goes on or is
/// refused as it would have been from the start. False with `error` set
/// and errno kept (ESTALE: the new file lost its name to another save).
bool coloca(ArchivoProvisional& nuevo, const QString& ruta, const QString& final, bool sustituye,
            std::unique_ptr<RetencionImagen>& imagenes, QString& error)
{
    int codigo = EBUSY; // the name kept changing hands
    for (int vez = 0; vez < 50; ++vez) {
        if (vez > 0) {
            imagenes = std::make_unique<RetencionImagen>(final);
            if (imagenes->obstaculo() != RetencionImagen::Obstaculo::Ninguno) {
                error = rechazo(ruta, *imagenes);
                errno = EEXIST;
                return false;
            }
        }
        if (nuevo.coloca(sustituye && !imagenes->nombreLibre()))
            return true;
        codigo = errno;
        if (codigo != EEXIST || !sustituye)
            break;
    }
    // A name taken meanwhile, by a save that was only to create it, is told
    // as when it was taken before; the file that first took a free name,
    // locked by another program, as any file another program locks.
    if (codigo == EAGAIN)
        error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, RetencionImagen::motivoBloqueado());
    else
        error = mensaje(codigo == EEXIST ? "crear" : "escribir", ruta, codigo);
    errno = codigo;
    return false;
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
    auto imagenes = std::make_unique<RetencionImagen>(final);
    if (imagenes->obstaculo() != RetencionImagen::Obstaculo::Ninguno) {
        error = rechazo(ruta, *imagenes);
        return false;
    }

    return ArchivoProvisional::repiteSiSePierde([&] {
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
        return coloca(*nuevo, ruta, final, sustituye, imagenes, error);
    });
}
