#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <functional>

/// The helper programs' side of the line protocol that ProcesoAyudante
/// speaks: order lines come in on standard input, report lines go out on
/// standard output, one line per event.
class CanalOrdenes : public QObject
{
public:
    /// Calls `orden` with each line read from standard input (without its
    /// end); the event loop quits with code 0 when the input ends.
    explicit CanalOrdenes(std::function<void(const QByteArray&)> orden);

    /// Writes one report line to standard output at once.
    static void escribe(const QByteArray& linea);

private:
    void lee();

    QSocketNotifier notificador;
    std::function<void(const QByteArray&)> orden;
    QByteArray pendiente;
};
