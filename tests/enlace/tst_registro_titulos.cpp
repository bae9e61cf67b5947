// Finding programs by window title and claiming titles, across processes.
#include "platform/CarpetaPrivada.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "platform/RegistroTitulos.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class TstRegistroTitulos : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    // Named after the current test function, so the data rows of one function reuse a folder that
    // `prepara` has already made.
    QString carpeta;

    // Starts a helper that claims `titulo` in this folder and answers "SI" or "NO". The title goes
    // through `codifica` so that any text can be passed as one Latin-1 argument.
    std::unique_ptr<ProcesoAyudante> reclamante(const QString& titulo)
    {
        return std::make_unique<ProcesoAyudante>(
            QStringLiteral(AYUDANTE),
            QStringList {QStringLiteral("reclama"), carpeta, QString::fromLatin1(ProcesoAyudante::codifica(titulo))});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(raiz.isValid());
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("vescora-%1").arg(QTest::currentTestFunction()));
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
    }

    void reclamarYSoltar_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addRow("plain") << QStringLiteral("Vescora");
        QTest::addRow("with blank and number") << QStringLiteral("Lampex 1");
        QTest::addRow("path-like") << QStringLiteral("../../etc/passwd");
        QTest::addRow("empty") << QString();
    }
    // A claim lasts as long as the returned object: inside the block the title exists, and after
    // the block it can be claimed again.
    void reclamarYSoltar()
    {
        QFETCH(QString, titulo);
        RegistroTitulos registro(carpeta);
        QVERIFY(!registro.existe(titulo));
        {
            auto reclamo = registro.reclama(titulo);
            QVERIFY(reclamo);
            // Even a title shaped like a path is kept inside the folder.
            QCOMPARE(QFileInfo(reclamo->ruta()).absolutePath(), QDir(carpeta).absolutePath());
            QVERIFY(registro.existe(titulo));
            QVERIFY(!registro.reclama(titulo)); // held, even by this same process
        }
        QVERIFY(!registro.existe(titulo));
        QVERIFY(registro.reclama(titulo));
    }

    void mayusculasYBlancosCuentan_data()
    {
        QTest::addColumn<QString>("otro");
        QTest::addRow("lower case") << QStringLiteral("lampex");
        QTest::addRow("trailing blank") << QStringLiteral("Lampex ");
        QTest::addRow("numbered") << QStringLiteral("Lampex 1");
    }
    // Case, a trailing blank or a number make a different title, so while "Lampex" is held none of
    // these counts as existing.
    void mayusculasYBlancosCuentan()
    {
        QFETCH(QString, otro);
        RegistroTitulos registro(carpeta);
        auto reclamo = registro.reclama(QStringLiteral("Lampex"));
        QVERIFY(!registro.existe(otro));
    }

    void otroProcesoLoVeYSuMuerteLoLibera()
    {
        RegistroTitulos registro(carpeta);
        auto otro = reclamante(QStringLiteral("Lampex 1"));
        QCOMPARE(otro->linea(), QByteArray("SI"));
        QVERIFY(registro.existe(QStringLiteral("Lampex 1")));
        QVERIFY(!registro.reclama(QStringLiteral("Lampex 1")));
        otro->envia("X"); // dies without releasing
        // Waits up to 30 seconds for the helper to exit. The checks below show its claim was
        // released by its death alone.
        otro->proceso().waitForFinished(30000);
        QVERIFY(!registro.existe(QStringLiteral("Lampex 1")));
        QVERIFY(registro.reclama(QStringLiteral("Lampex 1")));
    }

    // Of many programs claiming one title at once, exactly one gets it.
    void reclamarEsAtomico()
    {
        // All twelve helpers are started before any answer is read, so their claims overlap in
        // time.
        std::vector<std::unique_ptr<ProcesoAyudante>> procesos;
        for (int i = 0; i < 12; ++i)
            procesos.push_back(reclamante(QStringLiteral("Keyvex")));
        int ganadores = 0;
        for (auto& p : procesos) {
            const QByteArray r = p->linea();
            QVERIFY(r == "SI" || r == "NO");
            ganadores += r == "SI";
        }
        // Every answer must be "SI" or "NO", and exactly one is "SI".
        QCOMPARE(ganadores, 1);
    }

    void indicadorDeInstanciaPrevia()
    {
        auto instancia = [this] {
            return std::make_unique<ProcesoAyudante>(
                QStringLiteral(AYUDANTE), QStringList {QStringLiteral("instancia"), carpeta, QStringLiteral("Lampex")});
        };
        auto primera = instancia();
        // A helper answers "PRIMERA" when no earlier instance of the program is running, and
        // "OTRA" otherwise.
        QCOMPARE(primera->linea(), QByteArray("PRIMERA"));
        auto segunda = instancia();
        QCOMPARE(segunda->linea(), QByteArray("OTRA"));
        primera->mata();
        auto tercera = instancia();
        // Killing the first does not clear the mark while the second still runs.
        QCOMPARE(tercera->linea(), QByteArray("OTRA")); // the second still runs
        segunda->mata();
        tercera->mata();
        RegistroTitulos registro(carpeta);
        // Starts true so that the call is shown to set it to false once every helper has been
        // killed.
        bool habiaOtra = true;
        auto marca = registro.marcaInstancia(QStringLiteral("Lampex"), habiaOtra);
        QVERIFY(!habiaOtra);
        QVERIFY(marca);
        bool otraDeOtroPrograma = true;
        // Marks for different program names are independent.
        auto marcaKeyvex = registro.marcaInstancia(QStringLiteral("Keyvex"), otraDeOtroPrograma);
        QVERIFY(!otraDeOtroPrograma);
    }

    void carpetaAjenaORotaSeRechaza()
    {
        QString error;
        const QString archivo = QDir(carpeta).filePath(QStringLiteral("un-archivo"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A path that is a regular file is refused with an error text.
        QVERIFY(!CarpetaPrivada::prepara(archivo, error));
        QVERIFY(!error.isEmpty());
        const QString abierta = QDir(carpeta).filePath(QStringLiteral("abierta"));
        QVERIFY(QDir().mkdir(abierta));
        // Owner has full access, and others may read and enter, so the folder is not private.
        QFile::setPermissions(abierta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
        QVERIFY2(CarpetaPrivada::prepara(abierta, error), qPrintable(error)); // made private again
        // After `prepara` succeeds, the read and enter bits for others are gone.
        QCOMPARE(QFileInfo(abierta).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TstRegistroTitulos)
#include "tst_registro_titulos.moc"
