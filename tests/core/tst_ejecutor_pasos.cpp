// Single steps of the executor with every readout checked afterwards: data
// instructions, control transfer, flags, and the port instructions with the
// frames they write into the link item.
#include "platform/Hex.h"
#include "tests/core/MaquinaPrueba.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using L = EstadoMaquina::Lectura;

/// Applies "I_A=12h M1234=5A P16=X1 ITEM=1F" to a machine: readouts,
/// memory cells, port table entries and the link item.
void prepara(MaquinaPrueba& m, const QString& ajustes)
{
    // Entries that name a memory cell go through the first callback and are loaded with carga;
    // every other name=value pair goes through the second. For example, "M1234=5A" stores 5Ah at
    // 1234h, and "P16=X1" maps port 16 to device X1.
    MaquinaPrueba::recorreAjustes(
        ajustes, [&](quint16 direccion, quint8 byte) { m.carga(direccion, {byte}); },
        [&](const QString& nombre, const QString& valor) {
            // A readout whose name starts with P but has no digit next, such as PC, must not be
            // taken for a port. The rest of the name is the port number, so "P16" gives 16.
            if (nombre.startsWith(u'P') && nombre.size() > 1 && nombre[1].isDigit())
                m.maquina.puertos[nombre.mid(1).toInt()] = valor;
            else if (nombre == QLatin1String("ITEM"))
                m.inOut.fija(valor);
            else
                m.fija(MaquinaPrueba::lecturaDe(nombre), valor);
        });
}

/// Splits the expected changes into readouts and memory cells.
void esperados(const QString& cambios, MaquinaPrueba::Foto& foto, QMap<quint16, quint8>& memoria)
{
    // Readouts and cells listed in the changes overwrite entries in the snapshot taken before the
    // step. Every readout not listed must therefore keep its earlier value after the step.
    MaquinaPrueba::recorreAjustes(
        cambios, [&](quint16 direccion, quint8 byte) { memoria[direccion] = byte; },
        [&](const QString& nombre, const QString& valor) { foto[MaquinaPrueba::lecturaDe(nombre)] = valor; });
}

// These markers follow the device name in the frames the link item receives. A read is the name
// plus lectura, and a write is the name plus escritura plus the value, as the port rows below
// expect.
const QString lectura = QStringLiteral("$\u00B7$");
const QString escritura = QStringLiteral("\u00B7$\u00B7");

} // namespace

// Table-driven single-step test. Each row loads code, applies settings, runs exactly one step and
// then checks every readout, the touched memory cells, the hook calls and the link item's changes.
class TstEjecutorPasos : public QObject
{
    Q_OBJECT

    ImagenCompartida imagen;

private Q_SLOTS:
    // Columns: origen is the hex start address and codigo the space-separated opcode bytes loaded
    // from there. antes holds settings applied before the step, and despues the expected changes.
    // texto and clase are what the hooks must receive, and enlace is the exact sequence of link
    // item changes.
    void instruccion_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QStringList>("enlace");

        // Data instructions.
        QTest::addRow("MOV A, B copies A into B")
            << "0100" << "40" << "I_A=12h"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=40h I_RI=40h I_BUS_DATOS=12h I_B=12h"
            << "MOV A, B" << 5 << QStringList();
        // Opcode 03 moves E into A. The expected trace text has no space after the comma, so the
        // hook text must match it exactly.
        QTest::addRow("MOV E,A copies E into A")
            << "0100" << "03" << "I_E=7Fh"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=03h I_RI=03h I_BUS_DATOS=7Fh I_A=7Fh"
            << "MOV E,A" << 5 << QStringList();
        // A move onto itself changes no register. Only the fetch readouts and the bus, which
        // carries 55h, differ from the snapshot.
        QTest::addRow("MOV C, C only shows C")
            << "0100" << "09" << "I_C=55h"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=09h I_RI=09h I_BUS_DATOS=55h" << "MOV C, C"
            << 5 << QStringList();
        // A two-byte instruction: PC advances by 2, and the address bus and I_MEM are left on the
        // operand at 0101h, while I_RI keeps the opcode 64h.
        QTest::addRow("MVI A") << "0100" << "64 3F" << ""
                               << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=3Fh I_RI=64h "
                                  "I_BUS_DATOS=3Fh I_A=3Fh"
                               << "MVI 3Fh, A" << 5 << QStringList();
        // The operand is stored low byte first, so 34 12 gives SPL=34h and SPH=12h. LH and LL are
        // not listed, so their preset AAh and BBh must survive the step.
        QTest::addRow("MVI SP leaves the latch")
            << "0100" << "65 34 12" << "I_LH=AAh I_LL=BBh"
            << "I_PC=0103h PC=0103 I_BUS_DIRECCIONES=0102h I_MEM=12h I_RI=65h I_BUS_DATOS=12h I_SPL=34h "
               "I_SPH=12h"
            << "MVI 1234h, SP" << 5 << QStringList();
        // 0Fh AND 3Ch = 0Ch. The preset FC and FO are cleared, and FZ stays 0 because the result
        // is not zero.
        QTest::addRow("ANA E") << "0100" << "23" << "I_A=0Fh I_E=3Ch I_FC=1 I_FO=1"
                               << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=23h I_RI=23h "
                                  "I_BUS_DATOS=0Ch I_A=0Ch I_ALU=AND I_FC=0 I_FO=0"
                               << "ANA E" << 4 << QStringList();
        // 3Ch AND 0Fh = 0Ch. The register E plays no part, and the flags are unlisted, so they
        // must be unchanged.
        QTest::addRow("ANI uses its own operand")
            << "0100" << "68 0F" << "I_A=3Ch"
            << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=0Fh I_RI=68h I_BUS_DATOS=0Ch I_A=0Ch "
               "I_ALU=AND"
            << "ANI 0Fh" << 4 << QStringList();
        // 42h − 42h = 0 sets FZ, but A is not listed, so it keeps 42h. The data bus shows B's
        // value, not the difference.
        QTest::addRow("CMP B keeps B on the bus")
            << "0100" << "1C" << "I_A=42h I_B=42h"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=1Ch I_RI=1Ch I_BUS_DATOS=42h I_ALU=- I_FZ=1"
            << "CMP B" << 3 << QStringList();
        // 10h + 22h = 32h. No flag appears in the changes, so none may move.
        QTest::addRow("ADD B shows the sum")
            << "0100" << "30" << "I_A=10h I_B=22h"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=30h I_RI=30h I_BUS_DATOS=32h I_A=32h I_ALU=+"
            << "ADD B" << 1 << QStringList();
        // 7Fh + 1 = 80h crosses from the largest positive signed byte to a negative one, and the
        // row expects FO=1 while FC stays 0.
        QTest::addRow("INR C shows the new C")
            << "0100" << "2D" << "I_C=7Fh"
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=2Dh I_RI=2Dh I_BUS_DATOS=80h I_C=80h "
               "I_ALU=+1 I_FO=1"
            << "INR C" << 1 << QStringList();
        // A starts at its snapshot value, and decrementing gives FFh with both FC and FO set.
        QTest::addRow("DER A below zero")
            << "0100" << "A0" << ""
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=A0h I_RI=A0h I_BUS_DATOS=FFh I_A=FFh "
               "I_ALU=-1 I_FC=1 I_FO=1"
            << "DER A" << 2 << QStringList();
        // 05h − 06h = FFh; as with the decrement, the row expects FC and FO set.
        QTest::addRow("SUI") << "0100" << "36 06" << "I_A=05h"
                             << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=06h I_RI=36h "
                                "I_BUS_DATOS=FFh I_A=FFh I_ALU=- I_FC=1 I_FO=1"
                             << "SUI 06h" << 2 << QStringList();
        // The operand 05h equals A, so FZ is set. The bus keeps the operand, and A is not
        // rewritten.
        QTest::addRow("CPI keeps the operand on the bus")
            << "0100" << "37 05" << "I_A=05h"
            << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=05h I_RI=37h I_BUS_DATOS=05h I_ALU=- I_FZ=1"
            << "CPI 05h" << 3 << QStringList();
        // NOT 3Ch = C3h, and the preset FC is cleared.
        QTest::addRow("CMA") << "0100" << "80" << "I_A=3Ch I_FC=1"
                             << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=80h I_RI=80h "
                                "I_BUS_DATOS=C3h I_A=C3h I_ALU=NOT I_FC=0"
                             << "CMA" << 4 << QStringList();
        // The address comes from D:E through the latch: LH=12h, LL=34h and bus 1234h, whose byte
        // 5Ah lands in A. The order of entries in despues does not matter because they go into
        // maps.
        QTest::addRow("LDAX") << "0100" << "B0" << "I_D=12h I_E=34h M1234=5A"
                              << "I_PC=0101h PC=0101 I_RI=B0h I_LH=12h I_LL=34h I_BUS_DIRECCIONES=1234h "
                                 "I_MEM=5Ah I_A=5Ah I_BUS_DATOS=5Ah"
                              << "LDAX" << 6 << QStringList();
        // The stored byte is checked through the memoria map as cell 8001h, besides the I_MEM
        // readout.
        QTest::addRow("STAX") << "0100" << "90" << "I_D=80h I_E=01h I_A=99h"
                              << "I_PC=0101h PC=0101 I_RI=90h I_LH=80h I_LL=01h I_BUS_DIRECCIONES=8001h "
                                 "I_MEM=99h I_BUS_DATOS=99h M8001=99"
                              << "STAX" << 6 << QStringList();
        // The operand bytes 34 12 are read low byte first into LL and LH, forming 1234h.
        QTest::addRow("LDA") << "0100" << "70 34 12" << "M1234=5A"
                             << "I_PC=0103h PC=0103 I_RI=70h I_LL=34h I_LH=12h I_BUS_DIRECCIONES=1234h "
                                "I_MEM=5Ah I_A=5Ah I_BUS_DATOS=5Ah"
                             << "LDA 1234h" << 6 << QStringList();
        // FFE2h is also a screen cell, as escrituraEnPantalla checks. Here only the stored memory
        // byte and the readouts are compared.
        QTest::addRow("STA") << "0100" << "71 E2 FF" << "I_A=41h"
                             << "I_PC=0103h PC=0103 I_RI=71h I_LL=E2h I_LH=FFh I_BUS_DIRECCIONES=FFE2h "
                                "I_BUS_DATOS=41h I_MEM=41h MFFE2=41"
                             << "STA FFE2h" << 6 << QStringList();
        // The stack grows upward from SP 0000h. B is written at 0000h, then SPL becomes 01h.
        QTest::addRow("PUSH B") << "0100" << "56" << "I_B=3Fh"
                                << "I_PC=0101h PC=0101 I_RI=56h I_BUS_DIRECCIONES=0000h I_MEM=3Fh "
                                   "I_BUS_DATOS=3Fh I_SPL=01h M0000=3F"
                                << "PUSH B" << 12 << QStringList();
        // SPL drops from 01h to 00h before the read, so the byte at 0000h, 77h, goes to C. I_MEM
        // keeps the fetched opcode 5Ch.
        QTest::addRow("POP C leaves I_MEM") << "0100" << "5C" << "I_SPL=01h M0000=77"
                                            << "I_PC=0101h PC=0101 I_RI=5Ch I_MEM=5Ch I_SPL=00h "
                                               "I_BUS_DATOS=77h I_BUS_DIRECCIONES=0000h I_C=77h"
                                            << "POP C" << 13 << QStringList();
        // FF is the no-operation opcode; only the fetch readouts change.
        QTest::addRow("NOP") << "0100" << "FF" << ""
                             << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=FFh I_RI=FFh I_BUS_DATOS=FFh"
                             << "NOP" << 15 << QStringList();
        // An unknown opcode still succeeds as a step: PC moves on by one, and the hooks receive
        // the error text with class 10.
        QTest::addRow("unknown F3 is skipped")
            << "0100" << "F3" << ""
            << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=F3h I_RI=F3h I_BUS_DATOS=F3h"
            << "Código erroneo (F3h)" << 10 << QStringList();

        // Jumps, calls, interrupts and flags.
        QTest::addRow("JZ not taken") << "0200" << "72 10 03" << ""
                                      << "I_PC=0203h PC=0203 I_BUS_DIRECCIONES=0202h I_MEM=03h I_BUS_DATOS=03h "
                                         "I_RI=72h I_LL=10h I_LH=03h"
                                      << "JZ [0311h]" << 7 << QStringList();
        // The jump goes to operand plus one: 0310h gives 0311h, while the address bus stays on
        // 0310h. When the jump is taken, the PC box shows the target with an h suffix.
        QTest::addRow("JZ taken") << "0200" << "72 10 03" << "I_FZ=1"
                                  << "I_PC=0311h PC=0311h I_BUS_DIRECCIONES=0310h I_MEM=03h I_BUS_DATOS=03h "
                                     "I_RI=72h I_LL=10h I_LH=03h"
                                  << "JZ [0311h]" << 7 << QStringList();
        // JC is taken when FC is set, in the same way as JZ on FZ.
        QTest::addRow("JC taken") << "0200" << "73 10 03" << "I_FC=1"
                                  << "I_PC=0311h PC=0311h I_BUS_DIRECCIONES=0310h I_MEM=03h I_BUS_DATOS=03h "
                                     "I_RI=73h I_LL=10h I_LH=03h"
                                  << "JC [0311h]" << 7 << QStringList();
        // JO tests only FO, so set FC and FZ do not make it jump, and PC passes the three bytes to
        // 0203.
        QTest::addRow("JO not taken on FC") << "0200" << "75 10 03" << "I_FC=1 I_FZ=1"
                                            << "I_PC=0203h PC=0203 I_BUS_DIRECCIONES=0202h I_MEM=03h "
                                               "I_BUS_DATOS=03h I_RI=75h I_LL=10h I_LH=03h"
                                            << "JO [0311h]" << 7 << QStringList();
        // Operand plus one wraps: FFFFh + 1 gives 0000h.
        QTest::addRow("JMP FFFF wraps") << "0100" << "74 FF FF" << ""
                                        << "I_PC=0000h PC=0000h I_BUS_DIRECCIONES=FFFFh I_MEM=FFh "
                                           "I_BUS_DATOS=FFh I_RI=74h I_LL=FFh I_LH=FFh"
                                        << "JMP [0000h]" << 7 << QStringList();
        // The target is 01FFh + 1 = 0200h. The pushed return address is 0102h, the call's last
        // byte, low byte first at 0000h and 0001h, leaving SPL=02h.
        QTest::addRow("CALL") << "0100" << "7A FF 01" << ""
                              << "I_PC=0200h PC=0200h I_BUS_DIRECCIONES=01FFh I_MEM=01h I_BUS_DATOS=01h I_RI=7Ah "
                                 "I_LL=FFh I_LH=01h I_SPL=02h M0000=02 M0001=01"
                              << "CALL [0200h]" << 16 << QStringList();
        // The popped 0102h plus one gives I_PC=0103h. The PC box is not rewritten and keeps 0301,
        // the address after the fetched byte.
        QTest::addRow("RET leaves the PC box") << "0300" << "7B" << "I_SPL=02h M0000=02 M0001=01"
                                               << "I_PC=0103h PC=0301 I_BUS_DIRECCIONES=0102h I_MEM=7Bh "
                                                  "I_BUS_DATOS=02h I_RI=7Bh I_LH=01h I_LL=02h I_SPL=00h"
                                               << "RET" << 17 << QStringList();
        // The vector for interrupt n is read at 2n, so 5 gives 000Ah. There FF 04 forms 04FFh, and
        // execution goes on at 0500h. Three bytes are pushed, leaving SPL at 03h.
        QTest::addRow("INT 5") << "0300" << "54 05" << "I_FZ=1 M000A=FF M000B=04"
                               << "I_PC=0500h PC=0301 I_BUS_DIRECCIONES=04FFh I_MEM=03h I_BUS_DATOS=03h "
                                  "I_RI=54h I_SPL=03h I_LL=FFh I_LH=04h M0000=09 M0001=01 M0002=03"
                               << "INT 5" << 14 << QStringList();
        // 2 × 32 = 0040h; the bytes 0F 01 form 010Fh, plus one is 0110h.
        QTest::addRow("INT 32 reads 0040h") << "0300" << "54 20" << "M0040=0F M0041=01"
                                            << "I_PC=0110h PC=0301 I_BUS_DIRECCIONES=010Fh I_MEM=03h "
                                               "I_BUS_DATOS=03h I_RI=54h I_SPL=03h I_LL=0Fh I_LH=01h "
                                               "M0000=08 M0001=01 M0002=03"
                                            << "INT 32" << 14 << QStringList();
        // Number 33 is past the vector table. The text becomes DESBORDAMIENTO INT, the three bytes
        // are still pushed, and I_PC stays at 0301h, the operand's own address.
        QTest::addRow("INT 33 overflows") << "0300" << "54 21" << ""
                                          << "I_PC=0301h PC=0301 I_BUS_DIRECCIONES=0002h I_MEM=03h "
                                             "I_BUS_DATOS=03h I_RI=54h I_SPL=03h M0000=08 M0001=01 M0002=03"
                                          << "DESBORDAMIENTO INT" << 14 << QStringList();
        // Three bytes are popped: the 10h byte sets the flags, and 0301h plus one gives
        // I_PC=0302h. SPL returns to 00h.
        QTest::addRow("IRET takes 10h") << "0300" << "7C" << "I_SPL=03h M0000=10 M0001=01 M0002=03"
                                        << "I_PC=0302h PC=0301 I_BUS_DIRECCIONES=0000h I_MEM=7Ch "
                                           "I_BUS_DATOS=10h I_RI=7Ch I_LH=03h I_LL=01h I_SPL=00h "
                                           "I_FO=1 I_FC=1 I_FZ=0"
                                        << "IRET" << 17 << QStringList();
        // The single popped byte 10h sets FI, FO, FC and FZ here, and SPL drops back to 00h.
        QTest::addRow("POPF takes 10h") << "0100" << "51" << "I_SPL=01h M0000=10 I_FI=0"
                                        << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0000h I_MEM=51h "
                                           "I_BUS_DATOS=10h I_RI=51h I_SPL=00h I_FI=1 I_FO=1 I_FC=1 I_FZ=1"
                                        << "POPF" << 12 << QStringList();
        // With FZ and FO set, A receives 05h, and FI does not take part in the value.
        QTest::addRow("LFA leaves FI out") << "0100" << "81" << "I_FZ=1 I_FO=1"
                                           << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=81h I_RI=81h "
                                              "I_BUS_DATOS=05h I_A=05h"
                                           << "LFA" << 8 << QStringList();
        // Loading the flags from A=08h sets FO, FC and FZ, while the preset FI=0 stays.
        QTest::addRow("SFA of 08h") << "0100" << "82" << "I_A=08h I_FI=0"
                                    << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=82h I_RI=82h "
                                       "I_BUS_DATOS=08h I_FO=1 I_FC=1 I_FZ=1"
                                    << "SFA" << 8 << QStringList();
        // The flag byte pushed at 0000h is 0Fh, and SPL advances to 01h.
        QTest::addRow("PUSHF all set") << "0100" << "50" << "I_FZ=1 I_FC=1 I_FO=1"
                                       << "I_PC=0101h PC=0101 I_RI=50h I_BUS_DIRECCIONES=0000h I_MEM=0Fh "
                                          "I_BUS_DATOS=0Fh I_SPL=01h M0000=0F"
                                       << "PUSHF" << 12 << QStringList();
        QTest::addRow("STI") << "0100" << "AA" << "I_FI=0"
                             << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=AAh I_RI=AAh I_BUS_DATOS=AAh "
                                "I_FI=1"
                             << "STI" << 8 << QStringList();
        QTest::addRow("CLI") << "0100" << "AB" << ""
                             << "I_PC=0101h PC=0101 I_BUS_DIRECCIONES=0100h I_MEM=ABh I_RI=ABh I_BUS_DATOS=ABh "
                                "I_FI=0"
                             << "CLI" << 8 << QStringList();

        // Ports.
        QTest::addRow("OUT to a free port") << "0100" << "53 02" << "I_A=3Fh"
                                            << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=02h "
                                               "I_RI=53h I_BUS_DATOS=3Fh"
                                            << "(OUT 2)" << 21 << QStringList();
        // Port 16 is mapped to X1, so the item first shows the write frame and is then cleared.
        // This gives two changes, and A is unchanged.
        QTest::addRow("OUT to X1") << "0100" << "53 10" << "I_A=3Fh P16=X1"
                                   << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=10h I_RI=53h "
                                      "I_BUS_DATOS=3Fh"
                                   << "OUT 16" << 19 << QStringList({"X1" + escritura + "3Fh", ""});
        // Reading from K2 only emits the read frame and clears it. A keeps 3Fh, because the reply
        // is not part of the step.
        QTest::addRow("IN from K2") << "0100" << "52 01" << "I_A=3Fh P1=K2"
                                    << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=01h I_RI=52h "
                                       "I_BUS_DATOS=01h"
                                    << "IN 1" << 18 << QStringList({"K2" + lectura, ""});
        // An unmapped port puts the text in parentheses with class 20, and the link item never
        // changes.
        QTest::addRow("IN from a free port 255") << "0100" << "52 FF" << ""
                                                 << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=FFh "
                                                    "I_RI=52h I_BUS_DATOS=FFh"
                                                 << "(IN 255)" << 20 << QStringList();
        // A reply preset in the item is wiped by the step, which shows as a single empty change.
        QTest::addRow("free port clears a reply left in the item")
            << "0100" << "52 07" << "ITEM=1F"
            << "I_PC=0102h PC=0102 I_BUS_DIRECCIONES=0101h I_MEM=07h I_RI=52h I_BUS_DATOS=07h" << "(IN 7)" << 20
            << QStringList({""});
    }
    void instruccion()
    {
        QFETCH(QString, origen);
        QFETCH(QString, codigo);
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        QFETCH(QString, texto);
        QFETCH(int, clase);
        QFETCH(QStringList, enlace);

        // Each row gets a fresh machine over the shared memory image.
        MaquinaPrueba m(imagen);
        m.empiezaEn(origen);
        // The origin is parsed as hex, and the code bytes are stored at consecutive addresses
        // truncated to 16 bits.
        quint32 d = 0;
        Hex::lee(origen, d);
        for (const QString& b : codigo.split(u' ')) {
            quint32 v = 0;
            Hex::lee(b, v);
            m.carga(quint16(d++), {int(v)});
        }
        // Settings are applied after the code, so an M entry could overwrite a code byte.
        prepara(m, antes);
        // The expected state starts as everything the machine shows before the step.
        auto esperada = m.foto();
        QMap<quint16, quint8> memoria;
        esperados(despues, esperada, memoria);
        // The spy is created after prepara, so an ITEM preset is not counted as a change of the
        // step.
        QSignalSpy espia(&m.inOut, &ElementoEnlace::cambiado);

        QVERIFY(m.paso());
        COMPRUEBA_LECTURAS(m, esperada);
        // Cells are compared as two-digit hex text, so a mismatch is reported in hex.
        for (auto i = memoria.cbegin(); i != memoria.cend(); ++i)
            QCOMPARE(Hex::texto(m.celda(i.key()), 2), Hex::texto(i.value(), 2));
        // The hooks must run in exactly this order, once each.
        QCOMPARE(m.ganchos.llamadas, QStringList({"antes", "ejecutada", "despues"}));
        // The address reported before the step is the origin completed to a full address with an h
        // suffix.
        QCOMPARE(m.ganchos.pcAntes, Generico::completaDireccion(origen) + u'h');
        QCOMPARE(m.ganchos.texto, texto);
        QCOMPARE(m.ganchos.clase, clase);
        QStringList cambios;
        // The first argument of each cambiado emission is the item's new text.
        for (const auto& s : espia)
            cambios << s[0].toString();
        QCOMPARE(cambios, enlace);
        // After any step, the link item must be left empty.
        QCOMPARE(m.inOut.texto(), QString());
        // No dialog may be shown for a successful step.
        QVERIFY(m.dialogos.registros.isEmpty());
    }

    // STA to FFE2h draws on the screen, while STA to FFE1h only stores to memory.
    void escrituraEnPantalla()
    {
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x71, 0xE2, 0xFF, 0x71, 0xE1, 0xFF});
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_A, QStringLiteral("41h"));
        const int redibujados = m.pantalla.redibujados();
        QVERIFY(m.paso());
        // Cell (1,1) shows the character for 41h, the value of A.
        QCOMPARE(m.pantalla.celda(1, 1), QStringLiteral("A"));
        QCOMPARE(m.pantalla.redibujados(), redibujados + 2); // both rows
        // FFE1h is ordinary memory.
        QVERIFY(m.paso());
        QCOMPARE(m.celda(0xFFE1), quint8(0x41));
        QCOMPARE(m.pantalla.redibujados(), redibujados + 2); // both rows
        // The store marks the memory as modified.
        QVERIFY(m.maquina.memoriaModificada);
    }

    // Two OUT 16 steps must give four changes: frame, clear, frame, clear.
    void dosSalidasSeguidas()
    {
        // Equal frames in a row are still separate changes.
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x53, 0x10, 0x53, 0x10});
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_A, QStringLiteral("3Fh"));
        m.maquina.puertos[16] = QStringLiteral("X1");
        QSignalSpy espia(&m.inOut, &ElementoEnlace::cambiado);
        QVERIFY(m.paso());
        QVERIFY(m.paso());
        QStringList cambios;
        for (const auto& s : espia)
            cambios << s[0].toString();
        const QString trama = "X1" + escritura + "3Fh";
        QCOMPARE(cambios, QStringList({trama, "", trama, ""}));
    }

    void entradaNoCambiaA()
    {
        // The item's frames never reach A: a window that applies the reply
        // rule to every change leaves A alone during IN.
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x52, 0x01});
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_A, QStringLiteral("3Fh"));
        m.maquina.puertos[1] = QStringLiteral("K2");
        // During the step the item only receives the read frame and then an empty text. Neither
        // yields a reply, so A must stay 3Fh.
        connect(&m.inOut, &ElementoEnlace::cambiado, this, [&](const QString& t) {
            if (const auto r = ElementoEnlace::respuestaLectura(t))
                m.fija(L::I_A, *r);
        });
        QVERIFY(m.paso());
        QCOMPARE(m.lee(L::I_A), QStringLiteral("3Fh"));
        // The reply arrives after the step.
        m.inOut.fija(QStringLiteral("1f"));
        // A reply set after the step passes through the lambda. The lowercase 1f is shown in A as
        // 1Fh.
        QCOMPARE(m.lee(L::I_A), QStringLiteral("1Fh"));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TstEjecutorPasos)
#include "tst_ejecutor_pasos.moc"
