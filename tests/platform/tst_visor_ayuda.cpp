// The help page handed to the desktop's own services when no program can
// show it (no browser, no xdg-open on the PATH): the user gets the
// program's message, saying where the page is, and the terminal shows no
// line of Qt's own about it.
#include "platform/VisorAyuda.h"
#include "tests/platform/ErrorEstandar.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

/// Every message Qt gives while it lives; none reaches the terminal.
class MensajesRecibidos
{
public:
    MensajesRecibidos() { anterior = qInstallMessageHandler(guarda); }
    ~MensajesRecibidos() { qInstallMessageHandler(anterior); }
    MensajesRecibidos(const MensajesRecibidos&) = delete;
    MensajesRecibidos& operator=(const MensajesRecibidos&) = delete;

    static inline QStringList recibidos;

private:
    static void guarda(QtMsgType, const QMessageLogContext&, const QString& mensaje) { recibidos << mensaje; }
    static inline QtMessageHandler anterior = nullptr;
};

/// An environment variable set to `valor` (null: unset) while it lives.
class Variable
{
public:
    Variable(const char* nombre, const QByteArray& valor)
        : nombre(nombre), antes(qgetenv(nombre)), habia(qEnvironmentVariableIsSet(nombre))
    {
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    }
    ~Variable()
    {
        if (habia)
            qputenv(nombre, antes);
        else
            qunsetenv(nombre);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* nombre;
    QByteArray antes;
    bool habia;
};

} // namespace

class TstVisorAyuda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sinNavegador_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addRow("page") << QString();
        QTest::addRow("section") << QStringLiteral("gramaticas");
    }
    void sinNavegador()
    {
        QFETCH(QString, seccion);
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/con blancos XXXXXX"));
        const QString ruta = dir.filePath(QStringLiteral("Vescora.html"));
        QFile pagina(ruta);
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.close();
        // Nothing to start: an empty folder for a PATH, no browser named.
        QTemporaryDir vacia;
        const Variable path("PATH", vacia.path().toLocal8Bit());
        const Variable browser("BROWSER", {});
        const Variable defaultBrowser("DEFAULT_BROWSER", {});
        const Variable escritorio("XDG_CURRENT_DESKTOP", {});
        // Qt looks for its runtime folder as it hands the page over, and
        // complains when XDG_RUNTIME_DIR is unset (a login through `su`):
        // the programs silence that as they start, so the test gives one.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const Variable carpetaRuntime("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

        const VisorAyuda visor(ruta);
        QString mensaje;
        MensajesRecibidos::recibidos.clear();
        const QByteArray error = errorDe([&] {
            const MensajesRecibidos mensajes;
            mensaje = visor.muestra(seccion);
        });
        QVERIFY2(mensaje.startsWith(QStringLiteral("No hay ningún programa en este escritorio para mostrar la ayuda.")),
                 qPrintable(mensaje));
        QVERIFY(mensaje.contains(QDir::toNativeSeparators(ruta)));
        QVERIFY2(MensajesRecibidos::recibidos.isEmpty(), qPrintable(MensajesRecibidos::recibidos.join(u'\n')));
        QCOMPARE(error, QByteArray());
    }
};

QTEST_MAIN(TstVisorAyuda)
#include "tst_visor_ayuda.moc"
