#include "platform/RetencionImagen.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

/// The endings SQLite gives the logs it keeps beside a database.
constexpr const char* sufijosDiario[] = {"-wal", "-shm", "-journal"};

} // namespace

bool RetencionImagen::toma(int descriptor)
{
    return CerrojoArchivo::bloquea(descriptor, CerrojoArchivo::Modo::Exclusivo, bytes);
}

RetencionImagen::RetencionImagen(const QString& ruta, bool archivo)
{
    if (archivo && !impide(ruta, delArchivo)) {
        hallado = Obstaculo::Imagen;
        rutaImagen = ruta;
        return;
    }
    for (const char* sufijo : sufijosDiario) {
        const QLatin1String fin(sufijo);
        if (!ruta.endsWith(fin) || ruta.size() == fin.size())
            continue;
        const QString base = ruta.chopped(fin.size());
        // SQLite names a log after the file itself, not after a link to it:
        // the log of a link's name belongs to no image.
        if (!impide(base, deSuImagen)) {
            delArchivo.cierra();
            hallado = Obstaculo::Diario;
            rutaImagen = base;
        }
        return;
    }
}

bool RetencionImagen::impide(const QString& ruta, Descriptor& destino)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    // Only a regular file can be an image; nothing else is opened (a device
    // may act on being opened, a pipe would wait).
    struct stat visto {};
    if (::lstat(nativa.constData(), &visto) != 0 || !S_ISREG(visto.st_mode))
        return true;
    Descriptor fd(::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd) {
        // A shared hold: any number of saves at once, but no image opens
        // the file while one stands.
        if (CerrojoArchivo::bloquea(fd.get(), CerrojoArchivo::Modo::Compartido, bytes)) {
            destino = std::move(fd);
            return true;
        }
        return errno != EAGAIN && errno != EACCES; // no locks here: no images held either
    }
    // A file its owner may write but not read can still be asked about.
    fd = Descriptor(::open(nativa.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return !fd || !CerrojoArchivo::ocupado(fd.get(), CerrojoArchivo::Modo::Compartido, bytes);
}

QString RetencionImagen::motivo() const
{
    switch (hallado) {
    case Obstaculo::Imagen: return QStringLiteral("es una imagen de memoria en uso");
    case Obstaculo::Diario:
        return QStringLiteral("es el diario de la imagen de memoria %1, que está en uso").arg(rutaImagen);
    case Obstaculo::Ninguno: break;
    }
    return QString();
}
