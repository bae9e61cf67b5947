// The real programs, started where nobody may see their screen: a start-up
// that ends in a message box writes the box's title and text to standard
// error, once, while the box still waits for its "Aceptar", so that a run on
// a virtual display ends with its reason in the terminal.
#include "core/BancoMemoria.h"
#include "tests/core/TenenciaAjena.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

/// A virtual X display of its own, 16 bits deep, as Vescora's start-up
/// accepts: the server takes a free number itself and names it.
class Pantalla16
{
public:
    Pantalla16()
    {
        servidor.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x1024x16")});
        if (!servidor.waitForStarted(10000)) {
            falta = true;
            causa = QStringLiteral("Xvfb cannot be started: %1").arg(servidor.errorString());
            return;
        }
        QDeadlineTimer limite(30000);
        while (!servidor.canReadLine() && servidor.state() == QProcess::Running && !limite.hasExpired())
            servidor.waitForReadyRead(100);
        const QByteArray linea = servidor.readLine().trimmed();
        if (linea.isEmpty())
            causa = QStringLiteral("Xvfb named no display: %1")
                        .arg(QString::fromLocal8Bit(servidor.readAllStandardError()));
        else
            numero = QString::fromLatin1(linea);
    }
    ~Pantalla16()
    {
        servidor.kill();
        servidor.waitForFinished();
    }
    bool lista() const { return !numero.isEmpty(); }
    /// Whether it is missing because the machine lacks Xvfb.
    bool sinHerramienta() const { return falta; }
    QString motivo() const { return causa; }
    QString display() const { return QStringLiteral(":") + numero; }

private:
    QProcess servidor;
    QString numero;
    QString causa;
    bool falta = false;
};

/// Runs `programa` with the variables `entorno` ("NAME=value") added and
/// reads its standard error until `esperado` shows there, the program ends
/// or half a minute passes; returns what it read. `seguia` tells whether the
/// program was still running (its box waiting) when the reading stopped. It
/// is killed afterwards.
QString errorDe(const QString& programa, const QStringList& entorno, const QString& esperado, bool& seguia)
{
    QProcess proceso;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& v : entorno)
        variables.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    proceso.setProcessEnvironment(variables);
    proceso.setReadChannel(QProcess::StandardError);
    proceso.start(programa, {});
    QByteArray leido;
    seguia = false;
    if (proceso.waitForStarted(10000)) {
        QDeadlineTimer limite(30000);
        while (!QString::fromUtf8(leido).contains(esperado) && proceso.state() == QProcess::Running
               && !limite.hasExpired()) {
            proceso.waitForReadyRead(100);
            leido += proceso.readAllStandardError();
        }
        leido += proceso.readAllStandardError();
        seguia = proceso.state() == QProcess::Running;
    }
    proceso.kill();
    proceso.waitForFinished();
    return QString::fromUtf8(leido + proceso.readAllStandardError());
}

} // namespace

class TstMotivoEnTerminal : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    QString aplicacion; // Vescora's own folder, where its working image lives
    QString vescora;
    QString runtime;

private Q_SLOTS:
    void initTestCase()
    {
        // Vescora keeps its working image beside the program: a copy of its
        // own in a folder of the test's.
        aplicacion = QDir(raiz.path()).filePath(QStringLiteral("aplicacion"));
        QVERIFY(QDir().mkpath(aplicacion));
        aplicacion = QFileInfo(aplicacion).canonicalFilePath(); // as the program finds its folder
        vescora = QDir(aplicacion).filePath(QStringLiteral("vescora"));
        QVERIFY(QFile::copy(QStringLiteral(VESCORA), vescora));
        runtime = QDir(raiz.path()).filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Vescora, refused its working image, which another copy, or an SQLite
    // program in its exclusive state, holds (a real process), on a display
    // of the depth it accepts.
    void imagenRetenida_data()
    {
        QTest::addColumn<int>("tenencia");
        QTest::addColumn<QString>("motivo");
        QTest::addRow("held by another copy")
            << int(Tenencia::OtraCopia) << "está en uso por otra copia de Vescora.";
        QTest::addRow("under BEGIN EXCLUSIVE of an SQLite program")
            << int(Tenencia::ExclusivaSqlite) << "otro programa la tiene bloqueada.";
    }
    void imagenRetenida()
    {
        QFETCH(int, tenencia);
        QFETCH(QString, motivo);
        Pantalla16 pantalla;
        EXIGE_O_FALTA(pantalla.lista(), pantalla.sinHerramienta(), pantalla.motivo());
        const QString imagen = QDir(aplicacion).filePath(QStringLiteral("memoria.mdb"));
        QFile::remove(imagen);
        BancoMemoria::creaEnBlanco(imagen);
        const QString esperado = QStringLiteral("ERROR: No se puede abrir la imagen de memoria \"%1\": %2\n\nVescora no "
                                                "puede funcionar sin ella y se cerrará.\n")
                                     .arg(imagen, motivo);
        QString dicho;
        bool seguia = false;
        QVERIFY(retenidaMientras(Tenencia(tenencia), imagen, [&] {
            dicho = errorDe(vescora,
                            {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + pantalla.display(),
                             QStringLiteral("XDG_RUNTIME_DIR=") + runtime},
                            esperado, seguia);
        }));
        QVERIFY2(dicho.count(esperado) == 1, qPrintable(dicho));
        QVERIFY2(seguia, "the program had ended before its box was answered");
    }

    // Every other box that ends a program at its start-up: Vescora's
    // refusal of the display's colour depth (the offscreen platform's is
    // not 16 bits), a peripheral's refusal of the private folder (a file of
    // the user's stands in its place), and a peripheral that finds no
    // Vescora running.
    void otrosFinales_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("carpeta"); // what stands where the private folder goes: "archivo", or nothing
        QTest::addColumn<QString>("esperado"); // "%1": the private folder
        // Lampex and Keyvex look for either edition of the main program,
        // Kinemar for Vescora alone.
        const QString sinNinguna = QStringLiteral(
            "Error en la carga del periferico: Tanto Vescora como Vescora Orvane no se encuentran activos en estos "
            "momentos.\nCárgue cualquiera de los dos antes de cargar cualquier periferico\n");
        const QString sinVescora = QStringLiteral(
            "Error en la carga del periferico: Vescora no se encuentra activo en estos momentos.\n"
            "Cárguelo antes de cargar cualquier periferico\n");
        QTest::addRow("vescora, colour depth") << "vescora" << ""
                                               << "Carga de Vescora anulada: Se ha detectado en su ordenador una "
                                                  "configuración de colores de profundidad de pixel";
        QTest::addRow("lampex, private folder refused")
            << LAMPEX << "archivo"
            << "Error en la carga del periferico: La carpeta %1 es un archivo suyo, no una carpeta, así que no puede "
               "ser la carpeta privada de este usuario. Bórrelo, o dé a XDG_RUNTIME_DIR una carpeta en la que solo "
               "usted pueda entrar.\n";
        QTest::addRow("lampex, no Vescora") << LAMPEX << "" << sinNinguna;
        QTest::addRow("keyvex, no Vescora") << KEYVEX << "" << sinNinguna;
        QTest::addRow("kinemar, no Vescora") << KINEMAR << "" << sinVescora;
    }
    void otrosFinales()
    {
        QFETCH(QString, programa);
        QFETCH(QString, carpeta);
        QFETCH(QString, esperado);
        QTemporaryDir propio;
        QVERIFY(QFile::setPermissions(propio.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString privada = QDir(propio.path()).filePath(QStringLiteral("vescora"));
        if (carpeta == QLatin1String("archivo")) {
            QFile archivo(privada);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        if (esperado.contains(QLatin1String("%1")))
            esperado = esperado.arg(privada);
        bool seguia = false;
        const QString dicho =
            errorDe(programa == QLatin1String("vescora") ? vescora : programa,
                    {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("XDG_RUNTIME_DIR=") + propio.path()},
                    esperado, seguia);
        QVERIFY2(dicho.count(esperado) == 1, qPrintable(dicho));
        QVERIFY2(seguia, "the program had ended before its box was answered");
    }
};

QTEST_GUILESS_MAIN(TstMotivoEnTerminal)
#include "tst_motivo_en_terminal.moc"
