// The machine-state readouts: reset forms, the PC box rule, change signals.
#include "core/EstadoMaquina.h"

#include <QSignalSpy>
#include <QTest>

class TstEstadoMaquina : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formasDeReinicio_data()
    {
        QTest::addColumn<int>("lectura");
        QTest::addColumn<QString>("texto");
        using E = EstadoMaquina;
        for (E::Lectura l : {E::I_A, E::I_B, E::I_C, E::I_D, E::I_E, E::I_SPH, E::I_SPL, E::I_RI, E::I_LH,
                             E::I_LL, E::I_MEM, E::I_BUS_DATOS})
            QTest::addRow("%s", qPrintable(E::nombre(l))) << int(l) << "00h";
        QTest::addRow("I_PC") << int(E::I_PC) << "0000h";
        QTest::addRow("PC") << int(E::PC) << "0000";
        QTest::addRow("FIN") << int(E::FIN) << "FFFF";
        QTest::addRow("I_BUS_DIRECCIONES") << int(E::I_BUS_DIRECCIONES) << "0000h";
        QTest::addRow("I_ALU") << int(E::I_ALU) << "?";
        QTest::addRow("I_FZ") << int(E::I_FZ) << "0";
        QTest::addRow("I_FC") << int(E::I_FC) << "0";
        QTest::addRow("I_FO") << int(E::I_FO) << "0";
        QTest::addRow("I_FI") << int(E::I_FI) << "1";
    }
    void formasDeReinicio()
    {
        QFETCH(int, lectura);
        QFETCH(QString, texto);
        EstadoMaquina e;
        QCOMPARE(e.texto(EstadoMaquina::Lectura(lectura)), texto);
        // Reset brings every readout back to the same form.
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            e.fija(EstadoMaquina::Lectura(l), QStringLiteral("xx"));
        e.reinicia();
        QCOMPARE(e.texto(EstadoMaquina::Lectura(lectura)), texto);
    }

    void cajaPcReescribeElContador_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("contador");
        QTest::addRow("four digits") << "1234" << "1234h";
        QTest::addRow("short lower case") << "ff" << "00FFh";
        QTest::addRow("with its h") << "0311h" << "0311h";
        QTest::addRow("blanks") << " 12 " << "0012h";
    }
    void cajaPcReescribeElContador()
    {
        QFETCH(QString, caja);
        QFETCH(QString, contador);
        EstadoMaquina e;
        e.fija(EstadoMaquina::PC, caja);
        QCOMPARE(e.get_I_PC(), contador);
        QCOMPARE(e.get_PC(), caja);
    }

    void cajaSinCambioNoTocaElContador()
    {
        // The box rewrites I_PC only when its own text changes.
        EstadoMaquina e;
        e.fija(EstadoMaquina::PC, QStringLiteral("0100"));
        e.fija(EstadoMaquina::I_PC, QStringLiteral("0200h"));
        e.fija(EstadoMaquina::PC, QStringLiteral("0100"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("0200h"));
    }

    void cajaReescribeUnContadorEnMinusculas()
    {
        // I_PC shows the box's digits but not in their normal form: the box
        // still rewrites it.
        EstadoMaquina e;
        e.fija(EstadoMaquina::I_PC, QStringLiteral("00ffh"));
        e.fija(EstadoMaquina::PC, QStringLiteral("00ff"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("00FFh"));
        e.fija(EstadoMaquina::I_PC, QStringLiteral("1234h"));
        e.fija(EstadoMaquina::PC, QStringLiteral("1234"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1234h"));
    }

    void reinicioConDireccion()
    {
        EstadoMaquina e;
        e.reinicia(QStringLiteral("1000"));
        QCOMPARE(e.get_PC(), QStringLiteral("1000"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1000h"));
        // Reset shows the box's address even when the box already held it.
        e.fija(EstadoMaquina::I_PC, QStringLiteral("2000h"));
        e.reinicia(QStringLiteral("1000"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1000h"));
    }

    void senalesPorLectura()
    {
        EstadoMaquina e;
        QSignalSpy general(&e, &EstadoMaquina::lecturaCambiada);
        QSignalSpy deA(&e, &EstadoMaquina::I_ACambiado);
        QSignalSpy deB(&e, &EstadoMaquina::I_BCambiado);
        e.set_I_A(QStringLiteral("3Fh"));
        e.set_I_A(QStringLiteral("3Fh")); // same text: no change
        QCOMPARE(deA.count(), 1);
        QCOMPARE(deA.at(0).at(0).toString(), QStringLiteral("3Fh"));
        QCOMPARE(deB.count(), 0);
        QCOMPARE(general.count(), 1);
        QCOMPARE(general.at(0).at(0).value<EstadoMaquina::Lectura>(), EstadoMaquina::I_A);

        QSignalSpy dePc(&e, &EstadoMaquina::I_PCCambiado);
        e.setProperty("PC", QStringLiteral("0042"));
        QCOMPARE(dePc.count(), 1);
        QCOMPARE(e.property("I_PC").toString(), QStringLiteral("0042h"));
    }
};

QTEST_GUILESS_MAIN(TstEstadoMaquina)
#include "tst_estado_maquina.moc"
