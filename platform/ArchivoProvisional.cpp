#include "platform/ArchivoProvisional.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

/// The attribute that names the file a new file was made for.
constexpr const char* claveMarca = "user.vescora.destino";
/// The start of every new file's name; then 8 hex digits for the target's
/// name, 8 random letters or digits and 4 hex digits that tie the random
/// part to the target's name.
constexpr const char* prefijo = ".vsc";
constexpr int largoHash = 8;
constexpr int largoAzar = 8;
constexpr int largoCheque = 4;
constexpr int largoNombre = 4 + largoHash + largoAzar + largoCheque;
/// The logs SQLite may leave beside a database built in the new file.
constexpr const char* sufijosDiario[] = {"-journal", "-wal", "-shm"};

quint32 fnv(const QByteArray& bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

QByteArray hex(quint32 valor, int digitos)
{
    return QByteArray::number(valor, 16).rightJustified(digitos, '0').right(digitos);
}

QByteArray nombreBase(const QString& destino)
{
    return QFile::encodeName(QFileInfo(destino).fileName());
}

QByteArray carpetaDe(const QString& destino)
{
    return QFile::encodeName(QFileInfo(destino).path());
}

QByteArray prefijoDe(const QByteArray& base)
{
    return QByteArray(prefijo) + hex(fnv(base), largoHash);
}

QByteArray chequeDe(const QByteArray& base, const QByteArray& azar)
{
    return hex(fnv(base + '/' + azar), largoCheque);
}

/// Whether a name in the folder is one a new file for `base` gets.
bool nombreDeResto(const QByteArray& nombre, const QByteArray& base)
{
    const QByteArray inicio = prefijoDe(base);
    if (nombre.size() != largoNombre || !nombre.startsWith(inicio))
        return false;
    const QByteArray azar = nombre.mid(inicio.size(), largoAzar);
    return nombre.endsWith(chequeDe(base, azar));
}

/// Takes (or, with F_UNLCK, drops) the lock on the first byte at once.
bool bloqueaPrimerByte(int descriptor, short tipo)
{
    struct flock cerrojo {};
    cerrojo.l_type = tipo;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = 0;
    cerrojo.l_len = 1;
    return ::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0;
}

/// Removes one thing a killed save left, when it is one: a plain file of
/// this user with the permissions a new file has while it is written, that
/// nobody holds, and that bears the mark of the same target (where the
/// filesystem keeps marks at all). The lock is held while it goes, so that
/// no save can start on it meanwhile.
bool quitaResto(int carpeta, const QByteArray& nombre, const QByteArray& base)
{
    struct stat visto {};
    if (::fstatat(carpeta, nombre.constData(), &visto, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(visto.st_mode)
        || visto.st_uid != ::geteuid() || visto.st_nlink != 1 || (visto.st_mode & 07777) != 0600)
        return false;
    const int fd = ::openat(carpeta, nombre.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat abierto {};
    bool quitar = ::fstat(fd, &abierto) == 0 && abierto.st_dev == visto.st_dev && abierto.st_ino == visto.st_ino
                  && bloqueaPrimerByte(fd, F_WRLCK);
    if (quitar) {
        char marca[512];
        const ssize_t n = ::fgetxattr(fd, claveMarca, marca, sizeof marca);
        if (n >= 0)
            quitar = QByteArray(marca, int(n)) == base;
        else
            quitar = errno == ENOTSUP; // no marks on this filesystem: the name alone tells
    }
    if (quitar) {
        quitar = ::unlinkat(carpeta, nombre.constData(), 0) == 0;
        for (const char* sufijo : sufijosDiario) {
            const QByteArray diario = nombre + sufijo;
            struct stat d {};
            if (::fstatat(carpeta, diario.constData(), &d, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(d.st_mode)
                && d.st_uid == ::geteuid())
                ::unlinkat(carpeta, diario.constData(), 0);
        }
    }
    ::close(fd);
    return quitar;
}

void sincronizaCarpeta(const QByteArray& carpeta)
{
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

ArchivoProvisional::ArchivoProvisional(QString ruta, QString destino, int descriptor)
    : rutaPropia(std::move(ruta))
    , rutaDestino(std::move(destino))
    , fd(descriptor)
{
}

std::unique_ptr<ArchivoProvisional> ArchivoProvisional::crea(const QString& destino)
{
    limpiaRestos(destino);
    const QByteArray base = nombreBase(destino);
    const QByteArray carpeta = carpetaDe(destino);
    static constexpr char letras[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int intento = 0; intento < 100; ++intento) {
        QByteArray azar(largoAzar, '0');
        for (char& c : azar)
            c = letras[QRandomGenerator::system()->bounded(36)];
        const QByteArray nombre = carpeta + '/' + prefijoDe(base) + azar + chequeDe(base, azar);
        // Created without permissions, and given them only once it is
        // locked and marked: a file in between is never taken for a remnant.
        const int descriptor = ::open(nombre.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return nullptr;
        ::fsetxattr(descriptor, claveMarca, base.constData(), size_t(base.size()), 0); // where marks are kept
        if (!bloqueaPrimerByte(descriptor, F_WRLCK) || ::fchmod(descriptor, 0600) != 0) {
            const int codigo = errno;
            ::unlink(nombre.constData());
            ::close(descriptor);
            errno = codigo;
            return nullptr;
        }
        return std::unique_ptr<ArchivoProvisional>(
            new ArchivoProvisional(QFile::decodeName(nombre), destino, descriptor));
    }
    errno = EEXIST;
    return nullptr;
}

ArchivoProvisional::~ArchivoProvisional()
{
    if (!colocado) {
        const QByteArray nombre = QFile::encodeName(rutaPropia);
        ::unlink(nombre.constData());
        for (const char* sufijo : sufijosDiario)
            ::unlink((nombre + sufijo).constData());
    }
    ::close(fd);
}

bool ArchivoProvisional::termina(mode_t permisos)
{
    ::fremovexattr(fd, claveMarca);
    return ::fchmod(fd, permisos) == 0 && ::fsync(fd) == 0;
}

bool ArchivoProvisional::coloca(bool sustituye)
{
    const QByteArray origen = QFile::encodeName(rutaPropia);
    const QByteArray destino = QFile::encodeName(rutaDestino);
    int rc = sustituye ? ::rename(origen.constData(), destino.constData())
                       : ::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE);
    if (rc != 0 && !sustituye && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A filesystem that cannot rename without replacing: a second name
        // is never given over an existing one.
        rc = ::link(origen.constData(), destino.constData());
        if (rc == 0)
            ::unlink(origen.constData());
    }
    if (rc != 0)
        return false;
    colocado = true;
    sincronizaCarpeta(carpetaDe(rutaDestino));
    return true;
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

int ArchivoProvisional::limpiaRestos(const QString& destino)
{
    const QByteArray base = nombreBase(destino);
    DIR* carpeta = ::opendir(carpetaDe(destino).constData());
    if (!carpeta)
        return 0;
    std::vector<QByteArray> candidatos;
    while (const dirent* entrada = ::readdir(carpeta)) {
        const QByteArray nombre(entrada->d_name);
        if (nombreDeResto(nombre, base))
            candidatos.push_back(nombre);
    }
    int quitados = 0;
    for (const QByteArray& nombre : candidatos)
        quitados += quitaResto(::dirfd(carpeta), nombre, base) ? 1 : 0;
    ::closedir(carpeta);
    return quitados;
}
