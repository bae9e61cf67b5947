// A small separate program for the link tests: a client, a source, a raw
// peer, a title claimer or an instance marker, driven by lines on its
// standard input and reporting on its standard output, one line per event.
// Texts travel percent-encoded so that empty texts and line ends survive.
#include "tests/enlace/CanalOrdenes.h"
#include "platform/CarpetaPrivada.h"
#include "platform/ClienteEnlace.h"
#include "platform/CredencialPar.h"
#include "platform/FuenteEnlace.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "platform/RegistroTitulos.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The helper side of the line protocol, under short names.
constexpr auto escribe = &CanalOrdenes::escribe;
// Both use percent-encoded UTF-8, so an empty text or one holding a line end still travels as a
// single line part.
constexpr auto codifica = &ProcesoAyudante::codifica;
constexpr auto decodifica = &ProcesoAyudante::decodifica;

/// Becomes user `uid` while keeping the right to pass folder permissions,
/// so that the link's folder can still be reached as another user.
bool cambiaDeUsuario(uid_t uid)
{
    // Keeping capabilities across setresuid lets the process give itself back CAP_DAC_OVERRIDE
    // after changing to `uid`.
    if (::prctl(PR_SET_KEEPCAPS, 1) != 0 || ::setresuid(uid, uid, uid) != 0)
        return false;
    // Version 3 of the header takes two data words; pid 0 means this process.
    __user_cap_header_struct cabecera {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2] {};
    // CAP_DAC_OVERRIDE is below 32, so its bit belongs in the first data word.
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    datos[0].effective = bit;
    datos[0].permitted = bit;
    return ::syscall(SYS_capset, &cabecera, datos) == 0;
}

} // namespace

// args[1] is the mode and args[2] the folder; each mode needs its own argument count. Too few
// arguments, or no matching mode, returns 64.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 64;
    const QString modo = args[1];
    const QString carpeta = args[2];

    // args[3], args[4] and args[5] are the title, the topic and the item, as the otrouid mode
    // passes them to enlaza.
    if (modo == QLatin1String("cliente") && args.size() == 6) {
        ClienteEnlace cliente(carpeta);
        QObject::connect(&cliente, &ClienteEnlace::dato, [](const QString& t) { escribe(ProcesoAyudante::lineaDato(t)); });
        QObject::connect(&cliente, &ClienteEnlace::rechazado, [](const QString& t) { escribe("R " + codifica(t)); });
        QObject::connect(&cliente, &ClienteEnlace::cerrado, [] {
            escribe("C");
            QCoreApplication::exit(0);
        });
        QString error;
        // A failed link reports ERROR with its text and exits with 2 before any order is read.
        if (!cliente.enlaza(args[3], args[4], args[5], error)) {
            escribe("ERROR " + codifica(error));
            return 2;
        }
        // "P text" pokes the decoded text and answers OK or NO. "X" kills the process with
        // SIGKILL, so the peer sees it vanish with no clean close. "Q" ends it normally.
        CanalOrdenes lector([&](const QByteArray& linea) {
            if (linea.startsWith("P "))
                escribe(cliente.pokea(decodifica(linea.mid(2))) ? "OK" : "NO");
            else if (linea == "X")
                ::kill(::getpid(), SIGKILL);
            else if (linea == "Q")
                QCoreApplication::exit(0);
        });
        return app.exec();
    }

    if (modo == QLatin1String("fuente") && args.size() == 4) {
        // A stand-in main program: it holds its title as well.
        QString error;
        if (!CarpetaPrivada::prepara(carpeta, error)) {
            escribe("ERROR " + codifica(error));
            return 2;
        }
        RegistroTitulos registro(carpeta);
        // The claim is held in `titulo` until main returns; if the title cannot be claimed, the
        // process exits with 2.
        const auto titulo = registro.reclama(args[3]);
        if (!titulo) {
            escribe("ERROR titulo");
            return 2;
        }
        FuenteEnlace fuente(carpeta, args[3]);
        const QString tema = QStringLiteral("Form1");
        const QString item = QStringLiteral("inOut");
        fuente.publica(tema, item);
        if (!fuente.abre(error)) {
            escribe("ERROR " + codifica(error));
            return 2;
        }
        // Each poke from a client is reported as "K" and its encoded text.
        QObject::connect(&fuente, &FuenteEnlace::pokeado,
                         [](const QString&, const QString&, const QString& t) { escribe("K " + codifica(t)); });
        CanalOrdenes lector([&](const QByteArray& linea) {
            // "F text" sets the item's value and "N" reports how many clients are linked to it.
            if (linea.startsWith("F "))
                fuente.fija(tema, item, decodifica(linea.mid(2)));
            else if (linea == "N")
                escribe("N " + QByteArray::number(fuente.enlazados(tema, item)));
            else if (linea == "X")
                ::kill(::getpid(), SIGKILL);
            else if (linea == "Q")
                QCoreApplication::exit(0);
        });
        // LISTO is written only once the source is open, so the test can wait for it before it
        // connects clients.
        escribe("LISTO");
        return app.exec();
    }

    // Talks to the source's socket with no protocol of its own: received bytes are reported as hex
    // after "B", and "W hex" sends raw bytes.
    if (modo == QLatin1String("crudo") && args.size() == 4) {
        QLocalSocket socket;
        socket.connectToServer(FuenteEnlace::rutaSocket(carpeta, args[3]));
        // Waits at most 5000 ms for the connection.
        if (!socket.waitForConnected(5000)) {
            escribe("ERROR");
            return 2;
        }
        QObject::connect(&socket, &QLocalSocket::readyRead, [&] { escribe("B " + socket.readAll().toHex()); });
        QObject::connect(&socket, &QLocalSocket::disconnected, [] {
            escribe("C");
            QCoreApplication::exit(0);
        });
        CanalOrdenes lector([&](const QByteArray& linea) {
            if (linea.startsWith("W ")) {
                socket.write(QByteArray::fromHex(linea.mid(2)));
                socket.flush();
                // OK is written after the flush, so the test knows the bytes were handed to the
                // socket.
                escribe("OK");
            } else if (linea == "Q") {
                QCoreApplication::exit(0);
            }
        });
        escribe("LISTO");
        return app.exec();
    }

    if (modo == QLatin1String("reclama") && args.size() == 4) {
        RegistroTitulos registro(carpeta);
        // Unlike the fuente mode, the title argument here is percent-decoded, so it can carry any
        // text.
        auto reclamo = registro.reclama(decodifica(args[3].toUtf8()));
        escribe(reclamo ? "SI" : "NO");
        CanalOrdenes lector([](const QByteArray& linea) {
            // X ends the process without releasing the claim normally.
            if (linea == "X")
                ::kill(::getpid(), SIGKILL);
            if (linea == "Q")
                QCoreApplication::exit(0);
        });
        return app.exec();
    }

    if (modo == QLatin1String("instancia") && args.size() == 4) {
        RegistroTitulos registro(carpeta);
        bool habiaOtra = false;
        // Reports whether another instance was already marked; the mark stays held while the
        // program runs.
        auto marca = registro.marcaInstancia(args[3], habiaOtra);
        escribe(habiaOtra ? "OTRA" : "PRIMERA");
        CanalOrdenes lector([](const QByteArray& linea) {
            if (linea == "Q")
                QCoreApplication::exit(0);
        });
        return app.exec();
    }

    if (modo == QLatin1String("otrouid") && args.size() == 5) {
        // Connects as another user, then tries to link.
        if (!cambiaDeUsuario(uid_t(args[4].toUInt()))) {
            escribe("SINPERMISO");
            return 3;
        }
        // This side trusts the source, so that only the source's check is tried.
        ClienteEnlace cliente(carpeta, [](qintptr) { return std::optional<uid_t>(CredencialPar::uidPropio()); });
        QObject::connect(&cliente, &ClienteEnlace::dato, [](const QString& t) { escribe(ProcesoAyudante::lineaDato(t)); });
        QObject::connect(&cliente, &ClienteEnlace::cerrado, [] {
            escribe("C");
            QCoreApplication::exit(0);
        });
        QString error;
        if (!cliente.enlaza(args[3], QStringLiteral("Form1"), QStringLiteral("inOut"), error)) {
            escribe("ERROR " + codifica(error));
            return 2;
        }
        // Reports the uid it now runs as, once the link has been made.
        escribe("UID " + QByteArray::number(CredencialPar::uidPropio()));
        return app.exec();
    }
    return 64;
}
