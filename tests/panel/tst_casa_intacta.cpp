// The tests leave the home of the user who runs them as it was. A test that
// drives Qt's real file dialogs (which keep the last folder and the folders
// visited in QtProject.conf under the user's configuration) runs with a
// fresh, empty home of the test's and no XDG_*_HOME of its own: the home
// is still empty when it has passed.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstCasaIntacta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void casaIntacta_data()
    {
        QTest::addColumn<QString>("prueba");
        QTest::addRow("the text control's files and dialogs") << FICHEROS_LUMORA;
    }
    void casaIntacta()
    {
        QFETCH(QString, prueba);
        QTemporaryDir casa;
        QVERIFY(casa.isValid());
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("HOME"), casa.path());
        for (const char* variable :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "VESCORA_CASA_PRUEBA"})
            entorno.remove(QString::fromLatin1(variable));
        QProcess ejecucion;
        ejecucion.setProcessEnvironment(entorno);
        ejecucion.setProcessChannelMode(QProcess::MergedChannels);
        ejecucion.start(prueba, {});
        const bool acabada = ejecucion.waitForFinished(600000);
        if (!acabada) {
            ejecucion.kill();
            ejecucion.waitForFinished();
        }
        const QString salida = QString::fromLocal8Bit(ejecucion.readAll());
        QVERIFY2(acabada, "the test did not end within ten minutes");
        QVERIFY2(ejecucion.exitStatus() == QProcess::NormalExit && ejecucion.exitCode() == 0, qPrintable(salida));
        QStringList escritos;
        QDirIterator todo(casa.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (todo.hasNext())
            escritos << QDir(casa.path()).relativeFilePath(todo.next());
        QVERIFY2(escritos.isEmpty(), qPrintable(QStringLiteral("written into the home: ") + escritos.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TstCasaIntacta)
#include "tst_casa_intacta.moc"
