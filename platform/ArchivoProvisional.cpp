#include "platform/ArchivoProvisional.h"

#include "platform/CerrojoArchivo.h"
#include "platform/NodoArchivo.h"
#include "platform/RetencionImagen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

/// The attribute that names the file a new file was made for.
constexpr const char* claveMarca = "user.vescora.destino";
/// How many fixed names a target's new files may bear at once: one per save
/// of the same file running at the same moment.
constexpr int huecos = 4;
/// The byte a save in progress keeps locked.
constexpr CerrojoArchivo::Tramo primerByte{0, 1};

quint32 fnv(const QByteArray& bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

/// The fixed name `indice` of the new files for a target: ".vsc", 8 hex
/// digits of the target's name, "-" and the index.
QByteArray nombreHueco(const QByteArray& destino, int indice)
{
    return ".vsc" + QByteArray::number(fnv(destino), 16).rightJustified(8, '0') + '-'
           + QByteArray::number(indice);
}

/// A name of its own for a new file when every fixed name of its target is
/// taken by something a save may not remove (another user's file, a folder,
/// a pipe, a link) or by saves at work: ".vsc", the 8 digits of the target's
/// name, "-u" and 8 random hex digits. No later save looks for it, so it is
/// only used when there is no other way.
QByteArray nombreUnico(const QByteArray& destino)
{
    return ".vsc" + QByteArray::number(fnv(destino), 16).rightJustified(8, '0') + "-u"
           + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

/// Errors by which a filesystem says it lacks a feature, rather than that
/// this use of it failed.
bool noAdmite(int codigo)
{
    return codigo == ENOTSUP || codigo == EOPNOTSUPP || codigo == ENOSYS;
}

/// Locks a new file while its save runs. Where the filesystem grants no
/// locks the save goes on without one: true then too.
bool bloqueaNuevo(int fd, bool espera)
{
    const bool bien = espera ? CerrojoArchivo::esperaYBloquea(fd, CerrojoArchivo::Modo::Exclusivo, primerByte)
                             : CerrojoArchivo::bloquea(fd, CerrojoArchivo::Modo::Exclusivo, primerByte);
    return bien || CerrojoArchivo::sistemaSinCerrojos(errno);
}

/// Whether the filesystem of an open file keeps owners. FAT and exFAT keep
/// none: every file shows the owner the filesystem was mounted for, whoever
/// made it.
bool guardaDuenos(int fd)
{
    constexpr long fat = 0x4d44;           // the kernel's msdos and vfat
    constexpr long exfat = 0x2011BAB0;     // the kernel's exFAT
    constexpr long fuse = 0x65735546;      // any filesystem through FUSE
    struct statfs sistema {};
    if (::fstatfs(fd, &sistema) != 0)
        return true;
    if (sistema.f_type == fat || sistema.f_type == exfat)
        return false;
    if (sistema.f_type != fuse)
        return true;
    // Through FUSE the mount table tells which filesystem it is.
    struct stat visto {};
    QFile montajes(QStringLiteral("/proc/self/mountinfo"));
    if (::fstat(fd, &visto) != 0 || !montajes.open(QIODevice::ReadOnly))
        return true;
    const QByteArray dispositivo =
        QByteArray::number(major(visto.st_dev)) + ':' + QByteArray::number(minor(visto.st_dev));
    for (const QByteArray& linea : montajes.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.split(' ');
        const qsizetype separador = campos.indexOf("-");
        if (campos.size() < 3 || campos.at(2) != dispositivo || separador < 0 || separador + 1 >= campos.size())
            continue;
        const QByteArray tipo = campos.at(separador + 1);
        return tipo != "fuse.fusefat" && tipo != "fuse.exfat" && tipo != "fuseblk.exfat";
    }
    return true;
}

/// What an open file says of the save that made it.
enum class Marca {
    Suya,     ///< marked for the target, by a save of this user
    SinMarca, ///< a filesystem without marks: the name it was found under
              ///< is what there is to go by, and its owner, this user,
              ///< where the filesystem keeps owners
    Ajena,    ///< marked for another file, made by another user, or unmarked
};

/// What an open file of `visto` says: a file without a mark and without a
/// byte is one whose save was killed before it marked it.
Marca marcaDe(int fd, const struct stat& visto, const QByteArray& destino)
{
    char marca[512];
    const ssize_t n = ::fgetxattr(fd, claveMarca, marca, sizeof marca);
    if (n < 0 && noAdmite(errno))
        return visto.st_uid == ::geteuid() || !guardaDuenos(fd) ? Marca::SinMarca : Marca::Ajena;
    const bool suya = n >= 0 ? QByteArray(marca, int(n)) == destino : errno == ENODATA && visto.st_size == 0;
    return suya && visto.st_uid == ::geteuid() ? Marca::Suya : Marca::Ajena;
}

/// What stands under one of a target's fixed names.
enum class Hueco {
    Libre,   ///< nothing (any longer): the name may be taken
    EnCurso, ///< the new file of a save still running
    Ajeno,   ///< something not made by a save of this target: left alone
};

/// Looks at the fixed name `nombre` and clears it when what stands there is
/// what a killed save of `destino` left: a regular file, held by nobody, of
/// this user (where the filesystem keeps owners) and marked for `destino`
/// (where it keeps marks). The lock is held while it goes, so no save can
/// take the file meanwhile. Where the filesystem grants no locks, a save at
/// work cannot be told from a killed one, and nothing is cleared.
Hueco despeja(int carpeta, const QByteArray& nombre, const QByteArray& destino)
{
    for (int intento = 0; intento < 10; ++intento) {
        const Descriptor fd(::openat(carpeta, nombre.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd)
            return errno == ENOENT ? Hueco::Libre : Hueco::Ajeno;
        struct stat visto {};
        if (::fstat(fd.get(), &visto) != 0 || !S_ISREG(visto.st_mode))
            return Hueco::Ajeno;
        if (!CerrojoArchivo::bloquea(fd.get(), CerrojoArchivo::Modo::Exclusivo, primerByte))
            return errno == EAGAIN || errno == EACCES ? Hueco::EnCurso : Hueco::Ajeno;
        if (!NodoArchivo::llevaA(carpeta, nombre, fd.get()))
            continue; // another file took the name meanwhile: look again
        if (marcaDe(fd.get(), visto, destino) == Marca::Ajena)
            return Hueco::Ajeno;
        if (::unlinkat(carpeta, nombre.constData(), 0) != 0)
            return Hueco::Ajeno;
        return Hueco::Libre;
    }
    return Hueco::EnCurso;
}

/// Flushes the entries of an open folder to the disk, so that a name just
/// given is there after a crash. Best effort: a folder that cannot be
/// flushed (a folder open only as a path cannot) undoes nothing.
void sincronizaCarpeta(int carpeta)
{
    const Descriptor fd(::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.get());
}

void marca(int fd, const QByteArray& destino)
{
    // Where marks are kept; without one a leftover is recognised by its name.
    ::fsetxattr(fd, claveMarca, destino.constData(), size_t(destino.size()), 0);
}

} // namespace

ArchivoProvisional::ArchivoProvisional(Descriptor carpeta, QByteArray nombreDestino, Descriptor archivo,
                                       QByteArray hueco)
    : carpeta(std::move(carpeta))
    , nombreDestino(std::move(nombreDestino))
    , archivo(std::move(archivo))
    , hueco(std::move(hueco))
{
}

std::unique_ptr<ArchivoProvisional> ArchivoProvisional::crea(const QString& destino)
{
    const QFileInfo info(destino);
    Descriptor carpeta(::open(QFile::encodeName(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat enCarpeta {};
    if (!carpeta || ::fstat(carpeta.get(), &enCarpeta) != 0)
        return nullptr;
    if (enCarpeta.st_nlink == 0) {
        errno = ENOENT; // a folder removed while open as the working folder
        return nullptr;
    }
    const QByteArray nombre = QFile::encodeName(info.fileName());
    Hueco estado[huecos];
    for (int i = 0; i < huecos; ++i)
        estado[i] = despeja(carpeta.get(), nombreHueco(nombre, i), nombre);

    // Unnamed until it is placed, where the filesystem allows.
    Descriptor sinNombre(::openat(carpeta.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (sinNombre) {
        marca(sinNombre.get(), nombre);
        if (!bloqueaNuevo(sinNombre.get(), false))
            return nullptr;
        return std::unique_ptr<ArchivoProvisional>(
            new ArchivoProvisional(std::move(carpeta), nombre, std::move(sinNombre), QByteArray()));
    }
    // Older kernels answer EISDIR, filesystems without unnamed files
    // EOPNOTSUPP; anything else (no permission, no room) is the answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return nullptr;

    // A fixed name that is free, else a name of its own.
    for (int i = 0; i <= huecos; ++i) {
        if (i < huecos && estado[i] != Hueco::Libre)
            continue;
        const QByteArray hueco = i < huecos ? nombreHueco(nombre, i) : nombreUnico(nombre);
        for (int intento = 0; intento < 10; ++intento) {
            Descriptor fd(::openat(carpeta.get(), hueco.constData(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!fd && errno == EEXIST)
                break; // another save took it meanwhile
            if (!fd)
                return nullptr;
            // A save clearing leftovers may hold it for a moment; when it has
            // removed it, the name no longer leads here and it is made again.
            if (!bloqueaNuevo(fd.get(), true)) {
                const int codigo = errno;
                if (NodoArchivo::llevaA(carpeta.get(), hueco, fd.get()))
                    ::unlinkat(carpeta.get(), hueco.constData(), 0);
                errno = codigo;
                return nullptr;
            }
            if (!NodoArchivo::llevaA(carpeta.get(), hueco, fd.get()))
                continue;
            marca(fd.get(), nombre);
            return std::unique_ptr<ArchivoProvisional>(
                new ArchivoProvisional(std::move(carpeta), nombre, std::move(fd), hueco));
        }
    }
    errno = EBUSY; // every name was taken the moment it was tried
    return nullptr;
}

ArchivoProvisional::~ArchivoProvisional()
{
    // Removed under its lock, and only while the name still leads to it; an
    // unnamed file goes with its descriptor.
    if (!colocado && !hueco.isEmpty() && NodoArchivo::llevaA(carpeta.get(), hueco, archivo.get()))
        ::unlinkat(carpeta.get(), hueco.constData(), 0);
}

bool ArchivoProvisional::escribe(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 resta = bytes.size();
    while (resta > 0) {
        const ssize_t n = ::write(archivo.get(), p, size_t(std::min<qint64>(resta, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

bool ArchivoProvisional::termina(Permisos deseados)
{
    // Inherited: the permissions of the file it replaces, or, for a new
    // name, those of any file the user creates. Private: its owner's alone,
    // set whatever the umask (the file was made 0600 less the umask).
    mode_t permisos = 0600;
    struct stat viejo {};
    if (deseados == Permisos::Heredados)
        permisos = ::fstatat(carpeta.get(), nombreDestino.constData(), &viejo, 0) == 0 ? viejo.st_mode & 07777
                                                                                       : permisosNuevos();
    // FAT keeps no permissions: the kernel's driver refuses a change with
    // EPERM (unless mounted "quiet"), FUSE filesystems with ENOSYS.
    if (::fchmod(archivo.get(), permisos) != 0 && errno != EPERM && !noAdmite(errno))
        return false;
    return ::fsync(archivo.get()) == 0;
}

bool ArchivoProvisional::enlaza(const QByteArray& nombre) const
{
    // Through /proc for any user; the descriptor itself where /proc is
    // missing, which only a privileged process may link.
    const QByteArray propio = "/proc/self/fd/" + QByteArray::number(archivo.get());
    if (::linkat(AT_FDCWD, propio.constData(), carpeta.get(), nombre.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    const int codigo = errno;
    if (codigo == ENOENT && ::linkat(archivo.get(), "", carpeta.get(), nombre.constData(), AT_EMPTY_PATH) == 0)
        return true;
    errno = codigo; // the reason of the way every user has
    return false;
}

bool ArchivoProvisional::enlazaEnHueco()
{
    for (int i = 0; i < huecos; ++i) {
        const QByteArray nombre = nombreHueco(nombreDestino, i);
        // Taken: by a save at work, by something else, or by what a save
        // killed since this one started left (cleared, then tried again).
        for (int intento = 0; intento < 2; ++intento) {
            if (enlaza(nombre)) {
                hueco = nombre;
                return true;
            }
            if (errno != EEXIST)
                return false;
            if (despeja(carpeta.get(), nombre, nombreDestino) != Hueco::Libre)
                break;
        }
    }
    // Every fixed name is taken: a name of its own, for the instant before
    // the rename.
    for (int intento = 0; intento < 10; ++intento) {
        const QByteArray nombre = nombreUnico(nombreDestino);
        if (enlaza(nombre)) {
            hueco = nombre;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EBUSY;
    return false;
}

bool ArchivoProvisional::renombraSinSustituir()
{
    const int dir = carpeta.get();
    if (::renameat2(dir, hueco.constData(), dir, nombreDestino.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && !noAdmite(errno))
        return false;
    // Without such renames: a second name given only where none is, then
    // the first one removed.
    if (::linkat(dir, hueco.constData(), dir, nombreDestino.constData(), 0) == 0) {
        ::unlinkat(dir, hueco.constData(), 0);
        return true;
    }
    if (errno != EPERM && errno != EMLINK && !noAdmite(errno))
        return false;
    // Without hard links either (FAT): the name is taken by an empty file
    // first, which only the new file then replaces. While it stands it is
    // held as an open image holds its file, so that no start-up takes it
    // for the empty file a killed start-up leaves, and places an image
    // there that the rename would then replace.
    const Descriptor reserva(::openat(dir, nombreDestino.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!reserva)
        return false;
    int codigo = 0;
    if (RetencionImagen::toma(reserva.get()) || CerrojoArchivo::sistemaSinCerrojos(errno)) {
        if (::renameat(dir, hueco.constData(), dir, nombreDestino.constData()) == 0)
            return true;
        codigo = errno;
    } else {
        // Held by another program that opened it the moment it was made
        // (EAGAIN, or EACCES, which would read as a lack of permission), or
        // the lock request failed for a reason of its own.
        codigo = errno == EACCES ? EAGAIN : errno;
    }
    if (NodoArchivo::llevaA(dir, nombreDestino, reserva.get()))
        ::unlinkat(dir, nombreDestino.constData(), 0);
    errno = codigo;
    return false;
}

bool ArchivoProvisional::coloca(bool sustituye)
{
    const int dir = carpeta.get();
    bool bien;
    if (hueco.isEmpty() && !sustituye) {
        bien = enlaza(nombreDestino); // refused with EEXIST where the name is taken
    } else {
        // A rename is the one way to replace a file whole; an unnamed file
        // first gets a name of its own for it.
        if (hueco.isEmpty() && !enlazaEnHueco())
            return false;
        // A rename goes by name: where locks are not shared (between the
        // machines of a network filesystem) another save may have taken this
        // one's file for a killed save's and put its own under the name.
        // This looks before the rename, not with it: a file another machine
        // puts under the name in between is what the rename places.
        if (!NodoArchivo::llevaA(dir, hueco, archivo.get())) {
            errno = ESTALE;
            return false;
        }
        bien = sustituye ? ::renameat(dir, hueco.constData(), dir, nombreDestino.constData()) == 0
                         : renombraSinSustituir();
    }
    if (!bien)
        return false;
    colocado = true;
    ::fremovexattr(archivo.get(), claveMarca);
    sincronizaCarpeta(dir);
    return true;
}

bool ArchivoProvisional::repiteSiSePierde(const std::function<bool()>& guardado)
{
    constexpr int veces = 4;
    bool hecho = false;
    for (int vez = 0; vez < veces; ++vez) {
        hecho = guardado();
        if (hecho || errno != ESTALE)
            break;
    }
    return hecho;
}

QString ArchivoProvisional::destinoFinal(const QString& ruta)
{
    QFileInfo info(ruta);
    for (int profundidad = 0; profundidad < 40 && info.isSymLink(); ++profundidad)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? ruta : info.filePath();
}

mode_t ArchivoProvisional::permisosNuevos()
{
    // The mask is read where the kernel shows it: setting it to read it
    // would change it for every thread meanwhile.
    mode_t mascara = 022;
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linea : estado.readAll().split('\n')) {
            if (linea.startsWith("Umask:")) {
                bool bien = false;
                const uint valor = linea.mid(6).trimmed().toUInt(&bien, 8);
                if (bien)
                    mascara = mode_t(valor);
                break;
            }
        }
    }
    return 0666 & ~mascara;
}
