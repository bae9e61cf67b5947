#pragma once

// A child process stopped at the entry to a given system call, before the
// kernel runs it: the parent follows the child call by call (ptrace), so a
// save can be killed with SIGKILL exactly there, or left stopped there,
// holding what it holds, while the parent works. The stop comes before a
// seccomp filter the child installed refuses the call.
#include "tests/platform/FaltaHerramienta.h"

#include <QString>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

/// The system calls that rename a file, on this architecture: aarch64 has
/// no rename, riscv64 no renameat.
inline std::vector<long> renombres()
{
    std::vector<long> llamadas{SYS_renameat2};
#ifdef SYS_renameat
    llamadas.push_back(SYS_renameat);
#endif
#ifdef SYS_rename
    llamadas.push_back(SYS_rename);
#endif
    return llamadas;
}

/// The system calls that give a file another name.
inline std::vector<long> enlaces()
{
    std::vector<long> llamadas{SYS_linkat};
#ifdef SYS_link
    llamadas.push_back(SYS_link);
#endif
    return llamadas;
}

class LlamadaDetenida
{
public:
    /// Runs `trabajo` in a child process and stops it at the `vez`-th entry
    /// to any of the system calls `llamadas` (SYS_... numbers). The child
    /// runs `antes` first, before it is followed.
    LlamadaDetenida(const std::function<void()>& trabajo, const std::vector<long>& llamadas, int vez = 1,
                    const std::function<void()>& antes = {})
    {
        hijo = ::fork();
        if (hijo < 0) {
            causa = QStringLiteral("fork failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            hijo = 0;
            return;
        }
        if (hijo == 0) {
            if (antes)
                antes();
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(sinPtrace);
            ::raise(SIGSTOP);
            trabajo();
            ::_exit(0);
        }
        int estado = 0;
        if (::waitpid(hijo, &estado, 0) != hijo) {
            causa = QStringLiteral("the child was lost before it was followed");
            recoge();
            return;
        }
        if (WIFEXITED(estado) && WEXITSTATUS(estado) == sinPtrace) {
            causa = QStringLiteral("the child cannot be followed (ptrace is not allowed here)");
            sinSeguir = true;
            hijo = 0;
            return;
        }
        if (!WIFSTOPPED(estado)) {
            causa = QStringLiteral("the child %1 before it was followed").arg(fin(estado));
            hijo = 0;
            return;
        }
        ::ptrace(PTRACE_SETOPTIONS, hijo, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        int senal = 0;
        int vistas = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, hijo, nullptr, senal) != 0 || ::waitpid(hijo, &estado, 0) != hijo) {
                causa = QStringLiteral("the child could not be followed");
                recoge();
                return;
            }
            if (WIFEXITED(estado) || WIFSIGNALED(estado)) {
                // The work went on without the call: what the test meant to
                // stop is not there any more.
                causa = QStringLiteral("the child %1 without making the call to stop at "
                                       "(number %3 of those awaited; it made %2)")
                            .arg(fin(estado))
                            .arg(vistas)
                            .arg(vez);
                hijo = 0;
                return;
            }
            senal = 0;
            if (WSTOPSIG(estado) != (SIGTRAP | 0x80)) {
                senal = WSTOPSIG(estado); // the child's own signal, passed on
                continue;
            }
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, hijo, sizeof info, &info) <= 0) {
                // Kernels before 5.3 do not tell the call.
                causa = QStringLiteral("the kernel does not tell the call (PTRACE_GET_SYSCALL_INFO)");
                sinSeguir = true;
                recoge();
                return;
            }
            if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
                continue;
            for (const long llamada : llamadas)
                if (long(info.entry.nr) == llamada && ++vistas == vez)
                    return; // stopped there
        }
    }

    ~LlamadaDetenida() { recoge(); }
    LlamadaDetenida(const LlamadaDetenida&) = delete;
    LlamadaDetenida& operator=(const LlamadaDetenida&) = delete;

    /// Whether the child is stopped at the call; `motivo` says why not.
    bool detenido() const { return hijo > 0 && causa.isEmpty(); }
    QString motivo() const { return causa; }
    /// Whether it is not stopped because this machine does not let a
    /// process follow its child: a missing tool, not a fault of the work.
    bool sinSeguimiento() const { return sinSeguir; }

    /// Kills the stopped child with SIGKILL; true when it died of it.
    bool mata()
    {
        if (hijo <= 0)
            return false;
        ::kill(hijo, SIGKILL);
        int estado = 0;
        const bool bien = ::waitpid(hijo, &estado, 0) == hijo && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
        hijo = 0;
        return bien;
    }

    /// Lets the stopped child go on, no longer followed, and waits for it
    /// to end: the code it exited with, or -1 when it did not exit.
    int sigue()
    {
        if (hijo <= 0)
            return -1;
        int estado = 0;
        const bool bien = ::ptrace(PTRACE_DETACH, hijo, nullptr, 0) == 0 && ::waitpid(hijo, &estado, 0) == hijo;
        hijo = 0;
        return bien && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }

private:
    /// The child's exit code when it may not be followed.
    static constexpr int sinPtrace = 97;

    static QString fin(int estado)
    {
        if (WIFSIGNALED(estado))
            return QStringLiteral("was killed by signal %1").arg(WTERMSIG(estado));
        return QStringLiteral("ended with code %1").arg(WEXITSTATUS(estado));
    }

    void recoge()
    {
        if (hijo > 0) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, nullptr, 0);
        }
        hijo = 0;
    }

    pid_t hijo = 0;
    QString causa;
    bool sinSeguir = false;
};

/// Returns from the test function unless `detenida` (a LlamadaDetenida) is
/// stopped at its call: a child that could not be followed skips the test
/// (fails it under VESCORA_CI=1); a child that ended without the call, or
/// was lost, fails it.
#define EXIGE_DETENCION(detenida) EXIGE_O_FALTA((detenida).detenido(), (detenida).sinSeguimiento(), (detenida).motivo())
