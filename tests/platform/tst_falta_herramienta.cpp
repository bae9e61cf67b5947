// What a test does when what it needs is missing (FaltaHerramienta.h): a
// missing tool, device or permission skips it, saying why, and fails it
// with the same reason under CI (VESCORA_CI=1, and no other value); what is
// there lets it go on; what is wrong but not missing fails it either way.
// Each case runs one function of con_faltas, a test program of its own, in
// the given environment, and reads its result, its reason and whether the
// function went on past the rule.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TstFaltaHerramienta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reglas_data()
    {
        QTest::addColumn<QString>("funcion");
        // VESCORA_CI's value; empty where it is unset.
        QTest::addColumn<QString>("ci");
        // "PASS", "SKIP" or "FAIL!", as Qt Test writes the result.
        QTest::addColumn<QString>("resultado");
        QTest::addRow("missing, skipped") << "saltaOFalla" << "" << "SKIP";
        QTest::addRow("missing, failed under CI") << "saltaOFalla" << "1" << "FAIL!";
        QTest::addRow("missing, VESCORA_CI other than 1: skipped") << "saltaOFalla" << "0" << "SKIP";
        QTest::addRow("required and there, goes on") << "exigeListo" << "" << "PASS";
        QTest::addRow("required and there, goes on under CI") << "exigeListo" << "1" << "PASS";
        QTest::addRow("required and missing, skipped") << "exigeFalta" << "" << "SKIP";
        QTest::addRow("required and missing, failed under CI") << "exigeFalta" << "1" << "FAIL!";
        QTest::addRow("required and wrong, failed") << "exigeFallo" << "" << "FAIL!";
        QTest::addRow("required and wrong, failed under CI") << "exigeFallo" << "1" << "FAIL!";
    }
    void reglas()
    {
        QFETCH(QString, funcion);
        QFETCH(QString, ci);
        QFETCH(QString, resultado);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("VESCORA_CI"));
        if (!ci.isEmpty())
            entorno.insert(QStringLiteral("VESCORA_CI"), ci);
        QProcess prueba;
        prueba.setProcessEnvironment(entorno);
        prueba.setProcessChannelMode(QProcess::MergedChannels);
        prueba.start(QStringLiteral(CON_FALTAS), {QStringLiteral("-o"), QStringLiteral("-,txt"), funcion});
        QVERIFY2(prueba.waitForFinished(60000), qPrintable(prueba.errorString()));
        const QString salida = QString::fromLocal8Bit(prueba.readAll());
        const QString explica = QStringLiteral("It ended with %1 and said:\n%2").arg(prueba.exitCode()).arg(salida);
        // Qt Test's status is the number of functions that failed.
        QVERIFY2(prueba.exitStatus() == QProcess::NormalExit, qPrintable(explica));
        QVERIFY2(prueba.exitCode() == (resultado == "FAIL!" ? 1 : 0), qPrintable(explica));
        QString linea = QStringLiteral("%1 : ConFaltas::%2()").arg(resultado.leftJustified(6), funcion);
        if (resultado != "PASS")
            linea += QStringLiteral(" vescora-herramienta is not installed");
        QVERIFY2(salida.contains(linea), qPrintable(explica));
        QVERIFY2(salida.contains(QStringLiteral("Went on.")) == (resultado == "PASS"), qPrintable(explica));
    }
};

QTEST_GUILESS_MAIN(TstFaltaHerramienta)
#include "tst_falta_herramienta.moc"
