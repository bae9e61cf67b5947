// The executor's building blocks: the ALU and its flags, the fetch, the
// stack, and every opcode of the machine executed once.
#include "platform/Hex.h"
#include "core/JuegoInstrucciones.h"
#include "tests/core/MaquinaPrueba.h"

#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

using L = EstadoMaquina::Lectura;

/// One opcode executed from a fixed machine state: its operand bytes, the
/// text and class it reports, and the effects, as "A=4Eh FZ=0 M2000=3C
/// PC=1235h" (registers A-E, SPH, SPL, flags, PC for I_PC, CAJA for the PC
/// box, M followed by an address for a memory cell).
struct Caso {
    // The opcode, written at 0100h.
    int codigo;
    // Operand bytes, written at 0101h and 0102h for every case whatever the instruction's length;
    // unused ones stay 0.
    int primero;
    int segundo;
    // The text the executor must report through the hooks, compared with ganchos.texto.
    const char* texto;
    // Compared with ganchos.clase after the step.
    int clase;
    // Parsed by recorreAjustes; an empty string means nothing changes except that the PC moves
    // past the instruction.
    const char* efectos;
};

// Start state of every case: A=3Ch B=12h C=81h D=12h E=34h, SP=2000h,
// FZ=1 FC=0 FO=1 FI=1, remembered sign 0, the opcode at 0100h. Memory:
// 1234h=5A, 1FFDh=0D, 1FFEh=02, 1FFFh=0B, vector 15 (001Eh) = 02FFh.
// Port 15 is connected to "K2".
const Caso casos[] = {
    {0x64, 0x0F, 0, "MVI 0Fh, A", 5, "A=0Fh"},
    {0x60, 0x0F, 0, "MVI 0Fh, B", 5, "B=0Fh"},
    {0x61, 0x0F, 0, "MVI 0Fh, C", 5, "C=0Fh"},
    {0x62, 0x0F, 0, "MVI 0Fh, D", 5, "D=0Fh"},
    {0x63, 0x0F, 0, "MVI 0Fh, E", 5, "E=0Fh"},
    {0x65, 0x34, 0x12, "MVI 1234h, SP", 5, "SPH=12h SPL=34h"},
    {0x55, 0, 0, "PUSH A", 12, "SPL=01h M2000=3C"},
    {0x56, 0, 0, "PUSH B", 12, "SPL=01h M2000=12"},
    {0x57, 0, 0, "PUSH C", 12, "SPL=01h M2000=81"},
    {0x58, 0, 0, "PUSH D", 12, "SPL=01h M2000=12"},
    {0x59, 0, 0, "PUSH E", 12, "SPL=01h M2000=34"},
    {0x50, 0, 0, "PUSHF", 12, "SPL=01h M2000=0D"},
    {0x51, 0, 0, "POPF", 12, "SPH=1Fh SPL=FFh FI=1 FO=0 FC=1 FZ=1"},
    {0x5A, 0, 0, "POP A", 13, "SPH=1Fh SPL=FFh A=0Bh"},
    {0x5B, 0, 0, "POP B", 13, "SPH=1Fh SPL=FFh B=0Bh"},
    {0x5C, 0, 0, "POP C", 13, "SPH=1Fh SPL=FFh C=0Bh"},
    {0x5D, 0, 0, "POP D", 13, "SPH=1Fh SPL=FFh D=0Bh"},
    {0x5E, 0, 0, "POP E", 13, "SPH=1Fh SPL=FFh E=0Bh"},
    {0x7A, 0x34, 0x12, "CALL [1235h]", 16, "SPL=02h M2000=02 M2001=01 PC=1235h CAJA=1235h"},
    {0x7B, 0, 0, "RET", 17, "SPH=1Fh SPL=FEh PC=0B03h CAJA=0101"},
    {0x7C, 0, 0, "IRET", 17, "SPH=1Fh SPL=FDh PC=0B03h CAJA=0101 FI=1 FO=1 FC=0 FZ=1"},
    {0x54, 0x0F, 0, "INT 15", 14, "SPL=03h M2000=0D M2001=01 M2002=01 PC=0300h CAJA=0101"},
    {0x72, 0x34, 0x12, "JZ [1235h]", 7, "PC=1235h CAJA=1235h"},
    {0x73, 0x34, 0x12, "JC [1235h]", 7, "PC=0103h"},
    {0x75, 0x34, 0x12, "JO [1235h]", 7, "PC=1235h CAJA=1235h"},
    {0x74, 0x34, 0x12, "JMP [1235h]", 7, "PC=1235h CAJA=1235h"},
    {0x70, 0x34, 0x12, "LDA 1234h", 6, "A=5Ah"},
    {0x71, 0x34, 0x12, "STA 1234h", 6, "M1234=3C"},
    {0xB0, 0, 0, "LDAX", 6, "A=5Ah"},
    {0x90, 0, 0, "STAX", 6, "M1234=3C"},
    {0x45, 0, 0, "ADD A", 1, "A=78h FZ=0 FC=0 FO=0"},
    {0x30, 0, 0, "ADD B", 1, "A=4Eh FZ=0 FC=0 FO=0"},
    {0x31, 0, 0, "ADD C", 1, "A=BDh FZ=0 FC=0 FO=1"},
    {0x32, 0, 0, "ADD D", 1, "A=4Eh FZ=0 FC=0 FO=0"},
    {0x33, 0, 0, "ADD E", 1, "A=70h FZ=0 FC=0 FO=0"},
    {0x46, 0, 0, "SUB A", 2, "A=00h FZ=1 FC=0 FO=0"},
    {0x18, 0, 0, "SUB B", 2, "A=2Ah FZ=0 FC=0 FO=0"},
    {0x19, 0, 0, "SUB C", 2, "A=BBh FZ=0 FC=1 FO=1"},
    {0x1A, 0, 0, "SUB D", 2, "A=2Ah FZ=0 FC=0 FO=0"},
    {0x1B, 0, 0, "SUB E", 2, "A=08h FZ=0 FC=0 FO=0"},
    {0x47, 0, 0, "CMP A", 3, "FZ=1 FC=0 FO=0"},
    {0x1C, 0, 0, "CMP B", 3, "FZ=0 FC=0 FO=0"},
    {0x1D, 0, 0, "CMP C", 3, "FZ=0 FC=1 FO=1"},
    {0x1E, 0, 0, "CMP D", 3, "FZ=0 FC=0 FO=0"},
    {0x1F, 0, 0, "CMP E", 3, "FZ=0 FC=0 FO=0"},
    {0x4B, 0, 0, "INR A", 1, "A=3Dh FZ=0 FC=0 FO=0"},
    {0x2C, 0, 0, "INR B", 1, "B=13h FZ=0 FC=0 FO=0"},
    {0x2D, 0, 0, "INR C", 1, "C=82h FZ=0 FC=0 FO=1"},
    {0x2E, 0, 0, "INR D", 1, "D=13h FZ=0 FC=0 FO=0"},
    {0x2F, 0, 0, "INR E", 1, "E=35h FZ=0 FC=0 FO=0"},
    {0xA0, 0, 0, "DER A", 2, "A=3Bh FZ=0 FC=0 FO=0"},
    {0xA1, 0, 0, "DER B", 2, "B=11h FZ=0 FC=0 FO=0"},
    {0xA2, 0, 0, "DER C", 2, "C=80h FZ=0 FC=0 FO=1"},
    {0xA3, 0, 0, "DER D", 2, "D=11h FZ=0 FC=0 FO=0"},
    {0xA4, 0, 0, "DER E", 2, "E=33h FZ=0 FC=0 FO=0"},
    {0x48, 0, 0, "ANA A", 4, "A=3Ch FZ=0 FC=0 FO=0"},
    {0x20, 0, 0, "ANA B", 4, "A=10h FZ=0 FC=0 FO=0"},
    {0x21, 0, 0, "ANA C", 4, "A=00h FZ=1 FC=0 FO=0"},
    {0x22, 0, 0, "ANA D", 4, "A=10h FZ=0 FC=0 FO=0"},
    {0x23, 0, 0, "ANA E", 4, "A=34h FZ=0 FC=0 FO=0"},
    {0x49, 0, 0, "ORA A", 4, "A=3Ch FZ=0 FC=0 FO=0"},
    {0x24, 0, 0, "ORA B", 4, "A=3Eh FZ=0 FC=0 FO=0"},
    {0x25, 0, 0, "ORA C", 4, "A=BDh FZ=0 FC=0 FO=0"},
    {0x26, 0, 0, "ORA D", 4, "A=3Eh FZ=0 FC=0 FO=0"},
    {0x27, 0, 0, "ORA E", 4, "A=3Ch FZ=0 FC=0 FO=0"},
    {0x4A, 0, 0, "XRA A", 4, "A=00h FZ=1 FC=0 FO=0"},
    {0x28, 0, 0, "XRA B", 4, "A=2Eh FZ=0 FC=0 FO=0"},
    {0x29, 0, 0, "XRA C", 4, "A=BDh FZ=0 FC=0 FO=0"},
    {0x2A, 0, 0, "XRA D", 4, "A=2Eh FZ=0 FC=0 FO=0"},
    {0x2B, 0, 0, "XRA E", 4, "A=08h FZ=0 FC=0 FO=0"},
    {0x35, 0x0F, 0, "ADI 0Fh", 1, "A=4Bh FZ=0 FC=0 FO=0"},
    {0x36, 0x0F, 0, "SUI 0Fh", 2, "A=2Dh FZ=0 FC=0 FO=0"},
    {0x37, 0x0F, 0, "CPI 0Fh", 3, "FZ=0 FC=0 FO=0"},
    {0x68, 0x0F, 0, "ANI 0Fh", 4, "A=0Ch FZ=0 FC=0 FO=0"},
    {0x69, 0x0F, 0, "ORI 0Fh", 4, "A=3Fh FZ=0 FC=0 FO=0"},
    {0x6A, 0x0F, 0, "XRI 0Fh", 4, "A=33h FZ=0 FC=0 FO=0"},
    {0x80, 0, 0, "CMA", 4, "A=C3h FZ=0 FC=0 FO=0"},
    {0x52, 0x0F, 0, "IN 15", 18, ""},
    {0x53, 0x0F, 0, "OUT 15", 19, ""},
    {0x81, 0, 0, "LFA", 8, "A=05h"},
    {0x82, 0, 0, "SFA", 8, "FO=1 FC=1 FZ=1"},
    {0xAA, 0, 0, "STI", 8, "FI=1"},
    {0xAB, 0, 0, "CLI", 8, "FI=0"},
    {0xFF, 0, 0, "NOP", 15, ""},
};

// MOV source (row) into destination (column), registers A to E.
const int rejillaMov[5][5] = {
    {0x44, 0x40, 0x41, 0x42, 0x43},
    {0x00, 0x04, 0x08, 0x0C, 0x10},
    {0x01, 0x05, 0x09, 0x0D, 0x11},
    {0x02, 0x06, 0x0A, 0x0E, 0x12},
    {0x03, 0x07, 0x0B, 0x0F, 0x13},
};
// Start texts of A to E, in the same order as rejillaMov's rows and columns. cadaCodigo loads them
// into the registers, and each MOV expects its destination to end with its source's entry.
const char* const valoresIniciales[5] = {"3Ch", "12h", "81h", "12h", "34h"};

/// The readout a short effect name stands for: PC is I_PC, CAJA the PC
/// box, any other name the readout I_ and that name.
L lecturaEfecto(const QString& nombre)
{
    if (nombre == QLatin1String("PC"))
        return L::I_PC;
    if (nombre == QLatin1String("CAJA"))
        return L::PC;
    // lecturaDe resolves the full readout name, so the effect SPH is looked up as I_SPH.
    return MaquinaPrueba::lecturaDe(QLatin1String("I_") + nombre);
}

} // namespace

// Every machine these slots build shares the one imagen member, which lives as long as the test
// object.
class TstEjecutorBase : public QObject
{
    Q_OBJECT

    ImagenCompartida imagen;

private Q_SLOTS:
    // --- ALU ---------------------------------------------------------------

    void alu_data()
    {
        // operacion indexes textos in alu: 1 +, 2 -, 3 AND, 4 OR, 5 XOR, 6 NOT, 7 -1, 8 +1, 9
        // compare. For the arithmetic ops 1, 2, 7, 8 and 9, FO is 1 when the result's top bit
        // differs from signoAntes, and that bit becomes signoDespues. 7Fh+01h gives 80h, bit 1
        // against 0, so FO=1 and the sign becomes 1. The logical ops 3 to 6 give FO=0 and keep the
        // sign: OR giving FFh after sign 0 still leaves 0.
        QTest::addColumn<int>("operacion");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("signoAntes");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("fc");
        QTest::addColumn<QString>("fo");
        QTest::addColumn<QString>("fz");
        QTest::addColumn<int>("signoDespues");

        QTest::addRow("7F+01 changes sign") << 1 << "7Fh" << "01h" << 0 << "80h" << "0" << "1" << "0" << 1;
        QTest::addRow("01+01 changes it back") << 1 << "01h" << "01h" << 1 << "02h" << "0" << "1" << "0" << 0;
        QTest::addRow("02+01 same sign") << 1 << "02h" << "01h" << 0 << "03h" << "0" << "0" << "0" << 0;
        QTest::addRow("80+80 carry and zero") << 1 << "80h" << "80h" << 0 << "00h" << "1" << "0" << "1" << 0;
        QTest::addRow("90+90 after a negative") << 1 << "90h" << "90h" << 1 << "20h" << "1" << "1" << "0" << 0;
        QTest::addRow("01+7F same sign far apart") << 1 << "01h" << "7Fh" << 1 << "80h" << "0" << "0" << "0" << 1;
        QTest::addRow("00-01 borrow") << 2 << "00h" << "01h" << 0 << "FFh" << "1" << "1" << "0" << 1;
        QTest::addRow("10-01") << 2 << "10h" << "01h" << 0 << "0Fh" << "0" << "0" << "0" << 0;
        QTest::addRow("AND to zero") << 3 << "0Fh" << "F0h" << 0 << "00h" << "0" << "0" << "1" << 0;
        QTest::addRow("OR keeps the sign") << 4 << "0Fh" << "F0h" << 0 << "FFh" << "0" << "0" << "0" << 0;
        QTest::addRow("XOR to zero") << 5 << "FFh" << "FFh" << 1 << "00h" << "0" << "0" << "1" << 1;
        QTest::addRow("NOT 3F") << 6 << "3Fh" << "1" << 0 << "C0h" << "0" << "0" << "0" << 0;
        QTest::addRow("NOT of FF") << 6 << "FFh" << "1" << 1 << "00h" << "0" << "0" << "1" << 1;
        QTest::addRow("-1 of 00") << 7 << "00h" << "1" << 0 << "FFh" << "1" << "1" << "0" << 1;
        QTest::addRow("-1 of 80") << 7 << "80h" << "1" << 1 << "7Fh" << "0" << "1" << "0" << 0;
        QTest::addRow("+1 of FF") << 8 << "FFh" << "1" << 0 << "00h" << "1" << "0" << "1" << 0;
        QTest::addRow("+1 of 7F") << 8 << "7Fh" << "1" << 0 << "80h" << "0" << "1" << "0" << 1;
        QTest::addRow("compare equal") << 9 << "05h" << "05h" << 0 << "00h" << "0" << "0" << "1" << 0;
        QTest::addRow("compare below") << 9 << "05h" << "06h" << 0 << "FFh" << "1" << "1" << "0" << 1;
        // Operands are accepted in lower case: 0Ah+0Bh is 15h.
        QTest::addRow("lower-case operands") << 1 << "0ah" << "0bh" << 0 << "15h" << "0" << "0" << "0" << 0;
    }
    void alu()
    {
        QFETCH(int, operacion);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, signoAntes);
        QFETCH(QString, resultado);
        QFETCH(QString, fc);
        QFETCH(QString, fo);
        QFETCH(QString, fz);
        QFETCH(int, signoDespues);
        // Indexed by operacion; entry 0 is unused, and the compare, 9, is shown as "-" like
        // subtraction.
        static const char* const textos[] = {"", "+", "-", "AND", "OR", "XOR", "NOT", "-1", "+1", "-"};

        MaquinaPrueba m(imagen);
        // Set directly on the machine so each row starts from its own remembered sign.
        m.maquina.signoAnterior = signoAntes;
        // Flags set beforehand show that the ALU clears what it does not set.
        m.fija(L::I_FC, QStringLiteral("1"));
        m.fija(L::I_FO, QStringLiteral("1"));
        // FI is not among the expected changes, so the ALU must leave this 0 alone.
        m.fija(L::I_FI, QStringLiteral("0"));
        // A value no row produces, so the check shows whether the result was written to the data
        // bus.
        m.fija(L::I_BUS_DATOS, QStringLiteral("77h"));
        const auto antes = m.foto();

        // operaALU returns the result as two hex digits with an h suffix, e.g. "80h".
        QCOMPARE(m.ejecutor.operaALU(operacion, a, b), resultado);
        QCOMPARE(m.maquina.signoAnterior, signoDespues);
        auto esperada = MaquinaPrueba::con(antes, {{L::I_ALU, QString::fromLatin1(textos[operacion])},
                                                   {L::I_FC, fc},
                                                   {L::I_FO, fo},
                                                   {L::I_FZ, fz}});
        if (operacion != 9) // a compare leaves the data bus alone
            esperada[L::I_BUS_DATOS] = resultado;
        COMPRUEBA_LECTURAS(m, esperada);
    }

    void aluEscribeEnOrden()
    {
        MaquinaPrueba m(imagen);
        // 90h+90h after sign 1 gives 20h with FC=1 and FO=1. The spy shows FC and FO cleared to 0
        // and then set, FZ announced once as 0, and the data bus written last.
        m.maquina.signoAnterior = 1;
        m.fija(L::I_FC, QStringLiteral("1"));
        m.fija(L::I_FO, QStringLiteral("1"));
        m.fija(L::I_FZ, QStringLiteral("1"));
        m.fija(L::I_BUS_DATOS, QStringLiteral("77h"));
        QSignalSpy espia(&m.estado, &EstadoMaquina::lecturaCambiada);
        m.ejecutor.operaALU(Ejecutor::Suma, QStringLiteral("90h"), QStringLiteral("90h"));
        QStringList orden;
        for (const auto& s : espia)
            orden << EstadoMaquina::nombre(s[0].value<L>()) + u'=' + s[1].toString();
        QCOMPARE(orden, QStringList({"I_ALU=+", "I_FC=0", "I_FO=0", "I_FC=1", "I_FO=1", "I_FZ=0",
                                     "I_BUS_DATOS=20h"}));
    }

    void signoSobreviveAlReinicio()
    {
        MaquinaPrueba m(imagen);
        // 7Fh+01h leaves the remembered sign at 1 before estado.reinicia() runs.
        m.ejecutor.operaALU(Ejecutor::Suma, QStringLiteral("7Fh"), QStringLiteral("01h"));
        m.estado.reinicia();
        // 90h has the same sign as the 80h before the reset: no change.
        m.ejecutor.operaALU(Ejecutor::Suma, QStringLiteral("10h"), QStringLiteral("80h"));
        // Had the reset cleared the sign to 0, the 90h result would have set FO to 1.
        QCOMPARE(m.lee(L::I_FO), QStringLiteral("0"));
    }

    // --- Fetch and stack ---------------------------------------------------

    void captaByte_data()
    {
        // celda is the byte stored at pc. bus is the address the address bus must show, nuevoPc is
        // the PC box afterwards, and dato is the fetched byte as two hex digits with h.
        QTest::addColumn<QString>("pc");
        QTest::addColumn<int>("celda");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("nuevoPc");
        QTest::addColumn<QString>("dato");
        QTest::addRow("7FFF") << "7FFF" << 0xA5 << "7FFFh" << "8000" << "A5h";
        // The PC wraps from FFFF to 0000 after the fetch.
        QTest::addRow("FFFF wraps") << "FFFF" << 0x3C << "FFFFh" << "0000" << "3Ch";
        // 07h checks padding to two digits.
        QTest::addRow("one digit cell") << "0200" << 0x07 << "0200h" << "0201" << "07h";
    }
    void captaByte()
    {
        QFETCH(QString, pc);
        QFETCH(int, celda);
        QFETCH(QString, bus);
        QFETCH(QString, nuevoPc);
        QFETCH(QString, dato);
        MaquinaPrueba m(imagen);
        quint32 d = 0;
        // Parses the pc text into a number so the cell can be stored at that address.
        Hex::lee(pc, d);
        m.carga(quint16(d), {celda});
        m.empiezaEn(pc);
        const auto antes = m.foto();
        QSignalSpy espia(&m.estado, &EstadoMaquina::lecturaCambiada);
        m.ejecutor.captaByte();
        // I_PC carries an h suffix and the PC box does not: after 7FFF they read "8000h" and
        // "8000".
        COMPRUEBA_LECTURAS(m, MaquinaPrueba::con(antes, {{L::I_PC, nuevoPc + u'h'},
                                                         {L::PC, nuevoPc},
                                                         {L::I_BUS_DIRECCIONES, bus},
                                                         {L::I_MEM, dato},
                                                         {L::I_BUS_DATOS, dato}}));
        QStringList orden;
        for (const auto& s : espia)
            orden << EstadoMaquina::nombre(s[0].value<L>());
        // The PC is advanced and announced before the old address reaches the address bus, and the
        // data bus comes last.
        QCOMPARE(orden, QStringList({"I_PC", "PC", "I_BUS_DIRECCIONES", "I_MEM", "I_BUS_DATOS"}));
    }

    void metePilaYSacaPila()
    {
        MaquinaPrueba m(imagen);
        // Both start at values the push will change, so each of its steps is announced.
        m.fija(L::I_MEM, QStringLiteral("11h"));
        m.fija(L::I_BUS_DIRECCIONES, QStringLiteral("1111h"));
        auto antes = m.foto();
        // Memory must change between the data bus and SP.
        QStringList orden;
        connect(&m.estado, &EstadoMaquina::lecturaCambiada, this, [&](L l, const QString&) {
            // Each announcement is tagged with * once cell 0000h holds 3Fh, which places the
            // memory write among the announcements.
            orden << EstadoMaquina::nombre(l) + (m.celda(0x0000) == 0x3F ? QStringLiteral("*") : QString());
        });
        m.ejecutor.metePila(QStringLiteral("3Fh"));
        // The push writes at the current SP, 0000h, and only then moves SPL to 01h: it stores
        // first and then increases SP.
        QCOMPARE(orden, QStringList({"I_BUS_DIRECCIONES", "I_MEM", "I_BUS_DATOS", "I_SPL*"}));
        QCOMPARE(m.celda(0x0000), quint8(0x3F));
        COMPRUEBA_LECTURAS(m, MaquinaPrueba::con(antes, {{L::I_BUS_DIRECCIONES, "0000h"},
                                                         {L::I_MEM, "3Fh"},
                                                         {L::I_BUS_DATOS, "3Fh"},
                                                         {L::I_SPH, "00h"},
                                                         {L::I_SPL, "01h"}}));
        // The pop leaves I_MEM as it was.
        m.fija(L::I_BUS_DATOS, QStringLiteral("00h"));
        m.fija(L::I_BUS_DIRECCIONES, QStringLiteral("1111h"));
        antes = m.foto();
        orden.clear();
        m.ejecutor.sacaPila();
        // The pop lowers SPL to 00h first and then reads 0000h; every tag is starred because the
        // cell still holds 3Fh.
        QCOMPARE(orden, QStringList({"I_SPL*", "I_BUS_DATOS*", "I_BUS_DIRECCIONES*"}));
        COMPRUEBA_LECTURAS(m, MaquinaPrueba::con(antes, {{L::I_SPL, "00h"},
                                                         {L::I_BUS_DATOS, "3Fh"},
                                                         {L::I_BUS_DIRECCIONES, "0000h"}}));
    }

    void pilaDaLaVuelta()
    {
        MaquinaPrueba m(imagen);
        // With SP at FFFFh, the push stores at FFFFh and wraps both SP bytes to 00h; the pop wraps
        // them back to FFh and reads the same byte.
        m.fija(L::I_SPH, QStringLiteral("FFh"));
        m.fija(L::I_SPL, QStringLiteral("FFh"));
        m.ejecutor.metePila(QStringLiteral("41h"));
        // The last screen byte: row 2, column 15.
        QCOMPARE(m.celda(0xFFFF), quint8(0x41));
        QCOMPARE(m.pantalla.celda(2, 15), QStringLiteral("A"));
        QCOMPARE(m.lee(L::I_SPH), QStringLiteral("00h"));
        QCOMPARE(m.lee(L::I_SPL), QStringLiteral("00h"));
        m.ejecutor.sacaPila();
        QCOMPARE(m.lee(L::I_BUS_DATOS), QStringLiteral("41h"));
        QCOMPARE(m.lee(L::I_BUS_DIRECCIONES), QStringLiteral("FFFFh"));
        QCOMPARE(m.lee(L::I_SPH), QStringLiteral("FFh"));
        QCOMPARE(m.lee(L::I_SPL), QStringLiteral("FFh"));
    }

    // --- One step's announcements -----------------------------------------

    // A step announces each readout it changed once, with the text it ends
    // with, in panel order, after the instruction and before the trace
    // hooks; a step that fails announces what it changed before failing.
    void pasoAnunciaCadaLecturaUnaVez_data()
    {
        // ajustes are start settings in the effect format; esperado is the whole interleaved list
        // of hook calls and announcements, as name=text; completo is what ejecutaInstruccion must
        // return.
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<bool>("completo");
        // JMP [0100h] at 0100h: I_PC passes 0101h to 0103h and comes back.
        QTest::addRow("jump to itself")
            << "M0100=74 M0101=FF M0102=00"
            << QStringList({"antes", "I_PC=0100h", "I_RI=74h", "I_LL=FFh", "I_MEM=00h", "I_BUS_DATOS=00h",
                            "I_BUS_DIRECCIONES=00FFh", "PC=0100h", "ejecutada", "despues"})
            << true;
        // STA 0010h with A edited into no byte: the store fails.
        QTest::addRow("failed store")
            << "M0100=71 M0101=10 M0102=00 I_A=ZZh"
            << QStringList({"antes", "I_PC=0103h", "I_RI=71h", "I_LL=10h", "I_MEM=00h", "I_BUS_DATOS=ZZh",
                            "I_BUS_DIRECCIONES=0010h", "PC=0103"})
            << false;
    }
    // In the jump row, the operand FF 00 is 00FFh, one below the target, so the PC returns to
    // 0100h; I_PC is announced once with its final text, and readouts the step leaves unchanged,
    // such as A, never appear.
    void pasoAnunciaCadaLecturaUnaVez()
    {
        QFETCH(QString, ajustes);
        QFETCH(QStringList, esperado);
        QFETCH(bool, completo);
        MaquinaPrueba m(imagen);
        // Settings that name a memory cell are loaded as bytes; the others set the named readout.
        MaquinaPrueba::recorreAjustes(
            ajustes, [&](quint16 direccion, quint8 byte) { m.carga(direccion, {byte}); },
            [&](const QString& nombre, const QString& valor) { m.fija(MaquinaPrueba::lecturaDe(nombre), valor); });
        m.empiezaEn(QStringLiteral("0100"));
        // Announcements go into the same ganchos.llamadas that the hooks append to, so the list
        // records their interleaving.
        connect(&m.estado, &EstadoMaquina::lecturaCambiada, this,
                [&](L l, const QString& t) { m.ganchos.llamadas << EstadoMaquina::nombre(l) + u'=' + t; });
        // The failed store gets as far as putting 0010h on the address bus, then returns false:
        // neither ejecutada nor despues is recorded, and the PC box already reads 0103.
        QCOMPARE(m.ejecutor.ejecutaInstruccion(), completo);
        QCOMPARE(m.ganchos.llamadas, esperado);
    }

    // --- Every opcode ------------------------------------------------------

    void cadaCodigo_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("segundo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("efectos");
        // Letters for rows and columns of rejillaMov; index 0 is A.
        static const char letras[] = "ABCDE";
        // The 25 MOV cases come from the grid as source s into destination d. Row 1, column 3 is
        // 0Ch, MOV B, D, expecting D=12h, B's start value. 03h, E into A, uses the executor's text
        // MOV E,A without the blank and expects A=34h.
        for (int s = 0; s < 5; ++s)
            for (int d = 0; d < 5; ++d) {
                const int codigo = rejillaMov[s][d];
                const QString texto = codigo == 0x03 ? QStringLiteral("MOV E,A")
                                                     : QStringLiteral("MOV %1, %2").arg(letras[s]).arg(letras[d]);
                // Row names start with the opcode as two hex digits, as "0C MOV B, D".
                QTest::addRow("%02X %s", codigo, qPrintable(texto))
                    << codigo << 0 << 0 << texto << 5
                    << QStringLiteral("%1=%2").arg(letras[d]).arg(valoresIniciales[s]);
            }
        // Traces from casos: CALL with 34 12 pushes 02h and then 01h at 2000h and 2001h, and jumps
        // to 1235h. RET pops 0Bh from 1FFFh and 02h from 1FFEh, and continues one past 0B02h at
        // 0B03h while the PC box reads 0101. INT 15 reads the vector 02FFh at 001Eh and continues
        // at 0300h.
        for (const Caso& c : casos)
            QTest::addRow("%02X %s", c.codigo, c.texto) << c.codigo << c.primero << c.segundo
                                                        << QString::fromUtf8(c.texto) << c.clase
                                                        << QString::fromLatin1(c.efectos);
    }
    void cadaCodigo()
    {
        QFETCH(int, codigo);
        QFETCH(int, primero);
        QFETCH(int, segundo);
        QFETCH(QString, texto);
        QFETCH(int, clase);
        QFETCH(QString, efectos);

        MaquinaPrueba m(imagen);
        const L registros[] = {L::I_A, L::I_B, L::I_C, L::I_D, L::I_E};
        for (int r = 0; r < 5; ++r)
            m.fija(registros[r], QString::fromLatin1(valoresIniciales[r]));
        m.fija(L::I_SPH, QStringLiteral("20h"));
        m.fija(L::I_FZ, QStringLiteral("1"));
        m.fija(L::I_FO, QStringLiteral("1"));
        m.carga(0x1234, {0x5A});
        m.carga(0x1FFD, {0x0D, 0x02, 0x0B});
        // Vector 15 at 001Eh, low byte first: FF 02 is 02FFh.
        m.carga(0x001E, {0xFF, 0x02});
        m.maquina.puertos[15] = QStringLiteral("K2");
        // Loaded for every opcode, with the zero operands of one-byte cases included.
        m.carga(0x0100, {codigo, primero, segundo});
        m.empiezaEn(QStringLiteral("0100"));

        const int longitud = JuegoInstrucciones::instruccion(quint8(codigo)).longitud;
        // The address after the instruction: a two-byte MVI gives "0102". Effects naming PC or
        // CAJA replace it, as a taken jump does.
        const QString siguiente = Hex::texto(quint32(0x100 + longitud), 4);
        // Registers, SP, flags and PC not named in the effects keep their
        // values; the PC moves past the instruction.
        QMap<L, QString> esperado;
        // Each register, SP half and flag defaults to the value it holds now, so any of them not
        // named in efectos must end unchanged.
        for (L l : {L::I_A, L::I_B, L::I_C, L::I_D, L::I_E, L::I_SPH, L::I_SPL, L::I_FZ, L::I_FC, L::I_FO,
                    L::I_FI})
            esperado[l] = m.lee(l);
        esperado[L::I_PC] = siguiente + u'h';
        esperado[L::PC] = siguiente;
        // After the step I_RI holds the opcode, e.g. "7Ah" for CALL.
        esperado[L::I_RI] = Hex::texto(quint32(codigo), 2) + u'h';
        QMap<quint16, quint8> memoria;
        // Effects override the defaults. Memory cells go to their own map, and only the cells
        // named there are checked.
        MaquinaPrueba::recorreAjustes(
            efectos, [&](quint16 direccion, quint8 byte) { memoria[direccion] = byte; },
            [&](const QString& nombre, const QString& valor) { esperado[lecturaEfecto(nombre)] = valor; });

        // paso must succeed for every case, the IN and OUT on port 15 included.
        QVERIFY(m.paso());
        QCOMPARE(m.ganchos.texto, texto);
        QCOMPARE(m.ganchos.clase, clase);
        // Each hook runs exactly once per step, in this order.
        QCOMPARE(m.ganchos.llamadas, QStringList({"antes", "ejecutada", "despues"}));
        for (auto i = esperado.cbegin(); i != esperado.cend(); ++i)
            QVERIFY2(m.lee(i.key()) == i.value(),
                     qPrintable(QStringLiteral("%1 is %2, expected %3")
                                    .arg(EstadoMaquina::nombre(i.key()), m.lee(i.key()), i.value())));
        for (auto i = memoria.cbegin(); i != memoria.cend(); ++i)
            QCOMPARE(m.celda(i.key()), i.value());
    }

    void todosLosCodigosTienenCaso()
    {
        QSet<int> cubiertos;
        for (const auto& fila : rejillaMov)
            for (int c : fila)
                cubiertos.insert(c);
        for (const Caso& c : casos)
            cubiertos.insert(c.codigo);
        QSet<int> validos;
        for (const Instruccion& i : JuegoInstrucciones::tabla())
            if (i.valida())
                validos.insert(i.codigo);
        // 25 grid cells plus the 84 casos rows make the 109 valid codes. An opcode listed twice
        // leaves cubiertos short, and an unlisted one leaves a valid code uncovered; either way
        // the sets differ.
        QCOMPARE(validos.size(), 109);
        QCOMPARE(cubiertos, validos);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TstEjecutorBase)
#include "tst_ejecutor_base.moc"
