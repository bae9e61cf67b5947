// The main program's side of the link: serving the item and taking replies
// into register A (the machine takes them, link or no link).
#include "platform/CarpetaPrivada.h"
#include "core/ElementoEnlace.h"
#include "panel/logica/EnlacePrincipal.h"
#include "platform/FuenteEnlace.h"
#include "core/Maquina.h"
#include "tests/enlace/ProcesoAyudante.h"
#include "platform/RegistroTitulos.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// dato points to the static ProcesoAyudante::lineaDato. dato(x) builds the line a helper is
// expected to print when the item holds x.
constexpr auto dato = &ProcesoAyudante::lineaDato;

} // namespace

class TstEnlacePrincipal : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    // Each test gets its own subfolder (v1, v2, ...) under raiz, so a title registered by one test
    // is not present in the next.
    QString carpeta;
    int numero = 0;

private Q_SLOTS:
    // QtTest runs init before every test function. The test stops there if the folder cannot be
    // prepared.
    void init()
    {
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("v%1").arg(++numero));
        QString error;
        QVERIFY2(CarpetaPrivada::prepara(carpeta, error), qPrintable(error));
    }

    // Only one to four hex digits (blanks around allowed) reach A.
    void respuestaARegistroA_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("a");
        QTest::addRow("1f") << QStringLiteral("1f") << QStringLiteral("1Fh");
        QTest::addRow("5") << QStringLiteral("5") << QStringLiteral("05h");
        // Only the low byte reaches A: 123 gives 23h, and FFFF gives FFh.
        QTest::addRow("123") << QStringLiteral("123") << QStringLiteral("23h");
        QTest::addRow("7 with blanks") << QStringLiteral("  7 ") << QStringLiteral("07h");
        QTest::addRow("0") << QStringLiteral("0") << QStringLiteral("00h");
        QTest::addRow("FFFF") << QStringLiteral("FFFF") << QStringLiteral("FFh");
        QTest::addRow("empty") << QString() << QStringLiteral("AAh");
        // Text containing frame separators is not a reply, so A keeps its preset value.
        QTest::addRow("read frame") << QStringLiteral("K2$·$") << QStringLiteral("AAh");
        QTest::addRow("write frame") << QStringLiteral("X1·$·3Fh") << QStringLiteral("AAh");
        QTest::addRow("not hex") << QStringLiteral("zz") << QStringLiteral("AAh");
        // Five hex digits exceed the four allowed, so A keeps its preset value.
        QTest::addRow("five digits") << QStringLiteral("12345") << QStringLiteral("AAh");
    }
    void respuestaARegistroA()
    {
        QFETCH(QString, texto);
        QFETCH(QString, a);
        Maquina maquina;
        ElementoEnlace& inOut = maquina.inOut;
        EstadoMaquina& estado = maquina.estado;
        // Presetting AAh makes an ignored reply visible as an unchanged A.
        estado.fija(EstadoMaquina::I_A, QStringLiteral("AAh"));
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(inOut, registro);
        // abre is never called on enlace here, yet the value still reaches A.
        inOut.fija(texto);
        QCOMPARE(estado.get_I_A(), a);
    }

    // Frames reach a peripheral in order; its poke lands in A and reaches
    // every peripheral once.
    void peticionYRespuesta()
    {
        Maquina maquina;
        ElementoEnlace& inOut = maquina.inOut;
        EstadoMaquina& estado = maquina.estado;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal enlace(inOut, registro);
        QString error;
        // Opening registers the title Vescora in the registry, which is what lets clients find it.
        QVERIFY2(enlace.abre(error), qPrintable(error));
        QVERIFY(registro.existe(QStringLiteral("Vescora")));

        const QStringList args {QStringLiteral("cliente"), carpeta, QStringLiteral("Vescora"),
                                QStringLiteral("Form1"), QStringLiteral("inOut")};
        ProcesoAyudante a(QStringLiteral(AYUDANTE), args);
        ProcesoAyudante b(QStringLiteral(AYUDANTE), args);
        // On connecting, each helper first prints the item's current value, which is still empty.
        QCOMPARE(a.linea(), dato(QString()));
        QCOMPARE(b.linea(), dato(QString()));

        // Two values are set in a row; each helper must see both, in order, not only the latest.
        inOut.fija(QStringLiteral("Lampex$·$"));
        inOut.fija(QString());
        for (auto* p : {&a, &b}) {
            QCOMPARE(p->linea(), dato(QStringLiteral("Lampex$·$")));
            QCOMPARE(p->linea(), dato(QString()));
        }
        QSignalSpy cambios(&inOut, &ElementoEnlace::cambiado);
        // Helper a pokes "1f". It answers OK, then both helpers receive the new value as data.
        a.envia("P " + ProcesoAyudante::codifica(QStringLiteral("1f")));
        QCOMPARE(a.linea(), QByteArray("OK"));
        QCOMPARE(a.linea(), dato(QStringLiteral("1f")));
        QCOMPARE(b.linea(), dato(QStringLiteral("1f")));
        QCOMPARE(estado.get_I_A(), QStringLiteral("1Fh"));
        QCOMPARE(inOut.texto(), QStringLiteral("1f"));
        // A poke changes the item exactly once, so cambiado fires once.
        QCOMPARE(cambios.size(), 1);

        // The reply went out once: the next value each one sees is the next frame.
        inOut.fija(QStringLiteral("Lampex·$·1Fh"));
        QCOMPARE(a.linea(), dato(QStringLiteral("Lampex·$·1Fh")));
        QCOMPARE(b.linea(), dato(QStringLiteral("Lampex·$·1Fh")));
    }

    void segundoVescoraNoSirve()
    {
        ElementoEnlace inOut;
        RegistroTitulos registro(carpeta);
        EnlacePrincipal primero(inOut, registro);
        QString error;
        QVERIFY2(primero.abre(error), qPrintable(error));
        ElementoEnlace otroInOut;
        EnlacePrincipal segundo(otroInOut, registro);
        // The same registry already holds Vescora, so the second link fails with a non-empty error
        // and stays closed.
        QVERIFY(!segundo.abre(error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!segundo.abierto());
        // A second edition is another program and serves beside it.
        EnlacePrincipal orvane(otroInOut, registro, QStringLiteral("Vescora Orvane"));
        QVERIFY2(orvane.abre(error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstEnlacePrincipal)
#include "tst_enlace_principal.moc"
