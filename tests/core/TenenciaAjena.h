#pragma once

// Another process that holds a memory image's file while a test works:
// another copy with the image open, or a program that locks the bytes an
// image's hold covers and holds no image (a reader, an SQLite program, a
// save at work over the file).
#include "core/BancoMemoria.h"
#include "platform/RetencionImagen.h"
#include "tests/core/SesionMatada.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>

/// Who holds the file, and how.
enum class Tenencia {
    OtraCopia,      ///< another copy of the program has the image open
    Lector,         ///< a reader that opened it read-only and took a shared
                    ///< process lock over the bytes an image's hold covers
    Entero,         ///< a program that locks the whole file exclusively
    LectorSqlite,   ///< an SQLite program in a read transaction: its shared
                    ///< lock on part of those bytes
    EscritorSqlite, ///< an SQLite program in a write transaction: its
                    ///< exclusive lock on one of them, its shared lock on others
    ExclusivaSqlite, ///< an SQLite program in its exclusive state (BEGIN
                     ///< EXCLUSIVE): its exclusive process locks on the
                     ///< pending, reserved and shared bytes, which the kernel
                     ///< reports as one lock over exactly those an image's
                     ///< hold covers
    ModoExclusivoSqlite, ///< an SQLite program in exclusive locking mode
                         ///< after a write: the same locks, kept after the
                         ///< commit
    Guardado,       ///< a save at work over the file: the shared hold every
                    ///< save keeps until its file is in place
};

/// Every holder, with the words a row names it by.
inline std::vector<std::pair<Tenencia, const char*>> tenencias()
{
    return {{Tenencia::OtraCopia, "held by another copy"},
            {Tenencia::Lector, "locked by a reader"},
            {Tenencia::Entero, "locked whole by another program"},
            {Tenencia::LectorSqlite, "read by an SQLite program"},
            {Tenencia::EscritorSqlite, "written by an SQLite program"},
            {Tenencia::ExclusivaSqlite, "under BEGIN EXCLUSIVE of an SQLite program"},
            {Tenencia::ModoExclusivoSqlite, "written in exclusive locking mode by an SQLite program"},
            {Tenencia::Guardado, "under a save at work"}};
}

/// Runs `mientras`, given the child's process, while a child process holds
/// the image file at `ruta` as `tenencia` says; the child is killed
/// afterwards. False when the child could not take its hold.
inline bool retenidaMientras(Tenencia tenencia, const QString& ruta, const std::function<void(pid_t)>& mientras)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    return muereTrasTrabajo(
        [&] {
            // Never let go: the process dies holding it.
            switch (tenencia) {
            case Tenencia::OtraCopia: {
                [[maybe_unused]] const auto* abierta = new BancoMemoria(ruta);
                return;
            }
            case Tenencia::Lector:
            case Tenencia::Entero: {
                const bool lector = tenencia == Tenencia::Lector;
                const int fd = ::open(nativa.constData(), (lector ? O_RDONLY : O_RDWR) | O_CLOEXEC);
                struct flock cerrojo {};
                cerrojo.l_type = lector ? F_RDLCK : F_WRLCK;
                cerrojo.l_whence = SEEK_SET;
                cerrojo.l_start = lector ? RetencionImagen::bytes.inicio : 0;
                cerrojo.l_len = lector ? RetencionImagen::bytes.largo : 0;
                if (fd < 0 || ::fcntl(fd, F_SETLK, &cerrojo) != 0)
                    throw 1;
                return;
            }
            case Tenencia::LectorSqlite:
            case Tenencia::EscritorSqlite:
            case Tenencia::ExclusivaSqlite:
            case Tenencia::ModoExclusivoSqlite: {
                sqlite3* db = nullptr;
                const bool lector = tenencia == Tenencia::LectorSqlite;
                const int flags = lector ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
                // A read holds its shared lock to the transaction's end; a
                // write transaction its reserved byte, before it writes; an
                // exclusive transaction every byte from its start; exclusive
                // locking mode every byte from its first write on (the cell
                // written keeps its value).
                const char* sql = lector ? "BEGIN; SELECT count(*) FROM \"TABLA0\";"
                                  : tenencia == Tenencia::EscritorSqlite  ? "BEGIN IMMEDIATE;"
                                  : tenencia == Tenencia::ExclusivaSqlite ? "BEGIN EXCLUSIVE;"
                                                                          : "PRAGMA locking_mode=EXCLUSIVE; UPDATE "
                                                                            "\"TABLA0\" SET \"0h\" = \"0h\" WHERE "
                                                                            "\"indice\" = 0;";
                if (sqlite3_open_v2(nativa.constData(), &db, flags, nullptr) != SQLITE_OK
                    || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw 2;
                return;
            }
            case Tenencia::Guardado: {
                const auto* retencion = new RetencionImagen(ruta);
                if (retencion->obstaculo() != RetencionImagen::Obstaculo::Ninguno)
                    throw 3;
                return;
            }
            }
        },
        mientras);
}

/// The same, with work meanwhile that needs not know the child.
inline bool retenidaMientras(Tenencia tenencia, const QString& ruta, const std::function<void()>& mientras)
{
    return retenidaMientras(tenencia, ruta, [&](pid_t) { mientras(); });
}
