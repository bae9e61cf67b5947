#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <sys/types.h>

/// Where a running main program of this user shows its windows, learnt from
/// the program itself, so that a peripheral can open beside it.
///
/// The main program listens on its link socket in the user's private folder,
/// which no other user can enter. Connecting to that socket, the kernel names
/// the listening process and its user (SO_PEERCRED) at once, whatever that
/// process is doing: nothing is asked of it and nothing waits on it. Its
/// state says whether it runs or is stopped (Ctrl+Z), and the environment it
/// was started with holds the display and the cookie file it uses. No other
/// program (the design-time host, a peripheral) listens there, so only a
/// main program is ever found.
class PantallaVescora
{
public:
    /// What a search found.
    enum class Estado {
        Encontrada, ///< a running main program; `entorno` says where it shows its windows
        Ninguna,    ///< no main program of this user runs
        Detenida,   ///< the main program is stopped (Ctrl+Z or SIGSTOP): it cannot draw
        Ocupada,    ///< a main program listens but its socket takes no connection now
        SinPantalla, ///< the main program runs on no X display this search can name
        Ilegible     ///< the main program runs, but its environment cannot be read (`motivo` says why)
    };

    struct Resultado {
        Estado estado = Estado::Ninguna;
        QString edicion;   ///< the link name of the program found ("Vescora")
        pid_t proceso = 0; ///< its process, once known
        /// The variables of `variables()` its environment held, in that
        /// order; a variable it lacked is missing here.
        QList<QPair<QByteArray, QByteArray>> entorno;
        QString motivo; ///< for `SinPantalla` and `Ilegible`: what was wrong
    };

    /// The environment variables that say where a program shows its
    /// windows: the display, its cookie file, and whether anyone sees it.
    static const QList<QByteArray>& variables();
    /// The variable that names the folder of the run that opened the display
    /// the main program is on, where a peripheral that joins it is noted.
    static const QByteArray variableEjecucion;

    /// Searches the link sockets of `ediciones` (the main programs' link
    /// names) in the private folder `carpeta`, in that order, and returns
    /// the first program found, stopped or not; `Ninguna` when none listens.
    static Resultado busca(const QString& carpeta, const QStringList& ediciones);

    /// The program that listens on the socket `ruta`. Its environment is
    /// read from the file `entorno`, by default its /proc/PID/environ (a
    /// test names another).
    static Resultado buscaEn(const QString& ruta, const QString& edicion, const QByteArray& entorno = {});

    /// How noting a program that joins a run's display went.
    enum class Anotacion {
        Anotado,   ///< the run waits for the program before it closes its display
        Terminada, ///< the run's end has begun: its display is about to close
        SinAnotar  ///< the run goes on but the program could not be noted (`motivo` says why)
    };

    /// Notes process `proceso`, which becomes the program `programa`, among
    /// the programs that joined the display of the run whose folder is
    /// `ejecucion` (a folder directly inside the private folder `carpeta`,
    /// with the file "clientes"): the run keeps its display until they have
    /// ended, and names them while it waits. Each is noted as a line with
    /// its number, its start (`inicioDe`), so that a number taken by another
    /// process later is not waited for, and the program's name, each
    /// character that is not printable in it as "?". The run's end takes the
    /// file, under its lock, before it reads it: a program noted before that
    /// is waited for, and one that comes after is told the run has ended.
    static Anotacion anotaCliente(const QString& carpeta, const QString& ejecucion, pid_t proceso,
                                  const QString& programa, QString& motivo);

    /// The state letter of a process's stat line ("R", "S", "T"...), or 0
    /// when the line is not one.
    static char estadoDe(const QByteArray& stat);
    /// The start of a process from its stat line (the 22nd field: clock
    /// ticks from the machine's start), or empty when the line is not one.
    /// With the process's number it names that process alone: the number may
    /// name another process once the first has ended.
    static QByteArray inicioDe(const QByteArray& stat);
    /// Whether the state letter is that of a stopped process (Ctrl+Z,
    /// SIGSTOP). A process a tracer holds ("t") is not: strace stops it at
    /// each call it watches, for an instant.
    static bool detenido(char estado) { return estado == 'T'; }
    /// The variables `nombres` from an environment block (NUL-separated
    /// NAME=VALUE entries), in the order of `nombres`, the first entry of
    /// each name as the C library's getenv takes it.
    static QList<QPair<QByteArray, QByteArray>> variablesDe(const QByteArray& bloque, const QList<QByteArray>& nombres);
};
