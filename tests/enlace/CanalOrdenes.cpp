/*
 * Watches descriptor 0 with a notifier, reads whatever bytes are there and hands each complete
 * line to the callback, keeping any partial tail for the next read. At end of input it quits the
 * event loop with code 0. Report lines go to standard output and are flushed one at a time.
 */
#include "tests/enlace/CanalOrdenes.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

CanalOrdenes::CanalOrdenes(std::function<void(const QByteArray&)> orden)
    : notificador(0, QSocketNotifier::Read)
    , orden(std::move(orden))
{
    connect(&notificador, &QSocketNotifier::activated, this, [this] { lee(); });
}

void CanalOrdenes::escribe(const QByteArray& linea)
{
    std::fwrite(linea.constData(), 1, size_t(linea.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CanalOrdenes::lee()
{
    char bloque[4096];
    const ssize_t n = ::read(0, bloque, sizeof bloque);
    // Zero means end of input and a negative value a read error; both stop the notifier so it
    // stops firing, then end the program.
    if (n <= 0) {
        notificador.setEnabled(false);
        QCoreApplication::exit(0);
        return;
    }
    // A read can split a line, so bytes after the last newline wait in `pendiente`.
    pendiente.append(bloque, n);
    qsizetype fin;
    while ((fin = pendiente.indexOf('\n')) >= 0) {
        const QByteArray linea = pendiente.left(fin);
        pendiente.remove(0, fin + 1);
        orden(linea);
    }
}
