// The real programs, started where nobody may see their screen: a start-up
// that ends in a message box writes the box's title and text to standard
// error, once, so that a run on a virtual display ends with its reason in
// the terminal. On a screen someone sees the box then waits for its
// "Aceptar"; on one the run marks as seen by nobody
// (VESCORA_PANTALLA_OCULTA=1) no box shows and the program ends at once,
// with a failure status. A peripheral whose main program closes does the
// same with its closing message.
#include "core/BancoMemoria.h"
#include "platform/CarpetaPrivada.h"
#include "platform/FuenteEnlace.h"
#include "platform/RegistroTitulos.h"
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
/// accepts: the server takes a free number itself and names it. It does
/// not reset when its last client leaves: one program's start after
/// another's end would meet a server that refuses it while it resets.
class Pantalla16
{
public:
    Pantalla16()
    {
        servidor.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                                QStringLiteral("0"),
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

/// The variable that marks a screen nobody sees.
const QString variableOculta = QStringLiteral("VESCORA_PANTALLA_OCULTA");

/// What a program started by `Ejecucion` did.
struct Salida {
    QString error;       ///< what it wrote to standard error
    bool seguia = false; ///< still running when the watch ended (its box waiting)
    bool normal = false; ///< it ended by itself, not by a signal
    int codigo = -1;     ///< its exit code, when it ended by itself
};

/// A program running with the variables `entorno` ("NAME=value") added, on
/// a screen nobody sees when `oculta` holds (and on one someone sees
/// otherwise, whatever the test's caller had set); killed when this goes.
class Ejecucion
{
public:
    Ejecucion(const QString& programa, const QStringList& entorno, bool oculta)
        : oculta(oculta)
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.remove(variableOculta);
        if (oculta)
            variables.insert(variableOculta, QStringLiteral("1"));
        for (const QString& v : entorno)
            variables.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        proceso.setProcessEnvironment(variables);
        proceso.setReadChannel(QProcess::StandardError);
        proceso.start(programa, {});
        proceso.waitForStarted(10000);
    }
    ~Ejecucion()
    {
        proceso.kill();
        proceso.waitForFinished();
    }

    /// Reads the program's standard error. On a screen someone sees, until
    /// `esperado` shows there (half a minute at most), and one second more,
    /// in which its box keeps it running; on one nobody sees, until it ends,
    /// which it must do by itself within 20 s.
    Salida vigila(const QString& esperado)
    {
        QDeadlineTimer limite(oculta ? 20000 : 30000);
        auto dicho = [&] { return QString::fromUtf8(leido).contains(esperado); };
        while (proceso.state() == QProcess::Running && !limite.hasExpired() && (oculta || !dicho())) {
            proceso.waitForReadyRead(100);
            leido += proceso.readAllStandardError();
        }
        if (!oculta && dicho())
            proceso.waitForFinished(1000);
        leido += proceso.readAllStandardError();
        Salida salida;
        salida.error = QString::fromUtf8(leido);
        salida.seguia = proceso.state() == QProcess::Running;
        if (!salida.seguia) {
            salida.normal = proceso.exitStatus() == QProcess::NormalExit;
            salida.codigo = proceso.exitCode();
        }
        return salida;
    }

private:
    QProcess proceso;
    QByteArray leido;
    bool oculta;
};

/// Runs `programa` as `Ejecucion` does and watches it until `esperado`
/// shows on its standard error, as `vigila` does; it is killed afterwards.
Salida salidaDe(const QString& programa, const QStringList& entorno, bool oculta, const QString& esperado)
{
    Ejecucion ejecucion(programa, entorno, oculta);
    return ejecucion.vigila(esperado);
}

/// Checks how a program that ends after the message `esperado` fared: the
/// message once on standard error; then, on a screen someone sees, its box
/// still waiting; on one nobody sees, the program ended with `codigoEsperado`
/// (any failure, when negative).
#define COMPRUEBA_FINAL(salida, esperado, oculta, codigoEsperado)                                                  \
    do {                                                                                                           \
        QVERIFY2((salida).error.count(esperado) == 1, qPrintable((salida).error));                                 \
        if (!(oculta)) {                                                                                           \
            QVERIFY2((salida).seguia, "the program had ended before its box was answered");                        \
            break;                                                                                                 \
        }                                                                                                          \
        QVERIFY2(!(salida).seguia, "still running: a box nobody can answer keeps it waiting");                     \
        QVERIFY2((salida).normal, "the program crashed");                                                          \
        if ((codigoEsperado) < 0)                                                                                  \
            QVERIFY2((salida).codigo != 0, "the program ended as if nothing had failed");                          \
        else                                                                                                       \
            QCOMPARE((salida).codigo, (codigoEsperado));                                                           \
    } while (false)

/// Each row twice: on a screen someone sees and on one nobody sees.
template <typename Fila>
void enAmbasPantallas(const char* nombre, Fila fila)
{
    for (const bool oculta : {false, true})
        fila(QTest::addRow("%s, %s", nombre, oculta ? "hidden screen" : "seen screen") << oculta);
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
        QTest::addColumn<bool>("oculta");
        QTest::addColumn<int>("tenencia");
        QTest::addColumn<QString>("motivo");
        enAmbasPantallas("held by another copy", [](QTestData& fila) {
            fila << int(Tenencia::OtraCopia) << "está en uso por otra copia de Vescora (proceso %1).";
        });
        enAmbasPantallas("under BEGIN EXCLUSIVE of an SQLite program", [](QTestData& fila) {
            fila << int(Tenencia::ExclusivaSqlite) << "otro programa la tiene bloqueada.";
        });
    }
    void imagenRetenida()
    {
        QFETCH(bool, oculta);
        QFETCH(int, tenencia);
        QFETCH(QString, motivo);
        Pantalla16 pantalla;
        EXIGE_O_FALTA(pantalla.lista(), pantalla.sinHerramienta(), pantalla.motivo());
        const QString imagen = QDir(aplicacion).filePath(QStringLiteral("memoria.mdb"));
        QFile::remove(imagen);
        BancoMemoria::creaEnBlanco(imagen);
        QString esperado;
        Salida salida;
        QVERIFY(retenidaMientras(Tenencia(tenencia), imagen, [&](pid_t tenedor) {
            // The copy is named by its process ("%1").
            esperado = QStringLiteral("ERROR: No se puede abrir la imagen de memoria \"%1\": %2\n\nVescora no "
                                      "puede funcionar sin ella y se cerrará.\n")
                           .arg(imagen, motivo.contains(QLatin1String("%1")) ? motivo.arg(tenedor) : motivo);
            salida = salidaDe(vescora,
                              {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + pantalla.display(),
                               QStringLiteral("XDG_RUNTIME_DIR=") + runtime},
                              oculta, esperado);
        }));
        COMPRUEBA_FINAL(salida, esperado, oculta, -1);
    }

    // Every other box that ends a program at its start-up: Vescora's
    // refusal of the display's colour depth (the offscreen platform's is
    // not 16 bits), a peripheral's refusal of the private folder (a file of
    // the user's stands in its place), and a peripheral that finds no
    // Vescora running.
    void otrosFinales_data()
    {
        QTest::addColumn<bool>("oculta");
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
        enAmbasPantallas("vescora, colour depth", [](QTestData& fila) {
            fila << "vescora" << ""
                 << "Carga de Vescora anulada: Se ha detectado en su ordenador una configuración de colores de "
                    "profundidad de pixel";
        });
        enAmbasPantallas("lampex, private folder refused", [](QTestData& fila) {
            fila << LAMPEX << "archivo"
                 << "Error en la carga del periferico: La carpeta %1 es un archivo suyo, no una carpeta, así que no "
                    "puede ser la carpeta privada de este usuario. Bórrelo, o dé a XDG_RUNTIME_DIR una carpeta en la "
                    "que solo usted pueda entrar.\n";
        });
        enAmbasPantallas("lampex, no Vescora", [&](QTestData& fila) { fila << LAMPEX << "" << sinNinguna; });
        enAmbasPantallas("keyvex, no Vescora", [&](QTestData& fila) { fila << KEYVEX << "" << sinNinguna; });
        enAmbasPantallas("kinemar, no Vescora", [&](QTestData& fila) { fila << KINEMAR << "" << sinVescora; });
    }
    void otrosFinales()
    {
        QFETCH(bool, oculta);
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
        const Salida salida =
            salidaDe(programa == QLatin1String("vescora") ? vescora : programa,
                     {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("XDG_RUNTIME_DIR=") + propio.path()},
                     oculta, esperado);
        COMPRUEBA_FINAL(salida, esperado, oculta, -1);
    }

    // A peripheral linked to a running main program (the test stands in for
    // it: its title and its link source), which then closes: the peripheral
    // writes its closing message to standard error; on a screen nobody sees
    // it ends at once, as it would once its box was answered.
    void cierreDelPrincipal_data()
    {
        QTest::addColumn<bool>("oculta");
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("titulo");
        enAmbasPantallas("lampex", [](QTestData& fila) { fila << LAMPEX << "Lampex"; });
        QTest::addRow("keyvex, hidden screen") << true << KEYVEX << "Keyvex";
        QTest::addRow("kinemar, hidden screen") << true << KINEMAR << "Kinemar";
    }
    void cierreDelPrincipal()
    {
        QFETCH(bool, oculta);
        QFETCH(QString, programa);
        QFETCH(QString, titulo);
        QTemporaryDir propio;
        QVERIFY(QFile::setPermissions(propio.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString carpeta = CarpetaPrivada::rutaDeSesion(propio.path());
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
        RegistroTitulos registro(carpeta);
        const QString principal = QStringLiteral("Vescora");
        auto reclamo = registro.reclama(principal);
        QVERIFY(reclamo);
        const QString tema = QStringLiteral("Form1");
        const QString item = QStringLiteral("inOut");
        auto fuente = std::make_unique<FuenteEnlace>(carpeta, principal);
        fuente->publica(tema, item);
        QVERIFY2(fuente->abre(error), qPrintable(error));

        Ejecucion periferico(programa,
                             {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                              QStringLiteral("XDG_RUNTIME_DIR=") + propio.path()},
                             oculta);
        QTRY_COMPARE_WITH_TIMEOUT(fuente->enlazados(tema, item), 1, 30000);
        QVERIFY(registro.existe(titulo));

        fuente.reset();
        reclamo.reset();
        const QString esperado =
            QStringLiteral("Fin del periferico: Vescora se ha cerrado y ya no se encuentra activo.\n"
                           "%1 se cerrará también. Cárguelo de nuevo después de cargar Vescora\n")
                .arg(titulo);
        const Salida salida = periferico.vigila(esperado);
        COMPRUEBA_FINAL(salida, esperado, oculta, 0);
    }
};

QTEST_GUILESS_MAIN(TstMotivoEnTerminal)
#include "tst_motivo_en_terminal.moc"
