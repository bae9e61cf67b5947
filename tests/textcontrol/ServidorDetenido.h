#pragma once

// The process that serves a mount, stopped (SIGSTOP), so that every request
// to the mount waits, as when the server of a network or FUSE mount stops
// answering. It goes on again (SIGCONT) when the fixture ends or is told
// to; after a deadline, so that a call left waiting on the mount returns
// and the test can tell; and when the test process dies, since a mount left
// stopped holds up whoever asks it for anything.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class ServidorDetenido
{
public:
    /// Stops process `id` for `plazoMs` milliseconds at most.
    ServidorDetenido(pid_t id, int plazoMs)
        : id(id)
    {
        hecho = detiene(plazoMs);
    }
    ~ServidorDetenido() { sigue(); }
    ServidorDetenido(const ServidorDetenido&) = delete;
    ServidorDetenido& operator=(const ServidorDetenido&) = delete;

    /// Whether the process is stopped; when not, `motivo()` says why.
    bool bien() const { return hecho; }
    QString motivo() const { return razon; }

    /// Lets the process go on now.
    void sigue()
    {
        if (guardian <= 0)
            return;
        ::kill(id, SIGCONT);
        ::close(aviso);
        ::waitpid(guardian, nullptr, 0);
        guardian = 0;
    }

private:
    /// The process's state letter from /proc: 'T' once stopped.
    char estado() const
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(id));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray linea = f.readAll();
        const qsizetype fin = linea.lastIndexOf(')');
        return fin >= 0 && fin + 2 < linea.size() ? linea[fin + 2] : char(0);
    }

    bool detiene(int plazoMs)
    {
        if (id <= 0) {
            razon = QStringLiteral("no process to stop");
            return false;
        }
        // A guardian process lets the server go on at the deadline, or as
        // soon as its end of the pipe closes: when the fixture ends, or the
        // test process dies.
        int extremos[2];
        if (::pipe2(extremos, O_CLOEXEC) != 0) {
            razon = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        guardian = ::fork();
        if (guardian == 0) {
            // Only calls that are safe in the child of a threaded process.
            ::dup2(extremos[0], 0);
            ::close_range(1, ~0U, 0);
            pollfd fin {0, POLLIN, 0};
            while (::poll(&fin, 1, plazoMs) < 0 && errno == EINTR) {
            }
            ::kill(id, SIGCONT);
            ::_exit(0);
        }
        ::close(extremos[0]);
        aviso = extremos[1];
        if (guardian < 0) {
            razon = QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
            ::close(aviso);
            guardian = 0;
            return false;
        }
        if (::kill(id, SIGSTOP) != 0) {
            razon = QStringLiteral("SIGSTOP: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        for (QDeadlineTimer plazo(5000); estado() != 'T';) {
            if (plazo.hasExpired()) {
                razon = QStringLiteral("the process did not stop within 5 s");
                return false;
            }
            QThread::msleep(5);
        }
        return true;
    }

    pid_t id;
    pid_t guardian = 0;
    int aviso = -1; // the pipe's end whose closing lets the server go on
    bool hecho = false;
    QString razon;
};
