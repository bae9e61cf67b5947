#pragma once

// Work done in a child process whose kernel refuses some system calls with a
// chosen error, as a filesystem without that feature would (a FAT stick
// without unnamed files, renames that keep a name, hard links, permissions or
// extended attributes). The refusal comes from a seccomp filter, so the code
// under test takes its real path to the error. A refusal of only the first
// few calls (a lock request cut short once by a signal) is answered by a
// thread of the child's that the filter hands those calls to.
#include <QByteArray>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

/// One system call the kernel refuses with `codigo`: always, or, with an
/// argument index, only when (that argument & `mascara`) == `valor` (its
/// low 32 bits). With `veces` above 0 only the first `veces` such calls
/// are refused, and every later one goes through; `tras` such calls go
/// through before those.
struct FalloInyectado {
    long llamada;
    int codigo;
    int argumento = -1;
    quint32 mascara = 0;
    quint32 valor = 0;
    int veces = 0;
    int tras = 0;
};

/// Whether a call the filter saw is the one `fallo` names.
inline bool coincide(const FalloInyectado& fallo, const seccomp_data& llamada)
{
    return llamada.nr == fallo.llamada
           && (fallo.argumento < 0
               || (quint32(llamada.args[fallo.argumento]) & fallo.mascara) == fallo.valor);
}

/// Answers, for ever, the calls the filter behind `oyente` hands over: of
/// each counted refusal in `fallos`, the `veces` calls that follow its first
/// `tras` are refused with its code, and the rest go through as they were
/// made. It runs in a thread outside the filter.
inline void atiendeLlamadas(int oyente, const std::vector<FalloInyectado>& fallos)
{
    seccomp_notif_sizes tamanos{};
    if (::syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &tamanos) != 0)
        return;
    std::vector<char> aviso(std::max<size_t>(tamanos.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<char> respuesta(std::max<size_t>(tamanos.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    std::vector<int> vistas(fallos.size(), 0);
    for (;;) {
        std::fill(aviso.begin(), aviso.end(), 0);
        auto* llamada = reinterpret_cast<seccomp_notif*>(aviso.data());
        if (::ioctl(oyente, SECCOMP_IOCTL_NOTIF_RECV, llamada) != 0) {
            if (errno == EINTR || errno == ENOENT)
                continue;
            return;
        }
        std::fill(respuesta.begin(), respuesta.end(), 0);
        auto* dicha = reinterpret_cast<seccomp_notif_resp*>(respuesta.data());
        dicha->id = llamada->id;
        dicha->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        for (size_t i = 0; i < fallos.size(); ++i) {
            if (!coincide(fallos[i], llamada->data))
                continue;
            const int vista = vistas[i]++;
            if (vista >= fallos[i].tras && vista < fallos[i].tras + fallos[i].veces) {
                dicha->flags = 0;
                dicha->error = -fallos[i].codigo;
            }
            break;
        }
        ::ioctl(oyente, SECCOMP_IOCTL_NOTIF_SEND, dicha);
    }
}

/// Makes the kernel refuse, from now on and in this thread only (and the
/// threads it starts), the calls in `fallos`. False when the filter cannot
/// be set.
inline bool instalaFallos(const std::vector<FalloInyectado>& fallos)
{
#if defined(__x86_64__)
    constexpr quint32 arquitectura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr quint32 arquitectura = AUDIT_ARCH_AARCH64;
#else
    constexpr quint32 arquitectura = 0;
#endif
    std::vector<sock_filter> programa{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arquitectura, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (const FalloInyectado& f : fallos) {
        const bool conArgumento = f.argumento >= 0;
        programa.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        const quint8 siOtra = conArgumento ? 4 : 1; // the instructions to skip for another call
        programa.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(f.llamada), 0, siOtra));
        if (conArgumento) {
            programa.push_back(
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, quint32(offsetof(seccomp_data, args) + 8 * f.argumento)));
            programa.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, f.mascara));
            programa.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, f.valor, 0, 1));
        }
        // A counted refusal is handed to the thread that keeps the count.
        programa.push_back(BPF_STMT(BPF_RET | BPF_K,
                                    f.veces > 0 ? SECCOMP_RET_USER_NOTIF
                                                : SECCOMP_RET_ERRNO | (quint32(f.codigo) & SECCOMP_RET_DATA)));
    }
    programa.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog filtro{static_cast<unsigned short>(programa.size()), programa.data()};
    if (arquitectura == 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const bool contadas = std::any_of(fallos.begin(), fallos.end(), [](const FalloInyectado& f) { return f.veces > 0; });
    if (!contadas)
        return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filtro) == 0;
    // The thread that answers is started before the filter, so that its own
    // calls are never handed to itself; it waits for the filter's handle.
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return false;
    std::thread([tubo, fallos] {
        int oyente = -1;
        if (::read(tubo[0], &oyente, sizeof oyente) == ssize_t(sizeof oyente) && oyente >= 0)
            atiendeLlamadas(oyente, fallos);
    }).detach();
    const int oyente = int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filtro));
    return ::write(tubo[1], &oyente, sizeof oyente) == ssize_t(sizeof oyente) && oyente >= 0;
}

/// The same in a child process that is to work under the refusals: a child
/// that cannot set them ends at once with code 99, so that its test fails
/// instead of testing the filesystem as it is.
inline void instalaFallosOSale(const std::vector<FalloInyectado>& fallos)
{
    if (!instalaFallos(fallos))
        ::_exit(99);
}

/// Runs `trabajo` in a child process under the refusals `fallos` and returns
/// the code it returned (0 meaning all went as expected), 98 when it threw,
/// 99 when the filter could not be set, or -1 when the child did not end
/// normally. With `segundos` above 0 a child still at work after that long
/// is killed, and -2 returned.
inline int enHijoConFallos(const std::vector<FalloInyectado>& fallos, const std::function<int()>& trabajo,
                           int segundos = 0)
{
    const pid_t hijo = ::fork();
    if (hijo < 0)
        return -1;
    if (hijo == 0) {
        if (!instalaFallos(fallos))
            ::_exit(99);
        int codigo = 98;
        try {
            codigo = trabajo();
        } catch (...) {
        }
        ::_exit(codigo);
    }
    int estado = 0;
    if (segundos > 0) {
        for (int espera = 0; ::waitpid(hijo, &estado, WNOHANG) == 0; ++espera) {
            if (espera == segundos * 100) {
                ::kill(hijo, SIGKILL);
                ::waitpid(hijo, &estado, 0);
                return -2;
            }
            ::usleep(10000);
        }
    } else if (::waitpid(hijo, &estado, 0) != hijo) {
        return -1;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

/// The refusal, with `codigo`, of every opening of an unnamed file
/// (O_TMPFILE): the first file a save makes.
inline FalloInyectado aperturaSinNombre(int codigo)
{
    constexpr quint32 sinNombre = 020000000; // the flag of O_TMPFILE without O_DIRECTORY
    return {SYS_openat, codigo, 2, sinNombre, sinNombre};
}

/// Runs `trabajo` in a child process under the refusals `fallos` and returns
/// the text it returned, or, in parentheses, why there is none. The text
/// comes back through memory shared with the child, so the refusals may take
/// in the calls a pipe would need (write). A child still at work after
/// `segundos` (a call retried for ever) is killed, and says so.
inline QString textoEnHijoConFallos(const std::vector<FalloInyectado>& fallos,
                                    const std::function<QString()>& trabajo, int segundos = 20)
{
    constexpr size_t capacidad = 64 * 1024;
    struct Vuelta {
        quint32 bytes;
        char texto[capacidad - sizeof(quint32)];
    };
    void* memoria = ::mmap(nullptr, sizeof(Vuelta), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memoria == MAP_FAILED)
        return QStringLiteral("(no memory to share with the child)");
    auto* vuelta = static_cast<Vuelta*>(memoria);
    vuelta->bytes = 0;
    const pid_t hijo = ::fork();
    if (hijo < 0) {
        ::munmap(memoria, sizeof(Vuelta));
        return QStringLiteral("(fork failed)");
    }
    if (hijo == 0) {
        if (!instalaFallos(fallos))
            ::_exit(99);
        QByteArray texto = "(the work threw)";
        try {
            texto = trabajo().toUtf8();
        } catch (...) {
        }
        const size_t bytes = std::min(size_t(texto.size()), sizeof vuelta->texto);
        std::memcpy(vuelta->texto, texto.constData(), bytes);
        vuelta->bytes = quint32(bytes);
        ::_exit(0);
    }
    int estado = 0;
    pid_t acabado = 0;
    for (int espera = 0; (acabado = ::waitpid(hijo, &estado, WNOHANG)) == 0 && espera < segundos * 100; ++espera)
        ::usleep(10000);
    QString texto;
    if (acabado == 0) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, &estado, 0);
        texto = QStringLiteral("(the child was still at work after %1 s, and was killed)").arg(segundos);
    } else if (acabado != hijo || !WIFEXITED(estado)) {
        texto = QStringLiteral("(the child did not end normally)");
    } else if (WEXITSTATUS(estado) == 99) {
        texto = QStringLiteral("(the filter could not be set)");
    } else {
        texto = QString::fromUtf8(vuelta->texto, qsizetype(vuelta->bytes));
    }
    ::munmap(memoria, sizeof(Vuelta));
    return texto;
}

/// Every lock request and question on a file (open-file and process locks,
/// and flock) refused with `codigo`, besides the refusals `fallos`: ENOLCK
/// is a filesystem that grants no locks; EINTR, ENOMEM or EDEADLK a request
/// of this process that failed.
inline std::vector<FalloInyectado> cerrojosRehusados(int codigo, std::vector<FalloInyectado> fallos = {})
{
    for (const int orden : {F_OFD_GETLK, F_OFD_SETLK, F_OFD_SETLKW, F_GETLK, F_SETLK, F_SETLKW})
        fallos.push_back({SYS_fcntl, codigo, 1, 0xFFFFFFFFu, quint32(orden)});
    fallos.push_back({SYS_flock, codigo});
    return fallos;
}

/// The filesystems the system must save on, by what they lack.
enum class SistemaArchivos {
    SinAnonimos,   ///< no unnamed files (a network filesystem)
    SinNoSustituye, ///< and no renames that keep an existing name
    SinEnlaces,    ///< and no hard links either
    Fat,           ///< FAT through the kernel: no permissions, no marks (EPERM)
    Fuse,          ///< FAT through FUSE: the same, each told with ENOSYS
    SinMarcas,     ///< unnamed files, but no extended attributes
};

/// The refusals of such a filesystem.
inline std::vector<FalloInyectado> fallosDe(SistemaArchivos sistema)
{
    const FalloInyectado anonimos = aperturaSinNombre(EOPNOTSUPP);
    const FalloInyectado noSustituye{SYS_renameat2, EINVAL};
    const std::vector<FalloInyectado> marcas{
        {SYS_fsetxattr, ENOTSUP}, {SYS_fgetxattr, ENOTSUP}, {SYS_fremovexattr, ENOTSUP}};
    auto sinEnlaces = [](int codigo) {
        std::vector<FalloInyectado> enlaces{{SYS_linkat, codigo}};
#ifdef SYS_link // not on architectures with only the *at calls (aarch64)
        enlaces.push_back({SYS_link, codigo});
#endif
        return enlaces;
    };
    std::vector<FalloInyectado> fallos;
    auto anade = [&](const std::vector<FalloInyectado>& mas) { fallos.insert(fallos.end(), mas.begin(), mas.end()); };
    switch (sistema) {
    case SistemaArchivos::SinAnonimos: return {anonimos};
    case SistemaArchivos::SinNoSustituye: return {anonimos, noSustituye};
    case SistemaArchivos::SinEnlaces:
        anade({anonimos, noSustituye});
        anade(sinEnlaces(EPERM));
        return fallos;
    case SistemaArchivos::Fat:
        anade({anonimos, noSustituye, {SYS_fchmod, EPERM}});
        anade(sinEnlaces(EPERM));
        anade(marcas);
        return fallos;
    case SistemaArchivos::Fuse:
        anade({anonimos, noSustituye, {SYS_fchmod, ENOSYS}});
        anade(sinEnlaces(ENOSYS));
        anade(marcas);
        return fallos;
    case SistemaArchivos::SinMarcas: return marcas;
    }
    return fallos;
}

/// One row per such filesystem, in a column "sistema".
inline void filasSistemas()
{
    QTest::addColumn<int>("sistema");
    QTest::addRow("no unnamed files") << int(SistemaArchivos::SinAnonimos);
    QTest::addRow("nor renames that keep a name") << int(SistemaArchivos::SinNoSustituye);
    QTest::addRow("nor hard links") << int(SistemaArchivos::SinEnlaces);
    QTest::addRow("FAT") << int(SistemaArchivos::Fat);
    QTest::addRow("FAT through FUSE") << int(SistemaArchivos::Fuse);
    QTest::addRow("unnamed files without marks") << int(SistemaArchivos::SinMarcas);
}
