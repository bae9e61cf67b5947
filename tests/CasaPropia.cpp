// Every test program runs with a home of its own, made before main and
// removed when the program ends, so that nothing a test runs writes into
// the home of the user who runs the tests: Qt's file dialogs keep the last
// folder and the folders visited in QtProject.conf, fonts and shaders
// keep caches. The programs and helpers a test starts inherit it. A program
// killed midway (ctest's time limit sends SIGKILL) runs no destructor: a
// watcher of its own removes the home once the program has ended.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CasaPropia
{
public:
    CasaPropia()
    {
        // A test that starts itself again (or another test program) lends
        // its home to the child, which it outlives: a child killed midway
        // leaves nothing behind.
        const char* heredada = std::getenv(variable);
        const char* casa = std::getenv("HOME");
        if (heredada && *heredada && casa && std::string(heredada) == casa)
            return;
        const char* temporal = std::getenv("TMPDIR");
        std::string plantilla = std::string(temporal && *temporal ? temporal : "/tmp") + "/vescora-casa-XXXXXX";
        if (!::mkdtemp(plantilla.data())) {
            std::perror("no home of its own for the test");
            std::_Exit(1);
        }
        carpeta = plantilla;
        creador = ::getpid();
        ::setenv(variable, carpeta.c_str(), 1);
        ::setenv("HOME", carpeta.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (carpeta + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (carpeta + "/.local/share").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (carpeta + "/.local/state").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (carpeta + "/.cache").c_str(), 1);
        vigila();
    }
    ~CasaPropia()
    {
        // A forked child that ends normally leaves it to the test.
        if (carpeta.empty() || ::getpid() != creador)
            return;
        std::error_code error;
        std::filesystem::remove_all(carpeta, error);
    }
    CasaPropia(const CasaPropia&) = delete;
    CasaPropia& operator=(const CasaPropia&) = delete;

private:
    /// Starts the watcher that removes the home once this program has ended,
    /// however it ended. It waits on a descriptor of this process
    /// (pidfd), which tells its end whatever descriptors the program
    /// closes; it leaves the program's process tree and session, so that
    /// what kills the test (ctest kills the test's tree, a terminal its
    /// group) leaves it; and it removes the home only while that name is
    /// still the folder this program made, of this user's: never one made
    /// there since, another user's least of all. Where the kernel has no
    /// pidfd, the home goes at the program's normal end alone.
    void vigila() const
    {
        struct stat hecha {};
        if (::lstat(carpeta.c_str(), &hecha) != 0)
            return;
        const int programa = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
        if (programa < 0)
            return;
        // Before main: this process has no other thread yet.
        const pid_t intermedio = ::fork();
        if (intermedio == 0) {
            ::setsid();
            if (::fork() != 0)
                ::_exit(0);
            if (programa > 0)
                ::close_range(0, static_cast<unsigned>(programa) - 1, 0);
            ::close_range(static_cast<unsigned>(programa) + 1, ~0U, 0);
            // In no folder of the test's, which it would keep from being
            // removed or unmounted; the home's path is absolute.
            [[maybe_unused]] const int raiz = ::chdir("/");
            pollfd fin {programa, POLLIN, 0};
            while (::poll(&fin, 1, -1) < 0 && errno == EINTR) {
            }
            struct stat ahora {};
            if (::lstat(carpeta.c_str(), &ahora) == 0 && S_ISDIR(ahora.st_mode) && ahora.st_dev == hecha.st_dev
                && ahora.st_ino == hecha.st_ino && ahora.st_uid == ::geteuid()) {
                std::error_code error;
                std::filesystem::remove_all(carpeta, error);
            }
            ::_exit(0);
        }
        ::close(programa);
        if (intermedio > 0)
            ::waitpid(intermedio, nullptr, 0);
    }

    /// Names the home a test program made, for the programs it starts.
    static constexpr const char* variable = "VESCORA_CASA_PRUEBA";

    std::string carpeta;
    pid_t creador = 0;
};

const CasaPropia casa;

} // namespace
