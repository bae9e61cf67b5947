#pragma once

// Another copy of the program with a memory image open: a real process that
// holds the image as a running copy does.
#include "core/BancoMemoria.h"

#include <QString>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

/// A child process that opens the image `ruta` and keeps it open until this
/// object goes, or until the test dies should it be killed first.
class OtraCopia
{
public:
    explicit OtraCopia(const QString& ruta)
    {
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0)
            return;
        const pid_t padre = ::getpid();
        hijo = ::fork();
        if (hijo == 0) {
            ::close(tubo[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != padre)
                ::_exit(1);
            try {
                [[maybe_unused]] const auto* abierta = new BancoMemoria(ruta);
            } catch (...) {
                ::_exit(1);
            }
            const char listo = 'x';
            if (::write(tubo[1], &listo, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(tubo[1]);
        pollfd espera {tubo[0], POLLIN, 0};
        char leido = 0;
        abierta = hijo > 0 && ::poll(&espera, 1, 30000) == 1 && ::read(tubo[0], &leido, 1) == 1;
        ::close(tubo[0]);
    }
    ~OtraCopia()
    {
        if (hijo <= 0)
            return;
        ::kill(hijo, SIGKILL);
        // A tracer hears of its child's stops too: waited for until it ends.
        int estado = 0;
        while (::waitpid(hijo, &estado, 0) == hijo && !WIFEXITED(estado) && !WIFSIGNALED(estado)) {
        }
    }
    OtraCopia(const OtraCopia&) = delete;
    OtraCopia& operator=(const OtraCopia&) = delete;

    /// Whether the child has the image open.
    bool lista() const { return abierta; }
    /// The child's process.
    pid_t proceso() const { return hijo; }

private:
    pid_t hijo = -1;
    bool abierta = false;
};
