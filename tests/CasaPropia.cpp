// Every test program runs with a home of its own, made before main and
// removed when the program ends, so that nothing a test runs writes into
// the home of the user who runs the tests: Qt's file dialogs keep the last
// folder and the folders visited in QtProject.conf, fonts and shaders
// keep caches. The programs and helpers a test starts inherit it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
    /// Names the home a test program made, for the programs it starts.
    static constexpr const char* variable = "VESCORA_CASA_PRUEBA";

    std::string carpeta;
    pid_t creador = 0;
};

const CasaPropia casa;

} // namespace
