#pragma once

#include "platform/Descriptor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// The memory image: the machine's 64 KB kept in an SQLite file of 16 page
/// tables "TABLA0" ... "TABLAF", each with 256 records keyed 0-255 by the
/// column "indice" and 16 text fields "0h" ... "Fh" holding one byte as two
/// upper-case hex digits.
///
/// Every write is in the file before the call returns (one autocommitted
/// update in write-ahead-log mode, without a disk flush per byte), so a crash
/// of the program loses nothing. The file is held exclusively while open, by
/// a lock that nothing else this process opens or closes can release, and
/// all access goes through this object, which keeps a coherent copy of the
/// cells for reading. Closed, an image is back in rollback mode with its log
/// in the file, so that a file at rest needs no log.
///
/// Failures throw ErrorMemoria with a message for the user; a failed write
/// leaves both the file and the copy as they were.
class BancoMemoria
{
public:
    static constexpr int numPaginas = 16;
    static constexpr int tamPagina = 4096;

    /// Who may read and write an image: a blank one once it is made, an
    /// existing one once it is open.
    enum class Acceso {
        Comun,   ///< made: as the file it replaces, or, under a new name, as
                 ///< any file the user creates (the umask's mode); opened:
                 ///< as it is
        Privado, ///< its user alone (0600), whatever the umask: the working
                 ///< image, the program's own state, which another user
                 ///< could otherwise open and lock
    };

    /// Opens an existing image. A file that is missing, is not a database,
    /// lacks a table, a record or a field, holds a cell that is not two hex
    /// digits, or holds any schema object besides the 16 tables (a trigger,
    /// a view, an index), is refused as a whole. A file another copy holds,
    /// one another program locks (a reader, a save at work over it), or one
    /// that cannot be written (read-only, or in a read-only folder), is
    /// refused with a message that says so, as is a file in a folder that
    /// cannot be searched, or one whose logs' names would be too long for
    /// the filesystem. The log of a session that was
    /// killed is applied; a write-ahead log beside a file in rollback mode
    /// belongs to another file and is removed unapplied (never while another
    /// copy holds the file). A file that another copy replaced while it was
    /// being opened is refused as in use.
    ///
    /// Opened with Acceso::Privado, a file its user owns that lets the group
    /// or others in, and that another user may therefore hold open from
    /// before, is checked and replaced by a copy that no one else has open,
    /// its user's alone (0600), with the same bytes of memory, placed as a
    /// save places a file (the old file held, and whole, until the copy
    /// bears its name); the copy is what is opened. Where the disk or the
    /// quota has no room for that, the file is narrowed in place as any
    /// other is, and opened as it is. Any other file its user
    /// owns is narrowed, once held and before SQLite reads it or makes its
    /// logs, to its user alone, through the descriptor that holds it. A file
    /// of another user's, or one whose filesystem keeps no modes (FAT),
    /// stays as it is and is not refused for that.
    explicit BancoMemoria(const QString& ruta, Acceso acceso = Acceso::Comun);
    ~BancoMemoria();
    BancoMemoria(const BancoMemoria&) = delete;
    BancoMemoria& operator=(const BancoMemoria&) = delete;

    /// What a blank image does with a file that already has its name.
    enum class Creacion {
        Sustituye, ///< replaces it, unless another copy holds it
        SiFalta,   ///< leaves it: the blank image is made only where the name is free
                   ///< (or an empty file, which holds no image, stands there)
    };

    /// Creates a blank image (every cell "00") at the path, on any
    /// filesystem (a FAT stick too). It takes the
    /// name, and the logs of that name go, only once it is complete and on
    /// the disk; a file another copy holds is never replaced (the message
    /// says it is in use), nor the log of an image that is open. Through a symbolic link the file it leads to is
    /// replaced. Returns false when, with SiFalta, the name was taken (an
    /// image that stands there keeps its permissions).
    static bool creaEnBlanco(const QString& ruta, Creacion creacion = Creacion::Sustituye,
                             Acceso acceso = Acceso::Comun);

    /// The table name of a page 0-15: "TABLA0" ... "TABLAF".
    static QString nombreTabla(int pagina);
    /// The field name of an address's last digit: "0h" ... "Fh".
    static QString nombreCampo(int digito);

    const QString& ruta() const { return rutaArchivo; }

    /// The byte at an address.
    quint8 lee(quint16 direccion) const { return celdas[direccion]; }
    /// Stores one byte.
    void escribe(quint16 direccion, quint8 valor);
    /// Stores consecutive bytes (wrapping past FFFFh) in one transaction.
    void escribeBloque(quint16 desde, const std::vector<quint8>& valores);
    /// Runs `trabajo` as one transaction of the image: the writes it makes
    /// reach the file together when it returns; when it throws, or the
    /// file refuses them, none does (file and cells stay as they were) and
    /// the exception goes on to the caller. Inside another transaction it
    /// just runs, as part of that one.
    void enTransaccion(const std::function<void()>& trabajo);

    /// The 4096 bytes of a page, in address order.
    std::array<quint8, tamPagina> leePagina(int pagina) const;
    /// Sets every cell of one page to "00".
    void borraPagina(int pagina);
    /// Sets every cell of the image to "00", in one transaction.
    void borraTodo();
    /// Writes a complete copy of the image to another file, self-contained
    /// (in rollback mode, without a log), replacing any file there, and the
    /// logs of that name, only once the copy is complete and on the disk.
    /// A file another copy holds is never replaced: the copy is refused as
    /// in use (as locked, when another program locks it); nor is the log of
    /// an image that is open. Through a symbolic link the file it leads to is replaced and
    /// the link stays. The image stays open as it was; onto its own file it
    /// does nothing.
    void copiaA(const QString& destino) const;

    /// Whether a path leads to this image's own file, under whatever name.
    bool esSuArchivo(const QString& ruta) const;

private:
    /// Holds the file at `archivo` (the end of the path's links), and opens
    /// and checks it with SQLite, in exclusive locking mode and still in the
    /// journal mode it had. With Acceso::Privado, true when it is to be
    /// replaced by a private copy, and otherwise it is narrowed.
    bool tomaYValida(const QString& archivo, Acceso acceso);
    /// Replaces the file held and checked at `archivo` by a copy of its
    /// cells that is its user's alone, then lets go of both; the old file
    /// keeps its name until the copy is complete. Where there is no room to
    /// make the copy (for the copy itself, or for the rollback journal that
    /// first takes a file in write-ahead-log mode back to rollback mode),
    /// the file held is made its user's alone in place instead.
    void sustituyePorCopiaPrivada(const QString& archivo);
    /// Runs statements that return no rows; throws with the given context.
    void ejecuta(const char* sql, const QString& contexto) const;
    void valida();
    /// Runs one statement of the opening; a failure is told as what it means
    /// to the user (in use, not writable, not an image).
    void ejecutaAlAbrir(const char* sql);
    QString mensajeSinEscritura(const QString& motivo) const;
    /// Removes a write-ahead log (and its index) found beside a file in
    /// rollback mode, before SQLite applies it: an image leaves write-ahead
    /// mode only once its own log is in the file and gone, so such a log
    /// was written for another file of the same name.
    void quitaDiarioAjeno(const QString& archivo) const;
    sqlite3_stmt* sentenciaEscritura(int pagina, int campo);
    void cierra();

    QString rutaArchivo;
    Descriptor retencion; // the open file, holding SQLite's lock bytes
    sqlite3* db = nullptr;
    bool enWal = false; // opened and checked: closing leaves write-ahead mode
    std::array<quint8, 65536> celdas{};
    std::array<sqlite3_stmt*, numPaginas * 16> escrituras{}; // prepared per page and field
};
