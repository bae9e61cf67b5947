#pragma once

// Another user's program that opened a file while its mode let it, and keeps
// the descriptor: nobody, in a process of its own, which goes with this
// object however the test ends. Only root can start it.
#include "platform/RetencionImagen.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class LectorAjeno
{
public:
    /// The other user.
    static constexpr uid_t nobody = 65534;

    /// The lock it takes, when asked, through the descriptor it kept.
    enum class Cerrojo {
        DeProceso,        ///< a process's record lock (F_SETLK), as an SQLite reader takes
        DeArchivoAbierto, ///< an open-file lock (F_OFD_SETLK)
    };

    /// Starts the process, which opens `ruta` read-only as nobody.
    explicit LectorAjeno(const QString& ruta)
    {
        const QByteArray nativa = QFile::encodeName(ruta); // the child only makes system calls
        int orden[2];
        int respuesta[2];
        if (::pipe2(orden, O_CLOEXEC) != 0)
            return;
        if (::pipe2(respuesta, O_CLOEXEC) != 0) {
            ::close(orden[0]);
            ::close(orden[1]);
            return;
        }
        hijo = ::fork();
        if (hijo == 0) {
            ::close(orden[1]);
            ::close(respuesta[0]);
            atiende(nativa.constData(), orden[0], respuesta[1]);
        }
        ::close(orden[0]);
        ::close(respuesta[1]);
        haciaHijo = orden[1];
        desdeHijo = respuesta[0];
        abrio = hijo > 0 && respuestaDelHijo() == 'a';
    }

    ~LectorAjeno()
    {
        if (hijo > 0) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, nullptr, 0);
        }
        ::close(haciaHijo);
        ::close(desdeHijo);
    }

    LectorAjeno(const LectorAjeno&) = delete;
    LectorAjeno& operator=(const LectorAjeno&) = delete;

    /// Whether it opened the file.
    bool abierto() const { return abrio; }

    /// Takes a shared lock over the bytes an image's hold covers, through
    /// the descriptor it opened, and keeps it. True when it took it.
    bool bloquea(Cerrojo cerrojo)
    {
        const char pedido = cerrojo == Cerrojo::DeProceso ? 'p' : 'o';
        return ::write(haciaHijo, &pedido, 1) == 1 && respuestaDelHijo() == '1';
    }

private:
    /// The process: opens the file as nobody, says whether it could ("a" or
    /// "n"), then takes each lock asked for ("1" taken, "0" refused) until
    /// its orders end.
    [[noreturn]] static void atiende(const char* ruta, int orden, int respuesta)
    {
        auto dice = [respuesta](char c) {
            if (::write(respuesta, &c, 1) != 1)
                ::_exit(1);
        };
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(1);
        const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
        dice(fd >= 0 ? 'a' : 'n');
        char pedido = 0;
        while (::read(orden, &pedido, 1) == 1) {
            struct flock cerrojo {};
            cerrojo.l_type = F_RDLCK;
            cerrojo.l_whence = SEEK_SET;
            cerrojo.l_start = RetencionImagen::bytes.inicio;
            cerrojo.l_len = RetencionImagen::bytes.largo;
            dice(::fcntl(fd, pedido == 'p' ? F_SETLK : F_OFD_SETLK, &cerrojo) == 0 ? '1' : '0');
        }
        ::_exit(0);
    }

    /// The process's next answer, or 0 when none comes within 20 s.
    char respuestaDelHijo() const
    {
        pollfd espera{desdeHijo, POLLIN, 0};
        char c = 0;
        if (::poll(&espera, 1, 20000) == 1 && ::read(desdeHijo, &c, 1) == 1)
            return c;
        return 0;
    }

    pid_t hijo = -1;
    int haciaHijo = -1;
    int desdeHijo = -1;
    bool abrio = false;
};
