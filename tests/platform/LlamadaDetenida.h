#pragma once

// A child process stopped at the entry to a given system call, before the
// kernel runs it: the parent follows the child call by call (ptrace), so a
// save can be killed with SIGKILL exactly there, or left stopped there,
// holding what it holds, while the parent works.
#include <QString>

#include <csignal>
#include <functional>
#include <vector>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
            causa = QStringLiteral("fork failed");
            return;
        }
        if (hijo == 0) {
            if (antes)
                antes();
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(97);
            ::raise(SIGSTOP);
            trabajo();
            ::_exit(0);
        }
        int estado = 0;
        if (::waitpid(hijo, &estado, 0) != hijo || !WIFSTOPPED(estado)) {
            causa = QStringLiteral("the child cannot be followed (ptrace is not allowed here)");
            recoge();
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
                causa = QStringLiteral("the child ended (status %1) before the call").arg(estado);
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
                causa = QStringLiteral("the kernel does not tell the call");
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
};
