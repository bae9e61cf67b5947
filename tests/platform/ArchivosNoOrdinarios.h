#pragma once

// Files a reader must refuse rather than take: a named pipe, whose opening
// waits for a writer, and a file larger than a bound.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// A named pipe at a path. A reader that opens it is let go at once, with an
/// empty pipe, instead of waiting for ever: a test of a reader that should
/// never have opened it then fails instead of hanging.
class TuberiaConNombre
{
public:
    explicit TuberiaConNombre(const QString& ruta)
        : nombre(QFile::encodeName(ruta))
    {
        creada = ::mkfifo(nombre.constData(), 0600) == 0;
        if (creada)
            escritor = std::thread([this] { liberaLectores(); });
    }
    ~TuberiaConNombre()
    {
        terminar = true;
        if (escritor.joinable())
            escritor.join();
    }
    TuberiaConNombre(const TuberiaConNombre&) = delete;
    TuberiaConNombre& operator=(const TuberiaConNombre&) = delete;

    bool valida() const { return creada; }

private:
    void liberaLectores()
    {
        // Opening for writing without waiting succeeds only while a reader
        // has the pipe open; closing it again ends that reader's file.
        while (!terminar) {
            const int descriptor = ::open(nombre.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0)
                ::close(descriptor);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray nombre;
    bool creada = false;
    std::atomic<bool> terminar{false};
    std::thread escritor;
};

/// Makes a file of the given size without writing its bytes (a sparse file
/// of zeros), so a test can pass a size bound of many megabytes at no cost.
inline bool creaArchivoDeTamano(const QString& ruta, qint64 bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.resize(bytes);
}
