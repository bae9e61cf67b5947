// The next-instruction panel: texts and classes decoded from memory at PC,
// the wrap of operands past FFFFh, and that decoding changes nothing.
#include "core/EstadoMaquina.h"
#include "platform/Hex.h"
#include "tests/core/ImagenEnBlanco.h"
#include "core/SiguienteInstruccion.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

// Lets the data table carry byte lists: QTest columns hold their values in a QVariant, which needs
// the type registered as a metatype.
Q_DECLARE_METATYPE(std::vector<quint8>)

namespace {

// Gives each test a fresh blank machine, so memory, machine state and the panel start empty and
// nothing carries over between rows.
struct Banco : ImagenEnBlanco {
    EstadoMaquina& estado = maquina.estado;
    // Built after the ImagenEnBlanco base, so the machine it is given already exists.
    SiguienteInstruccion panel{maquina};

    void escribe(quint16 direccion, const std::vector<quint8>& bytes)
    {
        // Writes bytes from `direccion` on; the rows at FFFEh and FFFFh rely on the block carrying
        // on at 0000h.
        maquina.baseDatosMemoria.escribeBloque(direccion, bytes);
    }
};

} // namespace

class TstSiguienteInstruccion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the address the bytes are written at and decoded from, the bytes, and the
    // exact text and class expected.
    void decodifica_data()
    {
        QTest::addColumn<int>("direccion");
        QTest::addColumn<std::vector<quint8>>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("clase");
        using V = std::vector<quint8>;
        // Jump and call targets are the little-endian operand plus one: FF 0F is 0FFFh, shown as
        // 1000h, and FF FF is FFFFh, which wraps to 0000h.
        QTest::addRow("JMP") << 0x0100 << V{0x74, 0xFF, 0x0F} << "JMP [1000h]" << 7;
        QTest::addRow("JZ target wraps") << 0x0100 << V{0x72, 0xFF, 0xFF} << "JZ [0000h]" << 7;
        QTest::addRow("JC") << 0x0100 << V{0x73, 0x10, 0x03} << "JC [0311h]" << 7;
        QTest::addRow("JO") << 0x0100 << V{0x75, 0x00, 0x00} << "JO [0001h]" << 7;
        QTest::addRow("CALL") << 0x0100 << V{0x7A, 0xFF, 0x01} << "CALL [0200h]" << 16;
        QTest::addRow("CALL FFFF") << 0x0100 << V{0x7A, 0xFF, 0xFF} << "CALL [0000h]" << 16;
        QTest::addRow("unknown CD") << 0x0100 << V{0xCD} << "Cód. Erroneo" << 10;
        QTest::addRow("unknown F3") << 0x0100 << V{0xF3} << "Cód. Erroneo" << 10;
        // INT, IN and OUT print their byte in decimal: 28h is 40 and 0Ah is 10.
        QTest::addRow("INT 40") << 0x0100 << V{0x54, 0x28} << "INT 40" << 14;
        QTest::addRow("INT 32") << 0x0100 << V{0x54, 0x20} << "INT 32" << 14;
        QTest::addRow("INT 33") << 0x0100 << V{0x54, 0x21} << "INT 33" << 14;
        QTest::addRow("INT 255") << 0x0100 << V{0x54, 0xFF} << "INT 255" << 14;
        QTest::addRow("IN 10") << 0x0100 << V{0x52, 0x0A} << "IN 10" << 18;
        QTest::addRow("OUT 255") << 0x0100 << V{0x53, 0xFF} << "OUT 255" << 19;
        // MVI to SP takes a two-byte little-endian operand, so 34 12 gives 1234h; MVI to A or E
        // takes one byte, printed as two hex digits.
        QTest::addRow("MVI SP") << 0x0100 << V{0x65, 0x34, 0x12} << "MVI 1234h, SP" << 5;
        QTest::addRow("MVI A") << 0x0100 << V{0x64, 0x3F} << "MVI 3Fh, A" << 5;
        QTest::addRow("MVI E") << 0x0100 << V{0x63, 0x0A} << "MVI 0Ah, E" << 5;
        QTest::addRow("MOV E,A") << 0x0100 << V{0x03} << "MOV E,A" << 5;
        QTest::addRow("MOV A, E") << 0x0100 << V{0x43} << "MOV A, E" << 5;
        // LDA and STA show the plain address, with no plus one: E2 FF gives FFE2h.
        QTest::addRow("LDA") << 0x0100 << V{0x70, 0x34, 0x12} << "LDA 1234h" << 6;
        QTest::addRow("STA") << 0x0100 << V{0x71, 0xE2, 0xFF} << "STA FFE2h" << 6;
        QTest::addRow("ADI") << 0x0100 << V{0x35, 0x01} << "ADI 01h" << 1;
        QTest::addRow("SUI") << 0x0100 << V{0x36, 0xFF} << "SUI FFh" << 2;
        QTest::addRow("CPI") << 0x0100 << V{0x37, 0x80} << "CPI 80h" << 3;
        QTest::addRow("XRI") << 0x0100 << V{0x6A, 0x0F} << "XRI 0Fh" << 4;
        QTest::addRow("POPF") << 0x0100 << V{0x51} << "POPF" << 12;
        QTest::addRow("POP C") << 0x0100 << V{0x5C} << "POP C" << 13;
        QTest::addRow("IRET") << 0x0100 << V{0x7C} << "IRET" << 17;
        QTest::addRow("SFA") << 0x0100 << V{0x82} << "SFA" << 8;
        QTest::addRow("NOP") << 0x0100 << V{0xFF} << "NOP" << 15;
        // The opcode sits at FFFEh and its operands at FFFFh and 0000h, so 10 20 reads as 2010h
        // and is shown as 2011h.
        QTest::addRow("operands past FFFF") << 0xFFFE << V{0x74, 0x10, 0x20} << "JMP [2011h]" << 7;
        // Here only the operand byte wraps, to 0000h.
        QTest::addRow("operand at 0000") << 0xFFFF << V{0x64, 0x3F} << "MVI 3Fh, A" << 5;
    }
    void decodifica()
    {
        QFETCH(int, direccion);
        QFETCH(std::vector<quint8>, bytes);
        QFETCH(QString, texto);
        QFETCH(int, clase);
        Banco b;
        b.escribe(quint16(direccion), bytes);
        // The PC as four hex digits without a suffix, the form decodifica takes: 0x0100 gives
        // "0100".
        const QString pc = Hex::texto(quint32(direccion), 4);
        // The static decode reads the machine directly, without the panel; the rest of the test
        // checks that the panel gives the same text and class.
        const InstruccionDecodificada d = SiguienteInstruccion::decodifica(b.maquina, pc);
        QCOMPARE(d.texto, texto);
        QCOMPARE(d.clase, clase);

        // The panel reads the address from I_PC.
        b.estado.fija(EstadoMaquina::PC, pc);
        QSignalSpy cambio(&b.panel, &SiguienteInstruccion::cambiada);
        b.panel.muestraSiguienteInstruccion();
        QCOMPARE(b.panel.texto(), texto);
        QCOMPARE(b.panel.clase(), clase);
        // One show on a fresh panel emits cambiada exactly once.
        QCOMPARE(cambio.count(), 1);
    }

    void puertoConectadoONo()
    {
        Banco b;
        // IN 10 sits at 0000h and OUT 10 at 0002h, so both read the same port entry.
        b.escribe(0x0000, {0x52, 0x0A, 0x53, 0x0A});
        // While port 10 is connected, only the IN text and the OUT class are checked; after it is
        // freed, both keep their text, with IN at class 18 and OUT at 19.
        b.maquina.puertos[10] = QStringLiteral("K2");
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0000").texto, QStringLiteral("IN 10"));
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0002").clase, 19);
        b.maquina.puertos[10] = Maquina::puertoLibre;
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0000").texto, QStringLiteral("IN 10"));
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0000").clase, 18);
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0002").texto, QStringLiteral("OUT 10"));
        QCOMPARE(SiguienteInstruccion::decodifica(b.maquina, "0002").clase, 19);
    }

    void noCambiaNada()
    {
        Banco b;
        b.escribe(0x1234, {0x7A, 0xFF, 0x01});
        b.estado.fija(EstadoMaquina::PC, QStringLiteral("1234"));
        b.estado.fija(EstadoMaquina::I_MEM, QStringLiteral("5Ah"));
        b.estado.fija(EstadoMaquina::I_BUS_DIRECCIONES, QStringLiteral("0777h"));
        b.estado.fija(EstadoMaquina::I_FZ, QStringLiteral("1"));
        // Cleared so that any write made while decoding would show up as true.
        b.maquina.memoriaModificada = false;
        // Takes a snapshot of every reading, compared one by one after the show.
        std::array<QString, EstadoMaquina::numLecturas> antes;
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            antes[size_t(l)] = b.estado.texto(EstadoMaquina::Lectura(l));
        QSignalSpy lecturas(&b.estado, &EstadoMaquina::lecturaCambiada);

        b.panel.muestraSiguienteInstruccion();
        QCOMPARE(b.panel.texto(), QStringLiteral("CALL [0200h]"));
        QCOMPARE(lecturas.count(), 0);
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            QCOMPARE(b.estado.texto(EstadoMaquina::Lectura(l)), antes[size_t(l)]);
        QVERIFY(!b.maquina.memoriaModificada);
        QCOMPARE(b.maquina.baseDatosMemoria.lee(0x1234), quint8(0x7A));
    }

    void sigueLaMemoria()
    {
        // The same address shows what memory holds now.
        Banco b;
        // JMP 00 10 gives 1000h plus one, 1001h; overwriting the high byte with 20h turns it into
        // 2001h at the same PC.
        b.escribe(0x0040, {0x74, 0x00, 0x10});
        b.estado.fija(EstadoMaquina::PC, QStringLiteral("0040"));
        b.panel.muestraSiguienteInstruccion();
        QCOMPARE(b.panel.texto(), QStringLiteral("JMP [1001h]"));
        b.escribe(0x0042, {0x20});
        b.panel.muestraSiguienteInstruccion();
        QCOMPARE(b.panel.texto(), QStringLiteral("JMP [2001h]"));
        // Overwriting the opcode with CDh makes the same PC decode as an unknown code.
        b.escribe(0x0040, {0xCD});
        b.panel.muestraSiguienteInstruccion();
        QCOMPARE(b.panel.texto(), QStringLiteral("Cód. Erroneo"));
        QCOMPARE(b.panel.clase(), 10);
    }

    void borraYRepite()
    {
        Banco b;
        b.escribe(0x0000, {0xFF});
        QSignalSpy cambio(&b.panel, &SiguienteInstruccion::cambiada);
        b.panel.muestraSiguienteInstruccion();
        // Showing an unchanged instruction again emits nothing; borra then empties the text, sets
        // the class to 0 and emits once more.
        b.panel.muestraSiguienteInstruccion(); // same instruction: no change
        QCOMPARE(cambio.count(), 1);
        b.panel.borra();
        QCOMPARE(b.panel.texto(), QString());
        QCOMPARE(b.panel.clase(), 0);
        QCOMPARE(cambio.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstSiguienteInstruccion)
#include "tst_siguiente_instruccion.moc"
