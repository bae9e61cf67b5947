/*
 * Tests the disassembler against a fake 64 KB memory whose reader records every address asked for,
 * so each case checks both the text produced and exactly which bytes were read. Single
 * instructions go through fijaPosicion and then enchufaInstruccion. Whole ranges go through
 * desensambla, or through the text-driven desensamblaRango, which normalises and validates its
 * boxes before reading anything. One test holds every opcode's line to the executor's own text,
 * and another shows a failing reader's exception reaching the caller. The last test exercises
 * TraspasoDesensamblado, which hands a finished disassembly over exactly once.
 */
#include "core/Desensamblador.h"
#include "core/ErrorMemoria.h"
#include "core/JuegoInstrucciones.h"
#include "core/TraspasoDesensamblado.h"

#include <QtTest>

#include <array>
#include <vector>

namespace {

// 64 KB of memory filled with NOP, with bytes placed where a case needs them,
// remembering every address read.
struct Memoria {
    // Indexed directly by a quint16 address, so every address from 0000h to FFFFh has a cell and
    // no index can fall outside the array.
    std::array<quint8, 65536> celdas;
    // Every read is appended, repeats included, in the order the disassembler asked for it;
    // recorrido compares this sequence element by element.
    std::vector<quint16> leidas;

    Memoria() { celdas.fill(0xFF); }
    // The quint16 cast wraps the write address, so four bytes placed at FFFDh land in FFFDh,
    // FFFEh, FFFFh and 0000h, as the wrap case of recorrido needs.
    void pon(quint16 desde, const QByteArray& bytes)
    {
        for (int i = 0; i < bytes.size(); ++i)
            celdas[quint16(desde + i)] = quint8(bytes[i]);
    }
    // The returned lambda captures this, so the Memoria must outlive the Desensamblador holding
    // the reader; every test declares the Memoria first for that reason.
    Desensamblador::Lector lector()
    {
        return [this](quint16 d) {
            leidas.push_back(d);
            return celdas[d];
        };
    }
};

// Splits a disassembly on CRLF and drops the empty piece left after the final CRLF, e.g.
// "NOP\r\nRET\r\n" gives NOP and RET; an empty text gives an empty list.
QStringList lineas(const QString& texto)
{
    QStringList l = texto.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class TstDesensamblador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is the bytes placed at 1000h and the exact line without its CRLF. Jump and call
    // targets are the little-endian operand plus one: 0F 10 is 100Fh and is shown as [1010h], and
    // FF FF wraps to [0000h]. Other word operands are shown as read, e.g. 00 20 is 2000h.
    void lineaDeInstruccion_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("linea");
        QTest::addRow("jump target is operand + 1") << QByteArray("\x72\x0F\x10", 3) << "JZ [1010h]";
        QTest::addRow("jump operand FFFF wraps to 0000") << QByteArray("\x74\xFF\xFF", 3) << "JMP [0000h]";
        QTest::addRow("call") << QByteArray("\x7A\x00\x20", 3) << "CALL [2001h]";
        QTest::addRow("jc") << QByteArray("\x73\x10\x00", 3) << "JC [0011h]";
        QTest::addRow("jo") << QByteArray("\x75\x10\x00", 3) << "JO [0011h]";
        QTest::addRow("mvi to SP high byte first") << QByteArray("\x65\x00\x20", 3) << "MVI 2000h, SP";
        QTest::addRow("lda high byte first") << QByteArray("\x70\x00\x20", 3) << "LDA 2000h";
        QTest::addRow("sta") << QByteArray("\x71\x34\x12", 3) << "STA 1234h";
        QTest::addRow("out in hex") << QByteArray("\x53\x10", 2) << "OUT 10h";
        QTest::addRow("in in hex") << QByteArray("\x52\xFF", 2) << "IN FFh";
        QTest::addRow("int in hex") << QByteArray("\x54\x05", 2) << "INT 05h";
        QTest::addRow("int past 32 has no overflow text") << QByteArray("\x54\x21", 2) << "INT 21h";
        QTest::addRow("mvi to A") << QByteArray("\x64\x3F", 2) << "MVI 3Fh, A";
        QTest::addRow("mvi to E") << QByteArray("\x63\x0A", 2) << "MVI 0Ah, E";
        QTest::addRow("immediates") << QByteArray("\x6A\xAB", 2) << "XRI ABh";
        QTest::addRow("03 gets a blank after the comma") << QByteArray("\x03", 1) << "MOV E, A";
        QTest::addRow("other moves") << QByteArray("\x0C", 1) << "MOV B, D";
        QTest::addRow("unknown byte") << QByteArray("\xF3", 1) << "Código erroneo";
        QTest::addRow("no operand") << QByteArray("\xB0", 1) << "LDAX";
    }
    // The line, the next position and the read count must all agree with the table. For JZ with
    // three bytes, posicionRI is "1003" after three reads; the unknown byte F3 counts as one byte.
    void lineaDeInstruccion()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, linea);
        Memoria m;
        m.pon(0x1000, bytes);
        Desensamblador d(m.lector());
        d.fijaPosicion(0x1000);
        QCOMPARE(d.enchufaInstruccion(), linea + "\r\n");
        // The next instruction starts right after the last byte read.
        QCOMPARE(d.posicionRI(), QString("%1").arg(0x1000 + bytes.size(), 4, 16, QChar('0')).toUpper());
        // Exactly longitud reads, so no byte beyond the instruction is looked at.
        QCOMPARE(int(m.leidas.size()), JuegoInstrucciones::instruccion(quint8(bytes[0])).longitud);
    }

    // Every opcode's line is the executor's text but for the documented
    // differences, so the two can never drift apart unnoticed.
    void igualQueElEjecutorSalvoExcepciones()
    {
        // With operands 1Fh and 80h, every three-byte line carries the word 801Fh, so a jump shows
        // [8020h] on both sides of the comparison.
        for (int c = 0; c < 256; ++c) {
            const auto codigo = quint8(c);
            const Instruccion& i = JuegoInstrucciones::instruccion(codigo);
            const QString linea = Desensamblador::linea(codigo, 0x1F, 0x80);
            const QString ejecutor = JuegoInstrucciones::texto(codigo, 0x1F, 0x80);
            // There are three exceptions. Invalid codes print "Código erroneo". INT, IN and OUT
            // print their operand in hex as 1Fh, which the executor's text does not match. Opcode
            // 03 gets a blank after the comma that the executor's MOV E,A lacks.
            if (!i.valida())
                QCOMPARE(linea, QString("Código erroneo"));
            else if (i.operacion == Operacion::INT || i.operacion == Operacion::IN || i.operacion == Operacion::OUT)
                QCOMPARE(linea, QString::fromLatin1(i.mnemonico) + " 1Fh");
            else if (codigo == 0x03)
                QCOMPARE(linea, QString("MOV E, A"));
            else
                QVERIFY2(linea == ejecutor, qPrintable(linea + " / " + ejecutor));
        }
    }

    // Each row gives an inclusive range and the bytes at its start. The last column is the exact
    // read sequence, so one extra or missing read fails the row.
    void recorrido_data()
    {
        QTest::addColumn<quint16>("inicio");
        QTest::addColumn<quint16>("fin");
        QTest::addColumn<QByteArray>("bytes"); // placed at `inicio`
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QList<int>>("leidas"); // addresses read, in order

        // A JMP that starts at 1001h, the end address, is still read whole, through 1003h.
        QTest::addRow("last instruction decoded whole past the end")
            << quint16(0x1000) << quint16(0x1001) << QByteArray("\xFF\x74\x0F\x10", 4)
            << QStringList{"NOP", "JMP [1010h]"} << QList<int>{0x1000, 0x1001, 0x1002, 0x1003};
        QTest::addRow("unknown byte is one byte long")
            << quint16(0x2000) << quint16(0x2001) << QByteArray("\xF3\x53\x10", 3)
            << QStringList{"Código erroneo", "OUT 10h"} << QList<int>{0x2000, 0x2001, 0x2002};
        // 64 01 is a two-byte MVI at 3000h, so ADD A at 3002h is the last instruction started; the
        // 45h bytes at 3003h and 3004h are never read.
        QTest::addRow("stops at the end")
            << quint16(0x3000) << quint16(0x3002) << QByteArray("\x64\x01\x45\x45\x45", 5)
            << QStringList{"MVI 01h, A", "ADD A"} << QList<int>{0x3000, 0x3001, 0x3002};
        // LDA at FFFEh takes its operands from FFFFh and 0000h. The walk then stops, instead of
        // going on from 0001h, which is numerically below the end.
        QTest::addRow("3-byte instruction at FFFE wraps and ends the walk")
            << quint16(0xFFFD) << quint16(0xFFFF) << QByteArray("\xFF\x70\x00\x20", 4)
            << QStringList{"NOP", "LDA 2000h"} << QList<int>{0xFFFD, 0xFFFE, 0xFFFF, 0x0000};
        // Here LDA ends exactly on FFFFh; the next start would wrap to 0000h, and nothing more is
        // read.
        QTest::addRow("instruction ending at FFFF ends the walk")
            << quint16(0xFFFC) << quint16(0xFFFF) << QByteArray("\xFF\x70\x00\x20", 4)
            << QStringList{"NOP", "LDA 2000h"} << QList<int>{0xFFFC, 0xFFFD, 0xFFFE, 0xFFFF};
    }
    void recorrido()
    {
        QFETCH(quint16, inicio);
        QFETCH(quint16, fin);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, esperadas);
        QFETCH(QList<int>, leidas);
        Memoria m;
        m.pon(inicio, bytes);
        Desensamblador d(m.lector());
        QCOMPARE(lineas(d.desensambla(inicio, fin)), esperadas);
        // The std::vector of quint16 is copied into a QList<int> so it can be compared with the
        // column's type.
        QCOMPARE(QList<int>(m.leidas.begin(), m.leidas.end()), leidas);
    }

    void rangoQueCruza8000()
    {
        Memoria m; // all NOP: one line per byte
        Desensamblador d(m.lector());
        // 7FF0h to 8010h inclusive is 21h bytes; every cell decodes as a one-byte NOP, so the walk
        // gives 33 lines.
        const QStringList l = lineas(d.desensambla(0x7FF0, 0x8010));
        QCOMPARE(l.size(), 0x21);
        // The last read being 8010h shows that the end address itself is decoded.
        QCOMPARE(m.leidas.back(), quint16(0x8010));
    }

    void textoTerminaEnCRLF()
    {
        Memoria m;
        m.pon(0x0100, QByteArray("\x64\x05\x7B", 3));
        Desensamblador d(m.lector());
        // MVI 05h, A fills 0100h and 0101h, and RET sits at the end address 0102h; the final line
        // ends in CRLF like the others.
        QCOMPARE(d.desensambla(0x0100, 0x0102), QString("MVI 05h, A\r\nRET\r\n"));
    }

    // inicioEscrito and finEscrito are the box texts after desensamblaRango trims them,
    // upper-cases them, pads them with leading zeros to four characters and keeps only the first
    // four, even when the text is not hex: 12G becomes 012G. mensaje is empty exactly when the
    // range is accepted.
    void rango_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("inicioEscrito");
        QTest::addColumn<QString>("finEscrito");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("accepted, boxes normalised") << " 1a" << "1b" << "001A" << "001B" << "";
        // Equal ends are refused, because the start must be strictly below the end.
        QTest::addRow("start equal to end") << "1000" << "1000" << "1000" << "1000"
                                            << "La posición inicial ha de ser inferior a la final";
        QTest::addRow("start above end") << "8000" << "7FFF" << "8000" << "7FFF"
                                         << "La posición inicial ha de ser inferior a la final";
        // The message quotes the normalised text, not what was typed.
        QTest::addRow("start not hex") << "12G" << "2000" << "012G" << "2000"
                                       << "La posición inicial \"012G\" no es una dirección hexadecimal.";
        QTest::addRow("end not hex") << "0" << "x" << "0000" << "000X"
                                     << "La posición final \"000X\" no es una dirección hexadecimal.";
        // 123456 is cut to 1234 and FFFFF to FFFF, and the cut texts form an accepted range.
        QTest::addRow("long text keeps its first four") << "123456" << "FFFFF" << "1234" << "FFFF" << "";
    }
    void rango()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        QFETCH(QString, inicioEscrito);
        QFETCH(QString, finEscrito);
        QFETCH(QString, mensaje);
        Memoria m;
        Desensamblador d(m.lector());
        const Desensamblador::Resultado r = d.desensamblaRango(inicio, fin);
        QCOMPARE(r.inicio, inicioEscrito);
        QCOMPARE(r.fin, finEscrito);
        QCOMPARE(r.mensaje, mensaje);
        // aceptado() must agree with an empty message.
        QCOMPARE(r.aceptado(), mensaje.isEmpty());
        // A refused range reads no memory.
        QCOMPARE(r.texto.isEmpty(), !r.aceptado());
        QCOMPARE(m.leidas.empty(), !r.aceptado());
    }

    void fallaDeMemoriaLlegaAlLlamante()
    {
        // The reader throws on its first call; desensamblaRango must let the ErrorMemoria reach
        // the caller rather than return a Resultado.
        Desensamblador d([](quint16) -> quint8 { throw ErrorMemoria(QStringLiteral("sin imagen")); });
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, d.desensamblaRango("0000", "0010"));
    }

    void traspasoSeTomaUnaVez()
    {
        // TraspasoDesensamblado holds at most one pending disassembly. entrega stores the text and
        // origin, and toma returns them once and clears the pending flag. A toma with nothing
        // pending returns a value that tests false.
        TraspasoDesensamblado t;
        QVERIFY(!t.desensambladoPendiente());
        QVERIFY(!t.toma());
        t.entrega("NOP\r\n", "1000");
        QVERIFY(t.desensambladoPendiente());
        const auto programa = t.toma();
        QVERIFY(programa);
        QCOMPARE(programa->texto, QString("NOP\r\n"));
        QCOMPARE(programa->origen, QString("1000"));
        QVERIFY(!t.desensambladoPendiente());
        QVERIFY(!t.toma());
        // A newer disassembly replaces one not taken yet.
        t.entrega("RET\r\n", "2000");
        t.entrega("IRET\r\n", "3000");
        QCOMPARE(t.toma()->texto, QString("IRET\r\n"));
        // The origin of the last delivery is still readable after toma has taken the text.
        QCOMPARE(t.origenDesensamblado(), QString("3000"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TstDesensamblador)
#include "tst_desensamblador.moc"
