// The real Lampex, Keyvex and Kinemar programs (on the offscreen platform)
// against the main program's side of the link: copy naming, answers to IN,
// and the robot moved by OUT.
#include "tests/core/MaquinaPrueba.h"
#include "platform/CarpetaPrivada.h"
#include "panel/logica/ConexionPerifericos.h"
#include "panel/logica/EnlacePrincipal.h"
#include "platform/FuenteEnlace.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "platform/RegistroTitulos.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <vector>

class TstProgramasPeriferico : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    QString runtime;
    QString carpeta;

    std::unique_ptr<ProcesoAyudante> programa(const char* ruta)
    {
        return std::make_unique<ProcesoAyudante>(QString::fromUtf8(ruta), QStringList(),
                                                 QStringList {QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                                                              QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    }

private Q_SLOTS:
    void initTestCase()
    {
        runtime = QDir(raiz.path()).filePath(QStringLiteral("r"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        carpeta = QDir(runtime).filePath(QStringLiteral("vescora"));
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
    }

    void tresLampexYUnKeyvexContestan()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(m.inOut, registro);
        QString error;
        QVERIFY2(enlace.abre(error), qPrintable(error));
        FuenteEnlace& fuente = *enlace.fuente();

        std::vector<std::unique_ptr<ProcesoAyudante>> copias;
        int enlazados = 0;
        for (const QString& nombre : {QStringLiteral("Lampex"), QStringLiteral("Lampex 1"), QStringLiteral("Lampex 2")}) {
            copias.push_back(programa(LAMPEX));
            QTRY_VERIFY_WITH_TIMEOUT(registro.existe(nombre), 30000);
            ++enlazados;
            QTRY_COMPARE_WITH_TIMEOUT(fuente.enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), enlazados, 30000);
        }
        auto keyvex = programa(KEYVEX);
        QTRY_VERIFY_WITH_TIMEOUT(registro.existe(QStringLiteral("Keyvex")), 30000);
        ++enlazados;
        QTRY_COMPARE_WITH_TIMEOUT(fuente.enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), enlazados, 30000);

        ConexionPerifericos conexiones(m.maquina, registro);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex 2"), QStringLiteral("5")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Keyvex"), QStringLiteral("6")).conectado);

        // OUT 5 (lamps on), then IN 5: Lampex answers 0 even after a write.
        m.fija(EstadoMaquina::I_A, QStringLiteral("55h"));
        m.carga(0x0000, {0x53, 0x05, 0x52, 0x05, 0x52, 0x06});
        m.empiezaEn(QStringLiteral("0000"));
        QVERIFY(m.paso());
        QVERIFY(m.paso());
        QTRY_COMPARE_WITH_TIMEOUT(m.lee(EstadoMaquina::I_A), QStringLiteral("00h"), 30000);

        // A fresh Keyvex answers 0 too.
        m.fija(EstadoMaquina::I_A, QStringLiteral("77h"));
        QVERIFY(m.paso());
        QTRY_COMPARE_WITH_TIMEOUT(m.lee(EstadoMaquina::I_A), QStringLiteral("00h"), 30000);
    }

    void kinemarSeMuevePorElPuerto()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(m.inOut, registro);
        QString error;
        QVERIFY2(enlace.abre(error), qPrintable(error));
        auto kinemar = programa(KINEMAR);
        QTRY_VERIFY_WITH_TIMEOUT(registro.existe(QStringLiteral("Kinemar")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(enlace.fuente()->enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), 1, 30000);
        ConexionPerifericos conexiones(m.maquina, registro);
        QVERIFY(conexiones.conecta(QStringLiteral("Kinemar"), QStringLiteral("7")).conectado);

        // q1 to 90: the code and its two data bytes, one OUT each.
        m.carga(0x0000, {0x64, 0x21, 0x53, 0x07, 0x64, 0x5A, 0x53, 0x07, 0x64, 0x00, 0x53, 0x07,
                         // 0100h: ask for q1 and read it.
                         0xFF});
        m.carga(0x0100, {0x64, 0x01, 0x53, 0x07, 0x52, 0x07});
        m.empiezaEn(QStringLiteral("0000"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(m.paso());
        // The arm turns one degree a millisecond; the reply lands in A after
        // the IN, so each look reads the answer to the one before and then
        // asks again.
        QString respuesta;
        QDeadlineTimer limite(30000);
        while (respuesta != QLatin1String("5Ah") && !limite.hasExpired()) {
            QTest::qWait(10);
            respuesta = m.lee(EstadoMaquina::I_A);
            m.empiezaEn(QStringLiteral("0100"));
            for (int i = 0; i < 3; ++i)
                QVERIFY(m.paso());
        }
        QCOMPARE(respuesta, QStringLiteral("5Ah"));
    }

    // Vescora ends: each peripheral gives up its name at once (a new Vescora
    // must not find it), tells the user, and ends when the box is closed.
    void alCerrarVescoraSeRetiran()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        auto enlace = std::make_unique<EnlacePrincipal>(m.inOut, registro);
        QString error;
        QVERIFY2(enlace->abre(error), qPrintable(error));
        auto lampex = programa(LAMPEX);
        auto keyvex = programa(KEYVEX);
        QTRY_VERIFY_WITH_TIMEOUT(registro.existe(QStringLiteral("Lampex")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(registro.existe(QStringLiteral("Keyvex")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(enlace->fuente()->enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), 2, 30000);

        enlace.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!registro.existe(QStringLiteral("Lampex")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!registro.existe(QStringLiteral("Keyvex")), 30000);
        // Both still run, showing the message.
        QCOMPARE(lampex->proceso().state(), QProcess::Running);
        QCOMPARE(keyvex->proceso().state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TstProgramasPeriferico)
#include "tst_programas_periferico.moc"
