// End to end: the machine core runs OUT and IN against peripheral programs
// in their own processes, over the real link.
#include "tests/core/MaquinaPrueba.h"
#include "platform/CarpetaPrivada.h"
#include "panel/logica/ConexionPerifericos.h"
#include "panel/logica/EnlacePrincipal.h"
#include "platform/FuenteEnlace.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "platform/RegistroTitulos.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

class TstPerifericosExtremo : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    QString runtime;
    QString carpeta;
    int numero = 0;

    std::unique_ptr<ProcesoAyudante> periferico(const QString& programa, const QString& elige = QString())
    {
        QStringList args {programa};
        if (!elige.isEmpty())
            args << elige;
        return std::make_unique<ProcesoAyudante>(QStringLiteral(PERIFERICO), args,
                                                 QStringList {QStringLiteral("XDG_RUNTIME_DIR=") + runtime});
    }

private Q_SLOTS:
    void init()
    {
        // Each test has its own runtime folder, shared with its peripherals.
        runtime = QDir(raiz.path()).filePath(QStringLiteral("r%1").arg(++numero));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        carpeta = QDir(runtime).filePath(QStringLiteral("vescora"));
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
    }

    void outALampexEInDesdeKeyvex()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(m.inOut, registro);
        QString error;
        QVERIFY2(enlace.abre(error), qPrintable(error));
        auto lampex = periferico(QStringLiteral("lampex"));
        auto keyvex = periferico(QStringLiteral("keyvex"));
        QCOMPARE(lampex->linea(), QByteArray("NOMBRE Lampex Vescora"));
        QCOMPARE(keyvex->linea(), QByteArray("NOMBRE Keyvex Vescora"));
        QTRY_COMPARE_WITH_TIMEOUT(enlace.fuente()->enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), 2, 30000);

        ConexionPerifericos conexiones(m.maquina, registro);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("2")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Keyvex"), QStringLiteral("3")).conectado);

        // MVI 3Fh,A; OUT 2; MVI 80h,A; OUT 2; OUT 2; IN 3; NOP
        m.carga(0x0000, {0x64, 0x3F, 0x53, 0x02, 0x64, 0x80, 0x53, 0x02, 0x53, 0x02, 0x52, 0x03, 0xFF});
        m.empiezaEn(QStringLiteral("0000"));
        QVERIFY(m.paso());
        QVERIFY(m.paso());
        QCOMPARE(lampex->linea(), QByteArray("L 00111111"));
        QVERIFY(m.paso());
        QVERIFY(m.paso());
        QCOMPARE(lampex->linea(), QByteArray("L 10000000"));
        QVERIFY(m.paso()); // the same value again is a second write
        QCOMPARE(lampex->linea(), QByteArray("L 10000000"));

        keyvex->envia("U 7");
        QCOMPARE(keyvex->linea(), QByteArray("OK"));
        keyvex->envia("U 0");
        QCOMPARE(keyvex->linea(), QByteArray("OK"));
        QVERIFY(m.paso()); // IN 3
        QCOMPARE(m.lee(EstadoMaquina::I_A), QStringLiteral("80h")); // nothing waits for the reply
        QCOMPARE(m.inOut.texto(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m.lee(EstadoMaquina::I_A), QStringLiteral("81h"), 30000);
        QCOMPARE(m.inOut.texto(), QStringLiteral("81"));

        // Disconnected, the port is free: OUT writes no frame.
        conexiones.desconecta(0);
        m.carga(0x0100, {0x53, 0x02, 0x64, 0x01, 0x53, 0x03, 0xFF});
        m.empiezaEn(QStringLiteral("0100"));
        QVERIFY(m.paso());
        QCOMPARE(m.lee(EstadoMaquina::I_BUS_DATOS), QStringLiteral("81h"));
    }

    void tresCopiasSeNumeran()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(m.inOut, registro);
        QString error;
        QVERIFY2(enlace.abre(error), qPrintable(error));
        std::vector<std::unique_ptr<ProcesoAyudante>> copias;
        for (const char* nombre : {"Lampex", "Lampex 1", "Lampex 2"}) {
            copias.push_back(periferico(QStringLiteral("lampex")));
            QCOMPARE(copias.back()->linea(), QByteArray("NOMBRE ") + nombre + " Vescora");
        }
        // Frames for a numbered copy.
        ConexionPerifericos conexiones(m.maquina, registro);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex 1"), QStringLiteral("9")).conectado);
        m.carga(0x0000, {0x64, 0x05, 0x53, 0x09, 0x64, 0x06, 0x53, 0x09});
        m.empiezaEn(QStringLiteral("0000"));
        QTRY_COMPARE_WITH_TIMEOUT(enlace.fuente()->enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), 3, 30000);
        for (int i = 0; i < 4; ++i)
            QVERIFY(m.paso());
        QCOMPARE(copias[1]->linea(), QByteArray("L 00000101"));
        QCOMPARE(copias[1]->linea(), QByteArray("L 00000110"));
        // With the first closed, "Lampex" is free, yet a new copy takes the
        // next number.
        copias[0]->mata();
        QTRY_VERIFY_WITH_TIMEOUT(!registro.existe(QStringLiteral("Lampex")), 30000);
        auto nueva = periferico(QStringLiteral("lampex"));
        QCOMPARE(nueva->linea(), QByteArray("NOMBRE Lampex 3 Vescora"));
    }

    // Both editions run: the chooser comes up and the second edition is
    // linked, a separate stand-in process.
    void elElectorConUnaSegundaEdicion()
    {
        MaquinaPrueba m;
        RegistroTitulos registro(carpeta);
        auto enlace = std::make_unique<EnlacePrincipal>(m.inOut, registro);
        QString error;
        QVERIFY2(enlace->abre(error), qPrintable(error));
        ProcesoAyudante orvane(QStringLiteral(AYUDANTE),
                               {QStringLiteral("fuente"), carpeta, QStringLiteral("Vescora Orvane")});
        QCOMPARE(orvane.linea(), QByteArray("LISTO"));

        auto lampex = periferico(QStringLiteral("lampex"), QStringLiteral("Vescora Orvane"));
        QCOMPARE(lampex->linea(), QByteArray("ELIGE"));
        QCOMPARE(lampex->linea(), QByteArray("NOMBRE Lampex Vescora Orvane"));
        // Sent before or after the link opens, the frame arrives once: a
        // client sees the current value when it links.
        orvane.envia("F " + ProcesoAyudante::codifica(QStringLiteral("Lampex·$·01h")));
        QCOMPARE(lampex->linea(), QByteArray("L 00000001"));
        QCOMPARE(enlace->fuente()->enlazados(EnlacePrincipal::tema, EnlacePrincipal::item), 0);
        orvane.envia("F " + ProcesoAyudante::codifica(QStringLiteral("Lampex$·$")));
        QCOMPARE(orvane.linea(), "K " + ProcesoAyudante::codifica(QStringLiteral("0")));

        // Without a choice to make, no chooser: only the second edition runs.
        enlace.reset();
        auto keyvex = periferico(QStringLiteral("keyvex"), QStringLiteral("Vescora"));
        QCOMPARE(keyvex->linea(), QByteArray("NOMBRE Keyvex Vescora Orvane"));
    }

    void sinProgramaPrincipalTermina()
    {
        auto lampex = periferico(QStringLiteral("lampex"));
        QCOMPARE(lampex->linea(), QByteArray("FIN 1"));
        QCOMPARE(lampex->termina(), 1);
    }
};

QTEST_GUILESS_MAIN(TstPerifericosExtremo)
#include "tst_perifericos_extremo.moc"
