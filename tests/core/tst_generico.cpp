// The hex-text helpers and the message boxes of the shared state.
#include "platform/DialogosSimulados.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "platform/Hex.h"

#include <QTest>

class TstGenerico : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completaByte_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::addRow("empty") << "" << "";
        QTest::addRow("one digit") << "5" << "05";
        QTest::addRow("blanks around") << " 7 " << "07";
        QTest::addRow("lower case") << "a" << "0A";
        QTest::addRow("three digits keep the last two") << "1FF" << "FF";
        // "3Fh" is upper-cased to "3FH" and its last two characters, "FH", are kept, so the h
        // suffix is not stripped here.
        QTest::addRow("readout text cuts the wrong end") << "3Fh" << "FH";
        QTest::addRow("two digits") << "c3" << "C3";
    }
    void completaByte()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(Generico::completaByte(entrada), salida);
    }

    void completaDireccion_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::addRow("empty") << "" << "0000";
        QTest::addRow("three digits") << "ffe" << "0FFE";
        // Unlike completaByte, which keeps the last two digits, completaDireccion keeps the first
        // four, so the trailing h of "1234h" falls away.
        QTest::addRow("five digits keep the first four") << "12345" << "1234";
        QTest::addRow("readout text") << "1234h" << "1234";
        QTest::addRow("leading blanks") << "  12" << "0012";
        // Only spaces are trimmed: "\t1" keeps its tab, counts as two characters and gains two
        // leading zeros, giving "00\t1".
        QTest::addRow("tab is not a blank") << "\t1" << "00\t1";
    }
    void completaDireccion()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(Generico::completaDireccion(entrada), salida);
    }

    void pasoDeDireccion_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("siguiente");
        QTest::addColumn<QString>("anterior");
        // Both steps wrap modulo 0x10000: FFFF plus one gives 0000 and 0000 minus one gives FFFF.
        QTest::addRow("top wraps") << "FFFF" << "0000" << "FFFE";
        QTest::addRow("bottom wraps") << "0000" << "0001" << "FFFF";
        QTest::addRow("sign boundary") << "7FFF" << "8000" << "7FFE";
        QTest::addRow("byte carry") << "00FF" << "0100" << "00FE";
        QTest::addRow("lower case") << "ffe1" << "FFE2" << "FFE0";
        QTest::addRow("borrow") << "0100" << "0101" << "00FF";
        // Results come back as four upper-case digits, even for a one-digit input such as "8".
        QTest::addRow("short text") << "8" << "0009" << "0007";
    }
    void pasoDeDireccion()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, siguiente);
        QFETCH(QString, anterior);
        QCOMPARE(Generico::direccionSiguiente(entrada), siguiente);
        QCOMPARE(Generico::direccionAnterior(entrada), anterior);
    }

    void binarioADecimal_data()
    {
        QTest::addColumn<QString>("entrada");
        // The result is a double: -1.0 marks a digit other than 0 or 1, and an empty text or a
        // lone B gives 0.0.
        QTest::addColumn<double>("valor");
        QTest::addRow("101") << "101" << 5.0;
        QTest::addRow("suffix b") << "11111111b" << 255.0;
        QTest::addRow("empty") << "" << 0.0;
        QTest::addRow("lone B") << "B" << 0.0;
        QTest::addRow("bad digit") << "102" << -1.0;
        QTest::addRow("inner blank") << "1 0" << -1.0;
        // Reading stops at the first B, so "10B01" reads as binary 10, that is 2.
        QTest::addRow("text after B ignored") << "10B01" << 2.0;
        // Sixteen ones give 2^16 - 1 = 65535.
        QTest::addRow("sixteen ones") << "1111111111111111" << 65535.0;
    }
    void binarioADecimal()
    {
        QFETCH(QString, entrada);
        QFETCH(double, valor);
        QCOMPARE(Generico::binarioADecimal(entrada), valor);
    }

    void leeHex_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<uint>("valor");
        QTest::addRow("upper") << "FF" << true << 255u;
        QTest::addRow("lower") << "1a" << true << 26u;
        QTest::addRow("empty") << "" << false << 0u;
        QTest::addRow("letter g") << "1G" << false << 0u;
        QTest::addRow("blank") << " 1" << false << 0u;
        // The third argument of Hex::lee is the largest accepted value; 10000h is 65536, one above
        // 0xFFFF, so the read fails.
        QTest::addRow("over the limit") << "10000" << false << 0u;
    }
    void leeHex()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(uint, valor);
        // leido is compared only when the read succeeds, so its value after a failed read is not
        // checked.
        quint32 leido = 0;
        QCOMPARE(Hex::lee(texto, leido, 0xFFFF), valido);
        if (valido)
            QCOMPARE(leido, valor);
    }

    void mensajes()
    {
        // DialogosSimulados stores each shown message in registros, so the test can read back the
        // title, icon and text of each one in order.
        DialogosSimulados dialogos;
        dialogos.muestra(Generico::avisoError(QStringLiteral("falla")));
        dialogos.muestra(Generico::avisoInformacion(QStringLiteral("aviso")));
        QCOMPARE(dialogos.registros.size(), 2);
        QCOMPARE(dialogos.registros[0].titulo, QStringLiteral("ERROR"));
        // An error box uses the title ERROR and the critical icon; an information box uses the
        // title Vescora and the information icon.
        QCOMPARE(dialogos.registros[0].icono, IconoMensaje::Critico);
        QCOMPARE(dialogos.registros[0].texto, QStringLiteral("falla"));
        QCOMPARE(dialogos.registros[1].titulo, QStringLiteral("Vescora"));
        QCOMPARE(dialogos.registros[1].icono, IconoMensaje::Informacion);
    }

    void estadoInicial()
    {
        Generico g;
        Maquina maquina;
        // Every port of a new machine starts as the text "NULL".
        for (const QString& p : maquina.puertos)
            QCOMPARE(p, QStringLiteral("NULL"));
        QCOMPARE(g.imagenMemoria, QStringLiteral("Memoria.mdb"));
        // A new machine starts with signoAnterior at 0 and memoriaModificada false.
        QCOMPARE(maquina.signoAnterior, 0);
        QVERIFY(!maquina.memoriaModificada);
    }
};

QTEST_GUILESS_MAIN(TstGenerico)
#include "tst_generico.moc"
