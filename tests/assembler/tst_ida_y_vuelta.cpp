// The disassembler writes its lines in the form the assembler reads back:
// every opcode of the machine, disassembled and encoded again, gives its own
// bytes (jump and call targets as the assembler writes them, the target
// itself, which the file then stores minus 1).
#include "assembler/Codificador.h"
#include "core/Desensamblador.h"
#include "core/JuegoInstrucciones.h"

#include <QTest>

class TstIdaYVuelta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaCodigoVuelveASuCodigo_data()
    {
        QTest::addColumn<quint8>("primero");
        QTest::addColumn<quint8>("segundo");
        // Byte operands stay within every statement's range (INT takes 0 to 31).
        QTest::addRow("low operands") << quint8(0x00) << quint8(0x00);
        QTest::addRow("mixed operands") << quint8(0x1F) << quint8(0x80);
        QTest::addRow("jump operand FFFF targets 0000") << quint8(0x1F) << quint8(0xFF);
    }
    void cadaCodigoVuelveASuCodigo()
    {
        QFETCH(quint8, primero);
        QFETCH(quint8, segundo);
        int validos = 0;
        for (int c = 0; c < 256; ++c) {
            const Instruccion& i = JuegoInstrucciones::instruccion(quint8(c));
            if (!i.valida())
                continue;
            ++validos;
            const quint32 palabra = quint32(segundo) << 8 | primero;
            QString esperado = QStringLiteral("%1").arg(c, 2, 16, QChar(u'0'));
            if (i.operando == FormaOperando::Byte)
                esperado += QStringLiteral("%1").arg(primero, 2, 16, QChar(u'0'));
            else if (i.operando == FormaOperando::Palabra) {
                const bool salto = i.operacion == Operacion::JZ || i.operacion == Operacion::JC
                                   || i.operacion == Operacion::JO || i.operacion == Operacion::JMP
                                   || i.operacion == Operacion::CALL;
                esperado += QStringLiteral("%1").arg(salto ? (palabra + 1) & 0xFFFF : palabra, 4, 16, QChar(u'0'));
            }
            QString linea = Desensamblador::linea(quint8(c), primero, segundo);
            const QString original = linea;
            Codificador codificador;
            const QString codigo = codificador.codifica(linea, false, 0x1000);
            QVERIFY2(codigo == esperado.toUpper(),
                     qPrintable(QStringLiteral("%1 -> %2 (%3)").arg(original, codigo, codificador.mensajeErrorEnsamblado)));
        }
        QCOMPARE(validos, 109);
    }
};

QTEST_GUILESS_MAIN(TstIdaYVuelta)
#include "tst_ida_y_vuelta.moc"
