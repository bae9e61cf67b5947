// The real programs started with XDG_RUNTIME_DIR unset, as after
// `su - student`: Qt looks for its runtime folder as each starts, and none
// of them passes on its complaint about it, which the student cannot act on.
//
// Each runs in a mount namespace of its own with a /tmp of its own, where
// the private folder the rule gives without XDG_RUNTIME_DIR
// (/tmp/vescora-<uid>) lies: no running Vescora is found, and nothing is
// left behind.
#include "tests/platform/FaltaHerramienta.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

/// Runs in the namespace, as root there: a /tmp of its own, a copy of the
/// program $1 in it (the main program keeps its working image beside it),
/// which runs until it ends by itself or, once Qt has made its runtime
/// folder (and said what it had to), for a second more. Says on standard
/// output whether Qt looked for the folder; the program's standard error
/// is its own. A build in the /tmp mounted over stays at its name: the new
/// /tmp's entry of that name is bound to the old one, reached from a
/// working folder in the old /tmp (not canonicalized: mount would spell it
/// out from /, which is the new /tmp).
const char* const enEspacioPropio = R"(
set -u
entrada=
case $1 in /tmp/?*) entrada=${1#/tmp/}; entrada=${entrada%%/*} ;; esac
cd /tmp || exit 90
mount -t tmpfs -o mode=1777 vescora /tmp || exit 90
if [ -n "$entrada" ]; then
  mkdir "/tmp/$entrada" && mount --no-canonicalize --bind "$entrada" "/tmp/$entrada" || exit 90
fi
mkdir /tmp/programa /tmp/casa || exit 91
cp "$1" /tmp/programa/ || exit 92
cd /tmp/casa
HOME=/tmp/casa /tmp/programa/"${1##*/}" </dev/null >/dev/null &
programa=$!
i=0
while kill -0 "$programa" 2>/dev/null && ! ls -d /tmp/runtime-* >/dev/null 2>&1 && [ "$i" -lt 600 ]; do
  sleep 0.1
  i=$((i + 1))
done
i=0
while kill -0 "$programa" 2>/dev/null && [ "$i" -lt 10 ]; do
  sleep 0.1
  i=$((i + 1))
done
kill -9 "$programa" 2>/dev/null
wait "$programa"
if ls -d /tmp/runtime-* >/dev/null 2>&1; then echo consultada; else echo sin-consultar; fi
)";

/// How this user makes a mount namespace: root needs only that; anyone
/// else a user namespace too, where it is root.
QStringList opcionesUnshare()
{
    return ::geteuid() == 0 ? QStringList {QStringLiteral("-m")} : QStringList {QStringLiteral("-Umr")};
}

} // namespace

class TstRuntimeSinDefinir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QProcess prueba;
        prueba.start(QStringLiteral("unshare"),
                     opcionesUnshare() + QStringList {QStringLiteral("sh"), QStringLiteral("-c"),
                                                      QStringLiteral("mount -t tmpfs vescora /tmp")});
        const bool hecho = prueba.waitForFinished(30000) && prueba.exitStatus() == QProcess::NormalExit
                           && prueba.exitCode() == 0;
        if (!hecho)
            SALTA_O_FALLA(QStringLiteral("a mount namespace with a /tmp of its own cannot be made here: %1")
                              .arg(prueba.error() == QProcess::FailedToStart
                                       ? QStringLiteral("unshare is missing (package util-linux)")
                                       : QString::fromLocal8Bit(prueba.readAllStandardError().trimmed())));
    }

    void sinQueja_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addRow("vescora") << VESCORA;
        QTest::addRow("lampex") << LAMPEX;
        QTest::addRow("keyvex") << KEYVEX;
        QTest::addRow("kinemar") << KINEMAR;
        QTest::addRow("lumora") << LUMORA;
    }
    void sinQueja()
    {
        QFETCH(QString, programa);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                     "XDG_STATE_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
            entorno.remove(QString::fromLatin1(variable));
        // Where nobody sees the screen, a start-up refused ends at once.
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("VESCORA_PANTALLA_OCULTA"), QStringLiteral("1"));
        QProcess ejecucion;
        ejecucion.setProcessEnvironment(entorno);
        ejecucion.start(QStringLiteral("unshare"), opcionesUnshare()
                                                       + QStringList {QStringLiteral("sh"), QStringLiteral("-c"),
                                                                      QString::fromLatin1(enEspacioPropio),
                                                                      QStringLiteral("sh"), programa});
        const bool acabada = ejecucion.waitForFinished(120000);
        if (!acabada) {
            ejecucion.kill();
            ejecucion.waitForFinished();
        }
        const QString salida = QString::fromLocal8Bit(ejecucion.readAllStandardOutput()).trimmed();
        const QString error = QString::fromLocal8Bit(ejecucion.readAllStandardError());
        QVERIFY2(acabada, qPrintable(QStringLiteral("%1 did not end within two minutes").arg(programa)));
        QVERIFY2(ejecucion.exitCode() == 0, qPrintable(QStringLiteral("the run failed (%1): %2")
                                                           .arg(ejecucion.exitCode())
                                                           .arg(error)));
        // Otherwise the program never came to where Qt looks for the folder.
        QVERIFY2(salida == QLatin1String("consultada"), qPrintable(salida + QLatin1Char('\n') + error));
        QVERIFY2(!error.contains(QLatin1String("QStandardPaths")) && !error.contains(QLatin1String("XDG_RUNTIME_DIR")),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstRuntimeSinDefinir)
#include "tst_runtime_sin_definir.moc"
