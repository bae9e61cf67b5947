#include "core/BancoMemoria.h"

#include "core/AccesoImagen.h"
#include "core/ErrorMemoria.h"
#include "platform/ArchivoProvisional.h"
#include "platform/ErrorSistema.h"
#include "platform/Hex.h"
#include "platform/NodoArchivo.h"
#include "platform/RetencionImagen.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* digitos = Hex::digitos;

/// An open image holds its file with an open-file lock of its own over the
/// bytes SQLite locks (RetencionImagen), and SQLite itself runs without
/// locks: neither another copy of the program nor any other SQLite program
/// can take the file, and nothing this process opens and closes meanwhile
/// (another name of the same file, say) can release it, as it would release
/// POSIX record locks, SQLite's own kind (AccesoImagen).

/// Why SQLite's last call on a connection failed, in the user's words: the
/// system's reason where the system refused, else what the failure means.
QString motivoDe(sqlite3* db)
{
    if (!db)
        return ErrorSistema::texto(ENOMEM);
    const int sistema = sqlite3_system_errno(db);
    switch (sqlite3_extended_errcode(db) & 0xFF) {
    case SQLITE_FULL:
        return ErrorSistema::texto(sistema ? sistema : ENOSPC);
    case SQLITE_IOERR:
        return ErrorSistema::texto(sistema ? sistema : EIO);
    case SQLITE_CANTOPEN:
        return sistema ? ErrorSistema::texto(sistema) : QStringLiteral("no se puede abrir el archivo");
    case SQLITE_READONLY:
        return QStringLiteral("el archivo es de solo lectura");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ErrorSistema::texto(EACCES);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("el archivo está en uso");
    case SQLITE_NOMEM:
        return ErrorSistema::texto(ENOMEM);
    case SQLITE_NOTADB:
        return QStringLiteral("no es un archivo de base de datos");
    case SQLITE_CORRUPT:
        return QStringLiteral("la base de datos está dañada");
    case SQLITE_CONSTRAINT:
        switch (sqlite3_extended_errcode(db)) {
        case SQLITE_CONSTRAINT_CHECK: return QStringLiteral("lo impide una restricción CHECK del archivo");
        case SQLITE_CONSTRAINT_NOTNULL: return QStringLiteral("lo impide una restricción NOT NULL del archivo");
        case SQLITE_CONSTRAINT_TRIGGER: return QStringLiteral("lo impide un disparador del archivo");
        default: return QStringLiteral("lo impide una restricción del archivo");
        }
    case SQLITE_TOOBIG:
        return QStringLiteral("un dato es demasiado grande");
    default:
        return QStringLiteral("la base de datos falla (código %1)").arg(sqlite3_extended_errcode(db));
    }
}

/// Whether SQLite's last call on a connection failed for lack of room: the
/// disk is full, or its user's quota is spent.
bool sinEspacio(sqlite3* db)
{
    const int sistema = sqlite3_system_errno(db);
    return (sqlite3_extended_errcode(db) & 0xFF) == SQLITE_FULL || sistema == ENOSPC || sistema == EDQUOT;
}

/// The refusal of an image file another open image holds.
ErrorMemoria errorEnUso(const QString& ruta)
{
    return ErrorMemoria(QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(ruta),
                        ErrorMemoria::Causa::EnUso);
}

/// The refusal of an image file that another program, holding no image,
/// locks: a reader, or a save at work over it.
ErrorMemoria errorBloqueada(const QString& ruta)
{
    return ErrorMemoria(QStringLiteral("La imagen de memoria %1 está bloqueada por otro programa.").arg(ruta),
                        ErrorMemoria::Causa::Bloqueada);
}

/// The failure of a write of a new file: `mensaje` with the system's reason
/// for `codigo` (about `ruta`, when given), told apart when the disk or the
/// quota had no room for it.
ErrorMemoria errorAlEscribir(const QString& mensaje, int codigo, const QString& ruta = QString())
{
    const bool sinEspacio = codigo == ENOSPC || codigo == EDQUOT;
    const QString motivo = ruta.isEmpty() ? ErrorSistema::texto(codigo) : ErrorSistema::textoPara(codigo, ruta);
    return ErrorMemoria(QStringLiteral("%1: %2").arg(mensaje, motivo),
                        sinEspacio ? ErrorMemoria::Causa::SinEspacio : ErrorMemoria::Causa::Otra);
}

/// A prepared statement that is finalised when it goes out of scope.
class Sentencia
{
public:
    Sentencia(sqlite3* db, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            s = nullptr;
    }
    ~Sentencia() { sqlite3_finalize(s); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    sqlite3_stmt* get() const { return s; }

private:
    sqlite3_stmt* s = nullptr;
};

QByteArray listaColumnas()
{
    QByteArray lista = "\"indice\"";
    for (int c = 0; c < 16; ++c)
        lista += QByteArray(", \"") + digitos[c] + "h\"";
    return lista;
}

QByteArray tablaSql(int pagina)
{
    return QByteArray("\"TABLA") + digitos[pagina & 15] + '"';
}

/// Opens an image file with SQLite, which takes no locks of its own on it:
/// the caller holds the file. A failure names `nombre`, the file the user
/// knows.
sqlite3* abre(const QString& ruta, const QString& nombre)
{
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, AccesoImagen::nombre());
    if (rc != SQLITE_OK) {
        const QString motivo = motivoDe(db);
        sqlite3_close(db);
        throw ErrorMemoria(QStringLiteral("No se puede abrir la imagen de memoria %1: %2").arg(nombre, motivo));
    }
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name must name a column, never fall back to a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

/// The bytes of a complete image file holding `celdas`: the 16 tables built
/// in memory, in rollback mode and without a log. Empty, with the reason in
/// `motivo`, when SQLite fails.
QByteArray construyeImagen(const std::array<quint8, 65536>& celdas, QString& motivo)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        motivo = motivoDe(db);
        sqlite3_close(db);
        return QByteArray();
    }
    // Nothing to roll back to: the image is built whole or not at all.
    bool bien = sqlite3_exec(db, "PRAGMA journal_mode=OFF; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The 256 cell texts "00" ... "FF", bound in place.
    char textos[256][2];
    for (int v = 0; v < 256; ++v) {
        textos[v][0] = digitos[v >> 4];
        textos[v][1] = digitos[v & 15];
    }
    QByteArray marcadores = "?";
    for (int c = 0; c < 16; ++c)
        marcadores += ", ?";
    for (int p = 0; bien && p < BancoMemoria::numPaginas; ++p) {
        QByteArray definicion = "CREATE TABLE " + tablaSql(p) + " (\"indice\" INTEGER PRIMARY KEY";
        for (int c = 0; c < 16; ++c)
            definicion += QByteArray(", \"") + digitos[c] + "h\" TEXT NOT NULL";
        definicion += ')';
        bien = sqlite3_exec(db, definicion.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        Sentencia inserta(db, "INSERT INTO " + tablaSql(p) + " (" + listaColumnas() + ") VALUES (" + marcadores + ")");
        bien = bien && inserta.get() != nullptr;
        for (int r = 0; bien && r < 256; ++r) {
            sqlite3_bind_int(inserta.get(), 1, r);
            for (int c = 0; c < 16; ++c)
                sqlite3_bind_text(inserta.get(), c + 2, textos[celdas[p * BancoMemoria::tamPagina + r * 16 + c]], 2,
                                  SQLITE_STATIC);
            bien = sqlite3_step(inserta.get()) == SQLITE_DONE;
            sqlite3_reset(inserta.get());
        }
    }
    bien = bien && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_int64 tamano = 0;
    unsigned char* datos = bien ? sqlite3_serialize(db, "main", &tamano, 0) : nullptr;
    QByteArray bytes;
    if (datos)
        bytes = QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    else
        motivo = motivoDe(db);
    sqlite3_free(datos);
    sqlite3_close(db);
    return bytes;
}

/// How a message names a kind of schema object.
QString nombreDeObjeto(const QString& tipo)
{
    if (tipo == QStringLiteral("trigger"))
        return QStringLiteral("el disparador");
    if (tipo == QStringLiteral("view"))
        return QStringLiteral("la vista");
    if (tipo == QStringLiteral("index"))
        return QStringLiteral("el índice");
    if (tipo == QStringLiteral("table"))
        return QStringLiteral("la tabla");
    return QStringLiteral("el objeto");
}

/// The logs SQLite keeps beside a database, named after it: the write-ahead
/// log and its index, and the rollback journal. SQLite applies whichever it
/// finds to the file that bears the name when it opens it, even when that
/// file is another one than the log was written for.
constexpr const char* sufijosWal[] = {"-wal", "-shm"};
constexpr const char* sufijoJournal = "-journal";

/// Removes a log file; false (with the reason) when it is there and stays.
bool quitaArchivo(const QString& ruta, QString& motivo)
{
    // A name too long for a log beside it has no log.
    if (::unlink(QFile::encodeName(ruta).constData()) == 0 || errno == ENOENT || errno == ENAMETOOLONG)
        return true;
    motivo = QStringLiteral("%1: %2").arg(ruta, ErrorSistema::texto(errno));
    return false;
}

/// Removes every log of a name, before another file takes the name.
bool quitaDiarios(const QString& ruta, QString& motivo)
{
    for (const char* sufijo : sufijosWal)
        if (!quitaArchivo(ruta + QLatin1String(sufijo), motivo))
            return false;
    return quitaArchivo(ruta + QLatin1String(sufijoJournal), motivo);
}

/// Whether an open file is an SQLite database in rollback mode: the format
/// bytes of its header say 1 there, and 2 in write-ahead-log mode.
bool enModoRollback(int descriptor)
{
    char cabecera[20];
    return ::pread(descriptor, cabecera, sizeof cabecera, 0) == sizeof cabecera
           && QByteArray(cabecera, 16) == QByteArray("SQLite format 3\0", 16) && cabecera[18] == 1
           && cabecera[19] == 1;
}

/// What taking an image file found.
enum class Toma {
    Tomada,    ///< the file is held
    EnUso,     ///< an open image (or a save placing one) keeps the file
    Bloqueada, ///< another program's lock, which no image takes, keeps it
    Falta,     ///< no file of that name
    Fallo,     ///< the file cannot be opened for writing: `codigo` says why
};

/// Opens the file at `ruta` (a last symbolic link not followed) and holds it
/// as an open image holds its file. While it is held no session can open it,
/// and it and its logs may be replaced or removed without any session
/// losing its work. The hold lasts as long as the descriptor returned, which
/// is empty unless the file was taken; `codigo` is the errno of a Fallo.
Descriptor tomaImagen(const QString& ruta, Toma& toma, int& codigo)
{
    codigo = 0;
    Descriptor fd(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        codigo = errno;
        toma = codigo == ENOENT ? Toma::Falta : Toma::Fallo;
        return fd;
    }
    // A lock let go between the refusal and the question is asked for again.
    for (int intento = 0; !RetencionImagen::toma(fd.get()); ++intento) {
        codigo = errno;
        if (codigo != EAGAIN && codigo != EACCES) {
            toma = Toma::Fallo;
            return Descriptor();
        }
        const RetencionImagen::Tenedor quien = RetencionImagen::tenedor(fd.get());
        if (quien == RetencionImagen::Tenedor::Nadie && intento < 10)
            continue;
        codigo = 0;
        toma = quien == RetencionImagen::Tenedor::Imagen ? Toma::EnUso : Toma::Bloqueada;
        return Descriptor();
    }
    toma = Toma::Tomada;
    return fd;
}

/// Takes from the open file every permission but its owner's reading and
/// writing, when this user owns it: an image made before images were made
/// private, or copied in with the umask's mode. Through the descriptor, so
/// that it is the file held that changes, whatever its name leads to now.
/// A filesystem that keeps no modes (FAT) refuses or ignores the change,
/// and the file is used as it is.
void restringeASuDueno(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || info.st_uid != ::geteuid())
        return;
    const mode_t privados = info.st_mode & 0600;
    if ((info.st_mode & 07777) != privados)
        ::fchmod(descriptor, privados);
}

/// Whether the open file is this user's and its mode lets the group or
/// others in: another user may hold it open, and no mode set now takes
/// that descriptor back.
bool abiertaAOtros(int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0;
}

/// Whether the filesystem of the file `archivo` (a path whose links are
/// followed) keeps modes: a new file made beside it, as a save makes one,
/// takes its owner's alone. FAT keeps none: it refuses the change, or,
/// mounted "quiet", ignores it.
bool guardaModos(const QString& archivo)
{
    const auto prueba = ArchivoProvisional::crea(archivo);
    struct stat info {};
    return prueba && ::fchmod(prueba->descriptor(), 0600) == 0 && ::fstat(prueba->descriptor(), &info) == 0
           && (info.st_mode & 07777) == 0600;
}

/// The message for an image whose folder cannot be searched.
QString mensajeCarpeta(const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede leer la carpeta %1 de la imagen de memoria %2: %3")
        .arg(QFileInfo(ruta).path(), ruta, ErrorSistema::texto(codigo));
}

/// How a new image takes its name.
enum class Colocacion {
    Sustituye, ///< replacing a file of that name
    SiFalta,   ///< only where the name is free, or an empty file holds it
};

/// Whether an open file has no bytes: no image at all, but what a placing
/// interrupted on a filesystem without renames that keep a name leaves
/// under the name it was taking (see ArchivoProvisional).
bool vacio(int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

/// What placing a new image came to, when it did not throw.
enum class Colocado {
    Si,      ///< the new image bears the name
    Ocupado, ///< the name was taken, and the image was only to go where it is free
    Perdido, ///< the new file lost its name to another save before the rename
};

/// Puts the complete new image `nuevo` at `destino` (a path whose links are
/// followed). The file there, when there is one, is held first: one that
/// an open image holds is never replaced, and the save says it is in use;
/// nor is the log of an open image (when `destino` is named as one). The
/// new image is held too, from before it takes the name until the logs
/// of that name are gone, since SQLite would apply them to it. The new file
/// reaches the disk before anything else changes; until the rename the old
/// file stays whole. `retenido`, when not -1, is the file under the name
/// that the caller already holds as an open image holds it: it is replaced
/// only while the name still leads to it, and what stands there otherwise
/// is left alone as in use. On failure throws with `mensaje` and the
/// reason; the new file then goes with `nuevo`.
Colocado coloca(ArchivoProvisional& nuevo, const QString& destino, Colocacion modo,
                ArchivoProvisional::Permisos permisos, const QString& mensaje, const QString& nombreMostrado,
                int retenido)
{
    auto falla = [&](const QString& motivo) { throw ErrorMemoria(QStringLiteral("%1: %2").arg(mensaje, motivo)); };
    if (!nuevo.termina(permisos) || !RetencionImagen::toma(nuevo.descriptor()))
        throw errorAlEscribir(mensaje, errno);
    const RetencionImagen suImagen(destino, RetencionImagen::Alcance::SoloDiario);
    if (suImagen.obstaculo() != RetencionImagen::Obstaculo::Ninguno)
        falla(suImagen.motivo());
    QString motivo;
    // Why the name was last looked at again, other than that it changed
    // hands: given when the looks run out.
    QString ultimaCausa;
    // A name that changes hands between the look and the rename is looked
    // at again.
    for (int intento = 0; intento < 50; ++intento) {
        Toma toma = Toma::Tomada;
        int codigo = 0;
        // The caller's hold stands for the old file's own, which it would
        // refuse.
        const Descriptor tomado = retenido >= 0 ? Descriptor() : tomaImagen(destino, toma, codigo);
        const int anterior = retenido >= 0 ? retenido : tomado.get();
        if (modo == Colocacion::SiFalta && (toma == Toma::EnUso || toma == Toma::Bloqueada || toma == Toma::Fallo))
            return Colocado::Ocupado; // opening it will say why it cannot be used
        if (toma == Toma::EnUso)
            throw errorEnUso(nombreMostrado);
        if (toma == Toma::Bloqueada)
            throw errorBloqueada(nombreMostrado);
        if (toma == Toma::Fallo)
            falla(ErrorSistema::texto(codigo));
        if (anterior >= 0 && !NodoArchivo::llevaA(destino, anterior)) {
            if (retenido >= 0)
                throw errorEnUso(nombreMostrado); // another file took the name from the one held
            continue;
        }
        if (anterior >= 0 && modo == Colocacion::SiFalta && !vacio(anterior))
            return Colocado::Ocupado;
        // The old file's logs go first: its sessions are over, and SQLite
        // would apply them to the new file.
        if (anterior >= 0 && !quitaDiarios(destino, motivo))
            falla(motivo);
        if (!nuevo.coloca(anterior >= 0)) {
            if (errno == ESTALE)
                return Colocado::Perdido;
            if (errno == EEXIST && modo == Colocacion::SiFalta)
                return Colocado::Ocupado;
            if (errno != EEXIST && errno != EAGAIN)
                throw errorAlEscribir(mensaje, errno);
            // Another file took the free name meanwhile, or another program
            // locked the empty file that first took it, which has gone
            // again: the name is looked at again. Only the lock's refusal
            // is a cause of its own; a name taken has changed hands.
            if (errno == EAGAIN)
                ultimaCausa = RetencionImagen::motivoBloqueado();
            continue;
        }
        if (anterior < 0 && !quitaDiarios(destino, motivo)) {
            // Logs that stay would be applied to the new image: it goes.
            if (NodoArchivo::llevaA(destino, nuevo.descriptor()))
                ::unlink(QFile::encodeName(destino).constData());
            falla(motivo);
        }
        return Colocado::Si;
    }
    if (!ultimaCausa.isEmpty())
        falla(ultimaCausa);
    // Only ever found changing hands: as another copy's saves replace it.
    throw errorEnUso(nombreMostrado);
}

/// Saves the image file `bytes` at `destino` (a path whose links are
/// followed) with `permisos` as `coloca` places it, writing it again when
/// its new file lost its name to another save. False when the name was
/// taken and the image was only to go where it is free. `retenido`: the
/// file under the name that the caller holds, as for `coloca`.
bool guarda(const QByteArray& bytes, const QString& destino, Colocacion modo, ArchivoProvisional::Permisos permisos,
            const QString& mensaje, const QString& nombreMostrado, int retenido = -1)
{
    bool colocado = false;
    const bool hecho = ArchivoProvisional::repiteSiSePierde([&] {
        const auto nuevo = ArchivoProvisional::crea(destino);
        if (!nuevo)
            throw errorAlEscribir(mensaje, errno, destino);
        if (!nuevo->escribe(bytes))
            throw errorAlEscribir(mensaje, errno);
        switch (coloca(*nuevo, destino, modo, permisos, mensaje, nombreMostrado, retenido)) {
        case Colocado::Si: colocado = true; return true;
        case Colocado::Ocupado: return true;
        case Colocado::Perdido: break;
        }
        errno = ESTALE;
        return false;
    });
    if (!hecho)
        throw ErrorMemoria(QStringLiteral("%1: %2").arg(mensaje, ErrorSistema::texto(ESTALE)));
    return colocado;
}

} // namespace

QString BancoMemoria::nombreTabla(int pagina)
{
    return QStringLiteral("TABLA") + QChar::fromLatin1(digitos[pagina & 15]);
}

QString BancoMemoria::nombreCampo(int digito)
{
    return QChar::fromLatin1(digitos[digito & 15]) + QStringLiteral("h");
}

bool BancoMemoria::creaEnBlanco(const QString& ruta, Creacion creacion, Acceso acceso)
{
    const QString contexto = QStringLiteral("No se puede crear la imagen de memoria %1").arg(ruta);
    const QString destino = ArchivoProvisional::destinoFinal(ruta);
    // A name already taken needs no blank image built (the placing below
    // tells a name taken meanwhile).
    struct stat hay {};
    if (::lstat(QFile::encodeName(destino).constData(), &hay) == 0) {
        if (creacion == Creacion::SiFalta && !(S_ISREG(hay.st_mode) && hay.st_size == 0))
            return false;
    } else if (errno == EACCES) {
        throw ErrorMemoria(mensajeCarpeta(ruta, errno));
    }
    QString motivo;
    const QByteArray bytes = construyeImagen({}, motivo);
    if (bytes.isEmpty())
        throw ErrorMemoria(QStringLiteral("%1: %2").arg(contexto, motivo));
    return guarda(bytes, destino, creacion == Creacion::Sustituye ? Colocacion::Sustituye : Colocacion::SiFalta,
                  acceso == Acceso::Privado ? ArchivoProvisional::Permisos::Privados
                                            : ArchivoProvisional::Permisos::Heredados,
                  contexto, ruta);
}

BancoMemoria::BancoMemoria(const QString& ruta, Acceso acceso)
    : rutaArchivo(ruta)
{
    struct stat info {};
    if (::stat(QFile::encodeName(ruta).constData(), &info) != 0 && errno == EACCES)
        throw ErrorMemoria(mensajeCarpeta(ruta, errno));
    const QFileInfo esta(ruta);
    if (!esta.exists() || !esta.isFile())
        throw ErrorMemoria(QStringLiteral("No existe la imagen de memoria %1").arg(ruta));
    // SQLite names the logs after the file a link leads to.
    const QString archivo = esta.canonicalFilePath();
    // Its logs must fit beside it: without them it could not be opened in
    // write-ahead-log mode, nor closed back into rollback mode.
    const QFileInfo final(archivo);
    const long largoMaximo = ::pathconf(QFile::encodeName(final.path()).constData(), _PC_NAME_MAX);
    if (QFile::encodeName(final.fileName()).size() + qsizetype(std::strlen(sufijoJournal))
        > (largoMaximo > 0 ? largoMaximo : NAME_MAX))
        throw ErrorMemoria(QStringLiteral("La imagen de memoria %1 no se puede abrir: el nombre de su diario sería "
                                          "demasiado largo. Dé a la imagen un nombre más corto.")
                               .arg(ruta));
    try {
        // An image that other users could open until now is replaced by a
        // private copy, a file no one else has open, which is opened in its
        // place: a descriptor another user kept from before would let that
        // user lock the image, and keep the program from starting, at any
        // time.
        if (tomaYValida(archivo, acceso)) {
            sustituyePorCopiaPrivada(archivo);
            tomaYValida(archivo, acceso);
        }
        // In write-ahead-log mode without a flush per commit: each update
        // is in the file when it returns, a crash of the program loses
        // nothing, and a run is not held back by the disk.
        ejecutaAlAbrir("PRAGMA journal_mode=WAL");
        ejecutaAlAbrir("PRAGMA synchronous=NORMAL");
        enWal = true;
    } catch (...) {
        cierra();
        throw;
    }
}

bool BancoMemoria::tomaYValida(const QString& archivo, Acceso acceso)
{
    // Held before SQLite reads anything, for as long as it is open; a file
    // another copy holds, or one that cannot be written, is told apart from
    // a damaged one.
    Toma toma;
    int codigo = 0;
    retencion = tomaImagen(archivo, toma, codigo);
    switch (toma) {
    case Toma::Tomada: break;
    case Toma::EnUso: throw errorEnUso(rutaArchivo);
    case Toma::Bloqueada: throw errorBloqueada(rutaArchivo);
    case Toma::Falta: throw ErrorMemoria(QStringLiteral("No existe la imagen de memoria %1").arg(rutaArchivo));
    case Toma::Fallo:
        if (codigo == EACCES || codigo == EPERM || codigo == EROFS)
            throw ErrorMemoria(mensajeSinEscritura(codigo == EROFS ? ErrorSistema::texto(codigo)
                                                                   : QStringLiteral("el archivo es de solo lectura")));
        throw ErrorMemoria(QStringLiteral("No se puede abrir la imagen de memoria %1: %2")
                               .arg(rutaArchivo, ErrorSistema::texto(codigo)));
    }
    // An image of this user's that let others in, where modes are kept, is
    // to be replaced: it stays as it is until its copy bears the name, so
    // that a start-up killed before then finds it open to others again.
    // Any other is narrowed, before SQLite makes the logs, which take the
    // file's mode.
    const bool sustituir =
        acceso == Acceso::Privado && abiertaAOtros(retencion.get()) && guardaModos(archivo);
    if (acceso == Acceso::Privado && !sustituir)
        restringeASuDueno(retencion.get());
    quitaDiarioAjeno(archivo);
    db = abre(archivo, rutaArchivo);
    // The file SQLite opened is the one held: a file put under the name
    // meanwhile is no longer the image of that name.
    if (!NodoArchivo::llevaA(archivo, retencion.get()))
        throw errorEnUso(rutaArchivo);
    // Kept in exclusive mode from the first read, so that SQLite keeps the
    // write-ahead log's index in its own memory (there is no shared index
    // without locks).
    ejecutaAlAbrir("PRAGMA locking_mode=EXCLUSIVE");
    // Checked before anything is written to it; the transaction only reads
    // (a killed session's log is applied first).
    ejecutaAlAbrir("BEGIN");
    valida();
    ejecutaAlAbrir("ROLLBACK");
    return sustituir;
}

void BancoMemoria::sustituyePorCopiaPrivada(const QString& archivo)
{
    const QString contexto = QStringLiteral("No se puede hacer privada la imagen de memoria %1").arg(rutaArchivo);
    try {
        // The old file whole by itself first: a killed session's log, read
        // so far, goes into it, so that until the copy takes the name the
        // old file alone holds every byte. A file in write-ahead-log mode
        // (an earlier version's at rest, or a killed session's) is taken
        // back to rollback mode, which writes a rollback journal.
        {
            Sentencia modo(db, "PRAGMA journal_mode=DELETE");
            if (!modo.get() || sqlite3_step(modo.get()) != SQLITE_ROW)
                throw ErrorMemoria(QStringLiteral("%1: %2").arg(contexto, motivoDe(db)),
                                   sinEspacio(db) ? ErrorMemoria::Causa::SinEspacio : ErrorMemoria::Causa::Otra);
            if (sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(modo.get(), 0)), "delete") != 0)
                throw ErrorMemoria(mensajeSinEscritura(QStringLiteral("no se puede llevar su diario al archivo")));
        }
        sqlite3_close(db);
        db = nullptr;
        // Built from the cells as any copy is, and placed as any save is:
        // the old file stays held, and whole, until the copy is on the disk
        // and bears its name, and its logs go before.
        QString motivo;
        const QByteArray bytes = construyeImagen(celdas, motivo);
        if (bytes.isEmpty())
            throw ErrorMemoria(QStringLiteral("%1: %2").arg(contexto, motivo));
        guarda(bytes, archivo, Colocacion::Sustituye, ArchivoProvisional::Permisos::Privados, contexto, rutaArchivo,
               retencion.get());
    } catch (const ErrorMemoria& e) {
        // With no room for a copy (a full disk, a spent quota), whether the
        // journal or the copy found it, the file held is narrowed in place
        // instead, as an image that is not replaced is: a descriptor
        // another user kept stays open, but the program starts. A journal
        // that found no room was rolled back, and the file left whole.
        if (e.causa() != ErrorMemoria::Causa::SinEspacio)
            throw;
        restringeASuDueno(retencion.get());
    }
    sqlite3_close(db);
    db = nullptr;
    retencion.cierra();
}

void BancoMemoria::quitaDiarioAjeno(const QString& archivo) const
{
    // Looked at and cleared under the hold of the file, so that the log of
    // a session that holds it is never taken for a stranger.
    if (!enModoRollback(retencion.get()))
        return;
    QString motivo;
    for (const char* sufijo : sufijosWal)
        if (!quitaArchivo(archivo + QLatin1String(sufijo), motivo))
            throw ErrorMemoria(mensajeSinEscritura(
                QStringLiteral("no se puede borrar un diario que no es suyo, %1").arg(motivo)));
}

QString BancoMemoria::mensajeSinEscritura(const QString& motivo) const
{
    return QStringLiteral("La imagen de memoria %1 no se puede escribir (%2): compruebe que ni el archivo ni su "
                          "carpeta son de solo lectura.")
        .arg(rutaArchivo, motivo);
}

void BancoMemoria::ejecutaAlAbrir(const char* sql)
{
    char* resultado = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &resultado);
    sqlite3_free(resultado);
    // journal_mode answers with the mode it could set, not with an error.
    if (rc == SQLITE_OK && !sqlite3_stricmp(sql, "PRAGMA journal_mode=WAL")) {
        Sentencia modo(db, "PRAGMA journal_mode");
        if (modo.get() && sqlite3_step(modo.get()) == SQLITE_ROW
            && sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(modo.get(), 0)), "wal") != 0)
            throw ErrorMemoria(mensajeSinEscritura(QStringLiteral("no se puede crear su diario")));
        return;
    }
    if (rc == SQLITE_OK)
        return;
    const QString motivo = motivoDe(db);
    switch (sqlite3_extended_errcode(db) & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw errorEnUso(rutaArchivo);
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw ErrorMemoria(mensajeSinEscritura(motivo));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw ErrorMemoria(
            QStringLiteral("El archivo %1 no es una imagen de memoria válida: %2").arg(rutaArchivo, motivo));
    default:
        throw ErrorMemoria(QStringLiteral("Error en la imagen de memoria %1: %2").arg(rutaArchivo, motivo));
    }
}

BancoMemoria::~BancoMemoria()
{
    cierra();
}

void BancoMemoria::cierra()
{
    for (sqlite3_stmt*& s : escrituras) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    // Back to rollback mode, which first puts the log into the file and
    // removes it: an image at rest has no log, so a log found beside a file
    // in rollback mode was written for another file.
    if (enWal)
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    enWal = false;
    sqlite3_close(db);
    db = nullptr;
    retencion.cierra(); // the file is free only once SQLite is done with it
}

void BancoMemoria::ejecuta(const char* sql, const QString& contexto) const
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ErrorMemoria((contexto.isEmpty() ? QStringLiteral("Error en la imagen de memoria %1: %2") : contexto)
                               .arg(rutaArchivo, motivoDe(db)));
}

void BancoMemoria::valida()
{
    const QString noValida = QStringLiteral("El archivo %1 no es una imagen de memoria válida: %2");
    // The 16 page tables and nothing else: a trigger or a view could make
    // the file disagree with what the program shows.
    {
        Sentencia objetos(db, "SELECT \"type\", \"name\" FROM \"sqlite_schema\" ORDER BY \"name\"");
        if (!objetos.get())
            throw ErrorMemoria(noValida.arg(rutaArchivo, motivoDe(db)));
        while (sqlite3_step(objetos.get()) == SQLITE_ROW) {
            const QString tipo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objetos.get(), 0)));
            const QString nombre =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objetos.get(), 1)));
            bool esPagina = false;
            for (int p = 0; p < numPaginas && !esPagina; ++p)
                esPagina = nombre == nombreTabla(p);
            if (tipo != QStringLiteral("table") || !esPagina)
                throw ErrorMemoria(noValida.arg(
                    rutaArchivo, QStringLiteral("contiene %1 \"%2\", que no es una de sus 16 tablas")
                                     .arg(nombreDeObjeto(tipo), nombre)));
        }
    }
    for (int p = 0; p < numPaginas; ++p) {
        const QString tabla = nombreTabla(p);
        Sentencia filas(db, "SELECT " + listaColumnas() + " FROM " + tablaSql(p) + " ORDER BY \"indice\"");
        if (!filas.get()) {
            // SQLite's own text tells which name is missing; it is read
            // here, never shown.
            const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
            const QString faltaColumna = QStringLiteral("no such column: ");
            if (texto.startsWith(QStringLiteral("no such table")))
                throw ErrorMemoria(noValida.arg(rutaArchivo, QStringLiteral("falta la tabla %1").arg(tabla)));
            if (texto.startsWith(faltaColumna))
                throw ErrorMemoria(noValida.arg(rutaArchivo, QStringLiteral("falta un campo en la tabla %1 (%2)")
                                                                 .arg(tabla, texto.mid(faltaColumna.size()))));
            throw ErrorMemoria(noValida.arg(rutaArchivo, motivoDe(db)));
        }
        int esperado = 0;
        int rc;
        while ((rc = sqlite3_step(filas.get())) == SQLITE_ROW) {
            if (esperado > 255 || sqlite3_column_type(filas.get(), 0) != SQLITE_INTEGER
                || sqlite3_column_int(filas.get(), 0) != esperado)
                throw ErrorMemoria(noValida.arg(
                    rutaArchivo, QStringLiteral("los registros de la tabla %1 no son 0 a 255").arg(tabla)));
            for (int c = 0; c < 16; ++c) {
                const unsigned char* texto = sqlite3_column_text(filas.get(), c + 1);
                const int largo = sqlite3_column_bytes(filas.get(), c + 1);
                const int alto = texto && largo == 2 ? Hex::digito(char16_t(texto[0])) : -1;
                const int bajo = texto && largo == 2 ? Hex::digito(char16_t(texto[1])) : -1;
                const int direccion = p * tamPagina + esperado * 16 + c;
                if (alto < 0 || bajo < 0)
                    throw ErrorMemoria(noValida.arg(
                        rutaArchivo, QStringLiteral("la celda %1 no contiene dos dígitos hexadecimales")
                                         .arg(Hex::texto(quint32(direccion), 4))));
                celdas[direccion] = quint8(alto * 16 + bajo);
            }
            ++esperado;
        }
        if (rc != SQLITE_DONE)
            throw ErrorMemoria(noValida.arg(rutaArchivo, motivoDe(db)));
        if (esperado != 256)
            throw ErrorMemoria(noValida.arg(
                rutaArchivo, QStringLiteral("los registros de la tabla %1 no son 0 a 255").arg(tabla)));
    }
}

sqlite3_stmt* BancoMemoria::sentenciaEscritura(int pagina, int campo)
{
    sqlite3_stmt*& s = escrituras[pagina * 16 + campo];
    if (!s) {
        const QByteArray sql =
            "UPDATE " + tablaSql(pagina) + " SET \"" + digitos[campo] + "h\" = ? WHERE \"indice\" = ?";
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            s = nullptr;
            throw ErrorMemoria(QStringLiteral("No se puede escribir en la imagen de memoria %1: %2")
                                   .arg(rutaArchivo, motivoDe(db)));
        }
    }
    return s;
}

void BancoMemoria::escribe(quint16 direccion, quint8 valor)
{
    if (celdas[direccion] == valor)
        return; // already in the file
    sqlite3_stmt* s = sentenciaEscritura(direccion >> 12, direccion & 15);
    const char texto[2] = {digitos[valor >> 4], digitos[valor & 15]};
    sqlite3_bind_text(s, 1, texto, 2, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, (direccion >> 4) & 0xFF);
    const int rc = sqlite3_step(s);
    const int cambios = sqlite3_changes(db);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE || cambios != 1)
        throw ErrorMemoria(QStringLiteral("No se puede escribir en la imagen de memoria %1: %2")
                               .arg(rutaArchivo, rc != SQLITE_DONE ? motivoDe(db)
                                                                   : QStringLiteral("falta el registro")));
    celdas[direccion] = valor;
}

void BancoMemoria::escribeBloque(quint16 desde, const std::vector<quint8>& valores)
{
    enTransaccion([&] {
        quint16 d = desde;
        for (quint8 v : valores)
            escribe(d++, v);
    });
}

void BancoMemoria::enTransaccion(const std::function<void()>& trabajo)
{
    if (!sqlite3_get_autocommit(db)) {
        trabajo(); // part of the transaction already open
        return;
    }
    const QString contexto = QStringLiteral("No se puede escribir en la imagen de memoria %1: %2");
    ejecuta("BEGIN", contexto);
    const auto copia = celdas;
    try {
        trabajo();
        ejecuta("COMMIT", contexto);
    } catch (...) {
        // A failed commit may have ended the transaction already; then the
        // rollback has nothing to undo.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        celdas = copia;
        throw;
    }
}

std::array<quint8, BancoMemoria::tamPagina> BancoMemoria::leePagina(int pagina) const
{
    std::array<quint8, tamPagina> datos;
    std::copy_n(celdas.begin() + (pagina & 15) * tamPagina, tamPagina, datos.begin());
    return datos;
}

void BancoMemoria::borraPagina(int pagina)
{
    QByteArray sql = "UPDATE " + tablaSql(pagina);
    for (int c = 0; c < 16; ++c)
        sql += QByteArray(c ? ", \"" : " SET \"") + digitos[c] + "h\" = '00'";
    ejecuta(sql.constData(), QStringLiteral("No se puede borrar la página de la imagen de memoria %1: %2"));
    std::fill_n(celdas.begin() + (pagina & 15) * tamPagina, tamPagina, quint8(0));
}

void BancoMemoria::borraTodo()
{
    const QString contexto = QStringLiteral("No se puede borrar la imagen de memoria %1: %2");
    ejecuta("BEGIN", contexto);
    const auto copia = celdas;
    try {
        for (int p = 0; p < numPaginas; ++p)
            borraPagina(p);
        ejecuta("COMMIT", contexto);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        celdas = copia;
        throw;
    }
}

void BancoMemoria::copiaA(const QString& destino) const
{
    // Onto its own file there is nothing to copy (every write is in the
    // file already), and a replaced file would leave this image writing into
    // a file no name leads to.
    if (esSuArchivo(destino))
        return;
    const QString contexto = QStringLiteral("No se puede copiar la imagen de memoria a %1").arg(destino);
    // A self-contained copy of what the image holds, in rollback mode and
    // without a log, as its file alone holds it.
    QString motivo;
    const QByteArray bytes = construyeImagen(celdas, motivo);
    if (bytes.isEmpty())
        throw ErrorMemoria(QStringLiteral("%1: %2").arg(contexto, motivo));
    // Through a symbolic link the file it leads to is replaced; the link stays.
    guarda(bytes, ArchivoProvisional::destinoFinal(destino), Colocacion::Sustituye,
           ArchivoProvisional::Permisos::Heredados, contexto, destino);
}

bool BancoMemoria::esSuArchivo(const QString& ruta) const
{
    const auto propio = NodoArchivo::deDescriptor(retencion.get());
    return propio && NodoArchivo::deRuta(ruta) == propio;
}
