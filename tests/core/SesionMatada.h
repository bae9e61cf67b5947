#pragma once

// Sessions of the memory image that end in a crash: a child process works on
// an image file and is killed with SIGKILL while it still holds the file.
#include "core/BancoMemoria.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

/// Runs `trabajo` in a child process, which then waits, holding whatever it
/// opened, until it is killed with SIGKILL. Meanwhile the parent runs
/// `mientras`, given the child's process, and then the child runs
/// `despues`, still holding it all. True when the child's work was done and
/// it died of the signal.
inline bool muereTrasTrabajo(const std::function<void()>& trabajo, const std::function<void(pid_t)>& mientras,
                             const std::function<void()>& despues = {})
{
    int tubo[2];
    int vuelta[2];
    if (pipe(tubo) != 0)
        return false;
    if (pipe(vuelta) != 0) {
        close(tubo[0]);
        close(tubo[1]);
        return false;
    }
    const pid_t hijo = fork();
    if (hijo < 0)
        return false;
    const char listo = 'x';
    if (hijo == 0) {
        close(tubo[0]);
        close(vuelta[1]);
        try {
            trabajo();
            if (write(tubo[1], &listo, 1) != 1)
                _exit(1);
            char sigue = 0;
            if (read(vuelta[0], &sigue, 1) != 1)
                _exit(1);
            if (despues)
                despues();
        } catch (...) {
            _exit(1);
        }
        if (write(tubo[1], &listo, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(tubo[1]);
    close(vuelta[0]);
    char leido = 0;
    bool hecho = read(tubo[0], &leido, 1) == 1;
    if (hecho && mientras)
        mientras(hijo);
    hecho = hecho && write(vuelta[1], &listo, 1) == 1 && read(tubo[0], &leido, 1) == 1;
    close(tubo[0]);
    close(vuelta[1]);
    kill(hijo, SIGKILL);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return hecho && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

/// The same, with work meanwhile that needs not know the child.
inline bool muereTrasTrabajo(const std::function<void()>& trabajo, const std::function<void()>& mientras = {},
                             const std::function<void()>& despues = {})
{
    std::function<void(pid_t)> conHijo;
    if (mientras)
        conHijo = [&](pid_t) { mientras(); };
    return muereTrasTrabajo(trabajo, conHijo, despues);
}

/// Runs `trabajo` in a child process with the file size limit's signal
/// ignored, so that a write past a limit the work sets fails instead of
/// ending the child. Returns the code `trabajo` returned (0 for all went as
/// expected), 98 when it threw, or -1 when the child did not end normally.
inline int codigoEnHijo(const std::function<int()>& trabajo)
{
    const pid_t hijo = fork();
    if (hijo < 0)
        return -1;
    if (hijo == 0) {
        signal(SIGXFSZ, SIG_IGN);
        int codigo = 98;
        try {
            codigo = trabajo();
        } catch (...) {
        }
        _exit(codigo);
    }
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

/// A session that opens the image, stores one byte and is killed: the byte
/// is left in the image's write-ahead log.
inline bool escribeYMuere(const QString& ruta, quint16 direccion, quint8 valor)
{
    return muereTrasTrabajo([&] {
        // Never closed: the process dies holding it.
        auto* banco = new BancoMemoria(ruta);
        banco->escribe(direccion, valor);
    });
}

/// A session of another program that changes every page of an image in
/// rollback mode and is killed before it commits: the pages as they were are
/// left in the image's rollback journal, which SQLite plays back into the
/// file of that name when it next opens it.
inline bool cambiaSinConfirmarYMuere(const QString& ruta)
{
    return muereTrasTrabajo([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw 1;
        // A small cache spills the changed pages into the file before the
        // commit, so the journal is hot.
        QByteArray sql = "PRAGMA cache_size=2; BEGIN;";
        for (int p = 0; p < BancoMemoria::numPaginas; ++p)
            sql += " UPDATE \"" + BancoMemoria::nombreTabla(p).toLatin1() + "\" SET \"5h\" = 'EE';";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw 2;
    });
}
