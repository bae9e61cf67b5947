#include "platform/RetencionImagen.h"

#include "platform/ErrorSistema.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The endings SQLite gives the logs it keeps beside a database. They are
/// matched in any letter case: on FAT "x.mdb-WAL" is the log "x.mdb-wal",
/// and the rule is kept the same on every filesystem. That holds for the
/// kernel's FAT driver (vfat, which desktops mount sticks with), where every
/// spelling of a name is one file.
///
/// Known and kept, FUSE's FAT driver (fusefat): many writers at once, and
/// other spellings of one name. That driver gives each spelling of a name a
/// file identity of its own, so a save onto another spelling of an open
/// image's name ("IMG.MDB" for "img.mdb") finds it neither held nor an
/// image's, and is not refused; opening one spelling while another is open
/// damages the stick's file table. It is that driver's fault.
constexpr const char* sufijosDiario[] = {"-wal", "-shm", "-journal"};

/// Whether an open file begins as every SQLite database does.
bool esImagen(int descriptor)
{
    static constexpr char cabecera[] = "SQLite format 3"; // with its final NUL
    char leida[sizeof cabecera];
    ssize_t n;
    while ((n = ::pread(descriptor, leida, sizeof leida, 0)) < 0 && errno == EINTR) {
    }
    return n == ssize_t(sizeof leida) && std::memcmp(leida, cabecera, sizeof leida) == 0;
}

} // namespace

bool RetencionImagen::toma(int descriptor)
{
    return CerrojoArchivo::bloquea(descriptor, CerrojoArchivo::Modo::Exclusivo, bytes);
}

RetencionImagen::Tenedor RetencionImagen::tenedor(int descriptor)
{
    std::optional<CerrojoArchivo::Ajeno> ajeno;
    if (!CerrojoArchivo::consulta(descriptor, CerrojoArchivo::Modo::Exclusivo, bytes, ajeno))
        return Tenedor::Imagen;
    if (!ajeno)
        return Tenedor::Nadie;
    // Only a hold takes its bytes, and no others, exclusively in one
    // open-file lock: an SQLite program's locks are a process's record locks
    // over a part (its writer's reserved byte, its readers' shared bytes) or,
    // in its exclusive state, over the pending, reserved and shared bytes,
    // which the kernel reports as one lock over exactly a hold's bytes; a
    // save at work over the file holds it shared, and another program may
    // lock the whole file.
    const bool comoImagen = ajeno->modo == CerrojoArchivo::Modo::Exclusivo && ajeno->deArchivoAbierto
                            && ajeno->tramo.inicio == bytes.inicio && ajeno->tramo.largo == bytes.largo;
    return comoImagen ? Tenedor::Imagen : Tenedor::Otro;
}

pid_t RetencionImagen::proceso(const QString& ruta)
{
    return CerrojoArchivo::titular(ruta, CerrojoArchivo::Modo::Exclusivo, bytes);
}

RetencionImagen::RetencionImagen(const QString& ruta, Alcance alcance)
{
    struct stat visto {};
    libre = ::lstat(QFile::encodeName(ruta).constData(), &visto) != 0 && errno == ENOENT;
    if (alcance == Alcance::ArchivoYDiario) {
        switch (retiene(ruta, delArchivo)) {
        case Vista::Retenido: break;
        case Vista::EnUso: hallado = Obstaculo::Imagen; break;
        case Vista::Bloqueado: hallado = Obstaculo::Bloqueado; break;
        case Vista::Fallo: hallado = Obstaculo::Fallo; break;
        }
        if (hallado != Obstaculo::Ninguno) {
            rutaImagen = ruta;
            return;
        }
    }
    for (const char* sufijo : sufijosDiario) {
        const QLatin1String fin(sufijo);
        if (!ruta.endsWith(fin, Qt::CaseInsensitive) || ruta.size() == fin.size())
            continue;
        const QString base = ruta.chopped(fin.size());
        // SQLite names a log after the file itself, not after a link to it:
        // the log of a link's name belongs to no image.
        switch (retiene(base, deSuImagen)) {
        case Vista::Retenido: return;
        case Vista::EnUso: hallado = Obstaculo::Diario; break;
        case Vista::Bloqueado: hallado = Obstaculo::Bloqueado; break;
        case Vista::Fallo: hallado = Obstaculo::Fallo; break;
        }
        delArchivo.cierra();
        enSuImagen = true;
        rutaImagen = base;
        return;
    }
}

RetencionImagen::Vista RetencionImagen::retiene(const QString& ruta, Descriptor& destino)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    // Only a regular file can be an image; nothing else is opened (a device
    // may act on being opened, a pipe would wait).
    struct stat visto {};
    if (::lstat(nativa.constData(), &visto) != 0 || !S_ISREG(visto.st_mode))
        return Vista::Retenido;
    // Held by another: an image, or, when the file is none, some other
    // program's lock (a file being made, another SQLite program's).
    auto ocupadoPor = [](int fd) { return fd >= 0 && esImagen(fd) ? Vista::EnUso : Vista::Bloqueado; };
    // Refused: where the filesystem grants no locks no image is held either;
    // any other refusal leaves it unknown, and the save must not go on.
    auto rehusado = [this](int error) {
        if (CerrojoArchivo::sistemaSinCerrojos(error))
            return Vista::Retenido;
        codigo = error;
        return Vista::Fallo;
    };
    Descriptor fd(::open(nativa.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd) {
        // A shared hold: any number of saves at once, but no image opens
        // the file while one stands.
        if (CerrojoArchivo::bloquea(fd.get(), CerrojoArchivo::Modo::Compartido, bytes)) {
            destino = std::move(fd);
            return Vista::Retenido;
        }
        if (errno == EAGAIN || errno == EACCES)
            return ocupadoPor(fd.get());
        return rehusado(errno);
    }
    // A file its owner may write but not read can still be asked about,
    // though not held, nor read to tell an image.
    fd = Descriptor(::open(nativa.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return Vista::Retenido;
    bool ocupado = false;
    if (!CerrojoArchivo::consulta(fd.get(), CerrojoArchivo::Modo::Compartido, bytes, ocupado))
        return rehusado(errno);
    return ocupado ? ocupadoPor(-1) : Vista::Retenido;
}

QString RetencionImagen::motivo() const
{
    switch (hallado) {
    case Obstaculo::Imagen: return QStringLiteral("es una imagen de memoria en uso");
    case Obstaculo::Diario:
        return QStringLiteral("es el diario de la imagen de memoria %1, que está en uso").arg(rutaImagen);
    case Obstaculo::Bloqueado:
        return enSuImagen ? QStringLiteral("otro programa tiene bloqueado el archivo %1").arg(rutaImagen)
                          : motivoBloqueado();
    case Obstaculo::Fallo: return ErrorSistema::texto(codigo);
    case Obstaculo::Ninguno: break;
    }
    return QString();
}

QString RetencionImagen::motivoBloqueado()
{
    return QStringLiteral("otro programa lo tiene bloqueado");
}
