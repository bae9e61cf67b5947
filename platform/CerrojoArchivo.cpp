#include "platform/CerrojoArchivo.h"

#include "platform/ErrorSistema.h"
#include "platform/NodoArchivo.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>

namespace {

struct flock cerrojo(short tipo, CerrojoArchivo::Tramo tramo)
{
    struct flock c {};
    c.l_type = tipo;
    c.l_whence = SEEK_SET;
    c.l_start = tramo.inicio;
    c.l_len = tramo.largo;
    return c;
}

short tipoDe(CerrojoArchivo::Modo modo)
{
    return modo == CerrojoArchivo::Modo::Exclusivo ? F_WRLCK : F_RDLCK;
}

/// How many times in a row a lock request cut short by a signal is made
/// again before the interruption is the answer.
constexpr int reintentosInterrumpida = 1000;

/// Makes the request `orden` on `c`, again while a signal cuts it short.
int pide(int descriptor, int orden, struct flock& c)
{
    int rc = 0;
    for (int vez = 0; vez < reintentosInterrumpida; ++vez) {
        rc = ::fcntl(descriptor, orden, &c);
        if (rc == 0 || errno != EINTR)
            break;
    }
    return rc;
}

std::runtime_error fallo(const char* que, const QString& ruta)
{
    return std::runtime_error(QStringLiteral("%1 %2: %3")
                                  .arg(QLatin1String(que), ruta, ErrorSistema::texto(errno))
                                  .toStdString());
}

} // namespace

bool CerrojoArchivo::bloquea(int descriptor, Modo modo, Tramo tramo)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    return pide(descriptor, F_OFD_SETLK, c) == 0;
}

bool CerrojoArchivo::esperaYBloquea(int descriptor, Modo modo, Tramo tramo)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    return pide(descriptor, F_OFD_SETLKW, c) == 0;
}

bool CerrojoArchivo::consulta(int descriptor, Modo modo, Tramo tramo, bool& ocupado)
{
    std::optional<Ajeno> ajeno;
    if (!consulta(descriptor, modo, tramo, ajeno))
        return false;
    ocupado = ajeno.has_value();
    return true;
}

bool CerrojoArchivo::consulta(int descriptor, Modo modo, Tramo tramo, std::optional<Ajeno>& ajeno)
{
    struct flock c = cerrojo(tipoDe(modo), tramo);
    if (pide(descriptor, F_OFD_GETLK, c) != 0)
        return false;
    ajeno.reset();
    // The kernel answers with the lock that stands in the way as it was
    // taken: its kind and all of its bytes, and, for a process's record
    // lock, that process (-1 for an open-file lock, which has none).
    if (c.l_type != F_UNLCK)
        ajeno = Ajeno{c.l_type == F_WRLCK ? Modo::Exclusivo : Modo::Compartido, {c.l_start, c.l_len}, c.l_pid == -1};
    return true;
}

bool CerrojoArchivo::ocupado(int descriptor, Modo modo, Tramo tramo)
{
    bool hay = false;
    return consulta(descriptor, modo, tramo, hay) && hay;
}

pid_t CerrojoArchivo::titular(const QString& ruta, Modo modo, Tramo tramo)
{
    const auto buscado = NodoArchivo::deRuta(ruta);
    if (!buscado)
        return 0;
    // How a descriptor's fdinfo names such a lock, after its number:
    // "OFDLCK ADVISORY WRITE -1 <device>:<inode> <first byte> <last byte or EOF>".
    const QByteArray tipo = modo == Modo::Exclusivo ? "WRITE" : "READ";
    const QByteArray inicio = QByteArray::number(qint64(tramo.inicio));
    const QByteArray fin = tramo.largo ? QByteArray::number(qint64(tramo.inicio + tramo.largo - 1)) : "EOF";
    auto loTiene = [&](const QByteArray& info) {
        for (const QByteArray& linea : info.split('\n')) {
            if (!linea.startsWith("lock:"))
                continue;
            const QList<QByteArray> campos = linea.mid(5).simplified().split(' ');
            // A request waiting for the lock ("->") holds nothing yet.
            if (campos.size() == 8 && campos[1] == "OFDLCK" && campos[3] == tipo && campos[6] == inicio
                && campos[7] == fin)
                return true;
        }
        return false;
    };
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& numero : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool esNumero = false;
        const pid_t proceso = pid_t(numero.toLong(&esNumero));
        if (!esNumero || proceso <= 0)
            continue;
        // Another user's descriptors cannot be looked into: the listing fails.
        const QString descriptores = QStringLiteral("/proc/%1/fd").arg(numero);
        for (const QString& fd : QDir(descriptores).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (NodoArchivo::deRuta(descriptores + QLatin1Char('/') + fd) != buscado)
                continue;
            QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(numero, fd));
            if (info.open(QIODevice::ReadOnly) && loTiene(info.read(64 * 1024)))
                return proceso;
        }
    }
    return 0;
}

bool CerrojoArchivo::sistemaSinCerrojos(int codigo)
{
    return codigo == ENOLCK || codigo == EINVAL || codigo == ENOTSUP || codigo == EOPNOTSUPP || codigo == ENOSYS;
}

CerrojoArchivo::CerrojoArchivo(QString ruta, Descriptor descriptor, Modo modo)
    : rutaArchivo(std::move(ruta))
    , descriptor(std::move(descriptor))
    , modo(modo)
{
}

CerrojoArchivo::~CerrojoArchivo()
{
    // Remove the file while still holding the lock, so that nobody can lock
    // a file that is about to vanish; `toma` checks for that case anyway.
    if (modo == Modo::Exclusivo)
        ::unlink(QFile::encodeName(rutaArchivo).constData());
}

std::unique_ptr<CerrojoArchivo> CerrojoArchivo::toma(const QString& ruta, Modo modo)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    for (;;) {
        Descriptor fd(::open(nativa.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd)
            throw fallo("No se puede abrir", ruta);
        if (!bloquea(fd.get(), modo, {})) {
            if (errno == EAGAIN || errno == EACCES)
                return nullptr;
            throw fallo("No se puede bloquear", ruta);
        }
        // The holder before us may have removed the file between our open
        // and our lock: then we hold a lock on a file nobody will find.
        if (NodoArchivo::llevaA(ruta, fd.get()))
            return std::unique_ptr<CerrojoArchivo>(new CerrojoArchivo(ruta, std::move(fd), modo));
    }
}

bool CerrojoArchivo::ocupado(const QString& ruta, Modo modo)
{
    const Descriptor fd(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    // No file: nobody holds it.
    return fd && ocupado(fd.get(), modo, {});
}
