// The instruction table: its integrity and the texts the executor shows.
#include "core/JuegoInstrucciones.h"

#include <QSet>
#include <QTest>

class TstJuegoInstrucciones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void integridad()
    {
        // Each table entry is either invalid, and then must be the class 10, one-byte, no-operand
        // filler, or valid and checked for length, class and register ranges.
        int validos = 0;
        QSet<QString> mnemonicos;
        for (const Instruccion& i : JuegoInstrucciones::tabla()) {
            if (!i.valida()) {
                QCOMPARE(i.clase, 10);
                QCOMPARE(i.longitud, 1);
                QCOMPARE(i.operando, FormaOperando::Ninguno);
                continue;
            }
            ++validos;
            mnemonicos.insert(QString::fromLatin1(i.mnemonico));
            // Length follows from the operand form: the opcode alone is 1 byte, a byte operand
            // makes 2, and any other form 3.
            const int esperada = i.operando == FormaOperando::Ninguno ? 1
                                 : i.operando == FormaOperando::Byte  ? 2
                                                                      : 3;
            QCOMPARE(i.longitud, esperada);
            QVERIFY(i.clase >= 1 && i.clase <= 21);
            // Valid classes lie in 1 to 21 but skip 9, 10 and 11; 10 marks invalid entries, as the
            // filler check above requires.
            QVERIFY(i.clase != 9 && i.clase != 10 && i.clase != 11);
            // origen and destino both stay within -1 to 4.
            QVERIFY(i.origen >= -1 && i.origen <= 4);
            QVERIFY(i.destino >= -1 && i.destino <= 4);
        }
        // The set collapses repeated mnemonics, so 109 valid codes share only 40 names; MOV alone
        // covers 03, 0C and 43.
        QCOMPARE(validos, 109);
        QCOMPARE(mnemonicos.size(), 40);
    }

    void filas_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mnemonico");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("flags");
        // Each row gives a code with its expected mnemonic, length, class and flag effect; flags
        // are compared as int.
        QTest::addRow("MOV B, D") << 0x0C << "MOV" << 1 << 5 << int(EfectoFlags::Ninguno);
        QTest::addRow("MVI SP") << 0x65 << "MVI" << 3 << 5 << int(EfectoFlags::Ninguno);
        QTest::addRow("POPF") << 0x51 << "POPF" << 1 << 12 << int(EfectoFlags::Todos);
        QTest::addRow("POP A") << 0x5A << "POP" << 1 << 13 << int(EfectoFlags::Ninguno);
        QTest::addRow("INT") << 0x54 << "INT" << 2 << 14 << int(EfectoFlags::Ninguno);
        QTest::addRow("NOP") << 0xFF << "NOP" << 1 << 15 << int(EfectoFlags::Ninguno);
        QTest::addRow("CALL") << 0x7A << "CALL" << 3 << 16 << int(EfectoFlags::Ninguno);
        QTest::addRow("IRET") << 0x7C << "IRET" << 1 << 17 << int(EfectoFlags::Todos);
        QTest::addRow("IN") << 0x52 << "IN" << 2 << 18 << int(EfectoFlags::Ninguno);
        QTest::addRow("OUT") << 0x53 << "OUT" << 2 << 19 << int(EfectoFlags::Ninguno);
        QTest::addRow("CMP E") << 0x1F << "CMP" << 1 << 3 << int(EfectoFlags::ALU);
        QTest::addRow("DER C") << 0xA2 << "DER" << 1 << 2 << int(EfectoFlags::ALU);
        QTest::addRow("CMA") << 0x80 << "CMA" << 1 << 4 << int(EfectoFlags::Logica);
        QTest::addRow("SFA") << 0x82 << "SFA" << 1 << 8 << int(EfectoFlags::SinFI);
        QTest::addRow("CLI") << 0xAB << "CLI" << 1 << 8 << int(EfectoFlags::SoloFI);
        QTest::addRow("LDAX") << 0xB0 << "LDAX" << 1 << 6 << int(EfectoFlags::Ninguno);
        // F3 is unused: an empty mnemonic, length 1 and class 10, the same shape integridad
        // demands of every invalid entry.
        QTest::addRow("unknown F3") << 0xF3 << "" << 1 << 10 << int(EfectoFlags::Ninguno);
    }
    void filas()
    {
        QFETCH(int, codigo);
        QFETCH(QString, mnemonico);
        QFETCH(int, longitud);
        QFETCH(int, clase);
        QFETCH(int, flags);
        const Instruccion& i = JuegoInstrucciones::instruccion(quint8(codigo));
        QCOMPARE(QString::fromLatin1(i.mnemonico), mnemonico);
        QCOMPARE(i.longitud, longitud);
        QCOMPARE(i.clase, clase);
        QCOMPARE(int(i.flags), flags);
    }

    void movimientos()
    {
        // Source is the row, destination the column; 03 copies E into A.
        const Instruccion& i03 = JuegoInstrucciones::instruccion(0x03);
        QCOMPARE(i03.origen, 4);
        QCOMPARE(i03.destino, 0);
        // 43 mirrors 03: origen and destino swap, so it copies A into E.
        const Instruccion& i43 = JuegoInstrucciones::instruccion(0x43);
        QCOMPARE(i43.origen, 0);
        QCOMPARE(i43.destino, 4);
    }

    void textos_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("segundo");
        QTest::addColumn<QString>("texto");
        // 03 prints its operands without a blank after the comma, unlike 43 and 0C.
        QTest::addRow("03 has no blank") << 0x03 << 0 << 0 << "MOV E,A";
        QTest::addRow("43") << 0x43 << 0 << 0 << "MOV A, E";
        QTest::addRow("0C") << 0x0C << 0 << 0 << "MOV B, D";
        QTest::addRow("MVI B") << 0x60 << 0x3F << 0 << "MVI 3Fh, B";
        // The two operand bytes are read low first: 34h then 12h give 1234h.
        QTest::addRow("MVI SP low first") << 0x65 << 0x34 << 0x12 << "MVI 1234h, SP";
        // Jumps and calls show their operand plus one, wrapping at 16 bits: 0310h gives 0311h,
        // FFFFh gives 0000h and 01FFh gives 0200h, while LDA shows its operand as it stands.
        QTest::addRow("jump shows target") << 0x72 << 0x10 << 0x03 << "JZ [0311h]";
        QTest::addRow("jump FFFF wraps") << 0x74 << 0xFF << 0xFF << "JMP [0000h]";
        QTest::addRow("CALL") << 0x7A << 0xFF << 0x01 << "CALL [0200h]";
        QTest::addRow("LDA plain value") << 0x70 << 0x00 << 0x80 << "LDA 8000h";
        // INT and OUT print their byte in decimal, 20h as 32 and 10h as 16, while ADI keeps hex
        // with a leading zero, 0Ah.
        QTest::addRow("INT decimal") << 0x54 << 0x20 << 0 << "INT 32";
        QTest::addRow("OUT decimal") << 0x53 << 0x10 << 0 << "OUT 16";
        QTest::addRow("ADI") << 0x35 << 0x0A << 0 << "ADI 0Ah";
        // An unknown code prints an error text carrying the code in hex.
        QTest::addRow("unknown") << 0xF3 << 0 << 0 << "Código erroneo (F3h)";
    }
    void textos()
    {
        QFETCH(int, codigo);
        QFETCH(int, primero);
        QFETCH(int, segundo);
        QFETCH(QString, texto);
        // The code and both operand bytes are narrowed to quint8 before the call.
        QCOMPARE(JuegoInstrucciones::texto(quint8(codigo), quint8(primero), quint8(segundo)), texto);
    }
};

QTEST_GUILESS_MAIN(TstJuegoInstrucciones)
#include "tst_juego_instrucciones.moc"
