/*
 * Runs a helper program under QProcess, with an environment built from the system one, and
 * exchanges newline-ended lines with it. Every wait is capped by esperaMaxima. linea keeps reading
 * into `pendiente` until a full line is there, and any bytes past it are kept for the next call.
 */
#include "tests/enlace/ProcesoAyudante.h"

#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTimer>

namespace {

/// Upper bound for one wait; only a broken test ever reaches it.
constexpr int esperaMaxima = 30000;

} // namespace

ProcesoAyudante::ProcesoAyudante(const QString& programa, const QStringList& argumentos,
                                 const QStringList& entorno)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An entry with '=' is split at its first '=', so "A=b=c" sets A to "b=c"; a bare name removes
    // the variable.
    for (const QString& par : entorno) {
        if (par.contains(u'='))
            env.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
        else
            env.remove(par);
    }
    p.setProcessEnvironment(env);
    // The helper's standard error goes straight to the test's, leaving standard output for
    // protocol lines only.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, argumentos);
    p.waitForStarted(esperaMaxima);
}

ProcesoAyudante::~ProcesoAyudante()
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(esperaMaxima);
    }
}

QByteArray ProcesoAyudante::linea()
{
    // Runs the event loop while waiting, so that sockets of this process
    // keep moving.
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &bucle, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::finished, &bucle, &QEventLoop::quit);
    limite.start(esperaMaxima);
    for (;;) {
        pendiente.append(p.readAllStandardOutput());
        const qsizetype fin = pendiente.indexOf('\n');
        if (fin >= 0) {
            QByteArray linea = pendiente.left(fin);
            pendiente.remove(0, fin + 1);
            return linea;
        }
        // Checked only after the buffer, so lines that arrived before the program ended are still
        // returned.
        if (p.state() == QProcess::NotRunning || !limite.isActive())
            return QByteArray();
        // Returns on new output, on the program's end or when the timer runs out.
        bucle.exec();
    }
}

void ProcesoAyudante::envia(const QByteArray& linea)
{
    p.write(linea + '\n');
    p.waitForBytesWritten(esperaMaxima);
}

int ProcesoAyudante::termina()
{
    // Closing its input makes the helper's CanalOrdenes read end of input and exit with code 0.
    p.closeWriteChannel();
    p.waitForFinished(esperaMaxima);
    return p.exitCode();
}

void ProcesoAyudante::mata()
{
    p.kill();
    p.waitForFinished(esperaMaxima);
}

QByteArray ProcesoAyudante::codifica(const QString& texto)
{
    return texto.toUtf8().toPercentEncoding();
}

QString ProcesoAyudante::decodifica(const QByteArray& bytes)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QByteArray ProcesoAyudante::lineaDato(const QString& texto)
{
    return "D " + codifica(texto);
}
