// The statement encoder: single statements to code text or marker with the
// message, the label and constant tables, and number reading.
#include "assembler/Codificador.h"

#include <QTest>

namespace {

// The expected messages are compared whole against mensajeErrorEnsamblado, so each blank before a
// "\r\n" and each final full stop has to match exactly.
const QString rangoByte = QStringLiteral("El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh");
const QString rangoSP = QStringLiteral("El número a mover ha de encontrarse \r\ndentro del rango de 0000h a FFFFh");
const QString rangoInt = QStringLiteral("El número de interrupción ha de estar\r\ncomprendido desde 0 a 31 (00h a 1Fh).");
const QString rangoPuerto = QStringLiteral("El número de puerto ha de estar comprendido\r\ndesde 0 a 255 (00h a FFh)");
const QString rangoMemoria = QStringLiteral("La dirección de memoria ha de estar\r\ncomprendida desde 0000h a FFFFh");
const QString rangoDireccion =
    QStringLiteral("Una dirección de memoria ha de estar\r\ndentro del rango de 0000h a FFFFh.");
// The range message for the 8-bit arithmetic and logic operands, with the verb that each mnemonic
// uses put in.
QString rangoOperacion(const char* que)
{
    return QStringLiteral("El número a %1 ha de estar comprendido\r\nen el rango de 0 a 255 (00h a FFh)")
        .arg(QLatin1String(que));
}
const QString binario = QStringLiteral("Error en expresión de número binario.");
const QString formato = QStringLiteral("Formato numérico no válido");
// The message for a number text that Codificador::numero cannot read at all; the text appears
// exactly as the encoder saw it, blanks included.
QString ilegible(const char* texto)
{
    return QStringLiteral("No se puede leer \"%1\" como número.").arg(QLatin1String(texto));
}

/// An encoder after pass 1 has met "DEFINE KTOPE 10", FIN at 0100h and
/// BUCLE at 0200h.
void prepara(Codificador& c)
{
    // A pass-1 call records the label or constant and hands back a marker; a label followed by a
    // statement is recorded as well and then yields the statement's code, "FF" for NOP.
    QString l = QStringLiteral("DEFINE KTOPE 10");
    QCOMPARE(c.codifica(l, true, 0), Codificador::CONSTANTE);
    l = QStringLiteral("FIN:");
    QCOMPARE(c.codifica(l, true, 0x0100), Codificador::ETIQUETA);
    l = QStringLiteral("BUCLE: NOP");
    QCOMPARE(c.codifica(l, true, 0x0200), QStringLiteral("FF"));
}

} // namespace

// Drives the encoder one statement at a time, checking both the text it returns and the message it
// leaves behind.
class TstCodificador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a source line, whether it is read in pass 1, the expected result (code in hex
    // or a marker constant) and the expected message, which is empty when none should be left.
    void sentencia_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("pasada1");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("mensaje");

        // The message defaults to empty, so a row without one also proves that the encoder cleared
        // the message left over from before.
        auto fila = [](const char* nombre, const char* linea, bool p1, const QString& r, const QString& m = {}) {
            QTest::addRow("%s", nombre) << QString::fromUtf8(linea) << p1 << r << m;
        };
        const QString E = Codificador::ERROR;

        // Register moves, source first; case and blanks do not matter.
        fila("mov minusculas", "mov a, b", true, "40");
        fila("MOV A,B", "MOV A,B", true, "40");
        fila("MOV A,A", "MOV A,A", true, "44");
        fila("MOV B,A", "MOV B,A", true, "00");
        fila("MOV C , D", "MOV C , D", true, "0D");
        // In pass 2 a statement with no label in it encodes exactly as it does in pass 1.
        fila("MOV E,E", "MOV E,E", false, "13");
        fila("MOV A,SP", "MOV A,SP", true, E);
        fila("MOV sin destino", "MOV A,", true, E);

        // MVI: the value is read and range-tested before the register.
        fila("MVI 0FFH,B", "MVI 0FFH, B", true, "60FF");
        fila("MVI 7,E", "MVI 7,E", true, "6307");
        fila("MVI 100H,B", "MVI 100H, B", true, E, rangoByte);
        fila("MVI -1,A", "MVI -1, A", true, E, rangoByte);
        // SP takes a 16-bit value, written as four hex digits after the code, so the whole
        // statement is three bytes long.
        fila("MVI 0FFFFH,SP", "MVI 0FFFFH, SP", true, "65FFFF");
        fila("MVI 8000H,SP", "MVI 8000H, SP", true, "658000");
        fila("MVI 10000H,SP", "MVI 10000H, SP", true, E, rangoSP);
        // For MVI the text "12X" is reported as a bad number format, whereas a value operand such
        // as ADI's reports it as unreadable further down.
        fila("MVI 12X,A", "MVI 12X, A", true, E, formato);
        fila("MVI 102B,A", "MVI 102B, A", true, E, binario);
        // 300 fails the byte range before F is looked at, so the message names the range and not
        // the register.
        fila("MVI 300,F range first", "MVI 300, F", true, E, rangoByte);
        // An unknown register gives ERROR and leaves no message at all.
        fila("MVI 5,F", "MVI 5, F", true, E);
        // KTOPE, defined as 10 by prepara, is put in as 0Ah.
        fila("MVI KTOPE,A", "MVI KTOPE,A", false, "640A");
        fila("MVI 0GH,A", "MVI 0GH, A", true, Codificador::FALLO, ilegible("0GH"));

        // One register.
        fila("PUSH C", "PUSH C", true, "57");
        fila("POP D", "POP D", true, "5D");
        fila("ADD A", "ADD A", true, "45");
        fila("ADD tab B", "ADD\tB", true, "30");
        fila("SUB E", "SUB E", true, "1B");
        fila("CMP B", "CMP B", true, "1C");
        fila("INR A", "INR A", true, "4B");
        fila("DER D", "DER D", true, "A3");
        fila("ANA C", "ANA C", true, "21");
        fila("ORA E", "ORA E", true, "27");
        fila("XRA A", "XRA A", true, "4A");
        fila("PUSH SP", "PUSH SP", true, E);
        fila("PUSH sin registro", "PUSH", true, E);

        // No operand: the whole text is the mnemonic.
        fila("PUSHF", "PUSHF", true, "50");
        fila("POPF", "POPF", true, "51");
        fila("RET", "RET", true, "7B");
        fila("IRET", "iret", true, "7C");
        fila("LDAX", "LDAX", true, "B0");
        fila("STAX", "STAX", true, "90");
        fila("CMA", "CMA", true, "80");
        fila("LFA", "LFA", true, "81");
        fila("SFA", "SFA", true, "82");
        fila("STI", "STI", true, "AA");
        fila("CLI", "CLI", true, "AB");
        fila("NOP", "  NOP  ", true, "FF");
        fila("RET X", "RET X", true, E);

        // Value operands and their ranges.
        fila("INT 31", "INT 31", true, "541F");
        // 20H is 32, just past the 0-31 range of interrupt numbers.
        fila("INT 32", "INT 32", true, E, rangoInt);
        fila("INT 20H", "INT 20H", true, E, rangoInt);
        fila("IN 0", "IN 0", true, "5200");
        fila("OUT 0FFH", "OUT 0FFH", true, "53FF");
        fila("OUT 256", "OUT 256", true, E, rangoPuerto);
        fila("LDA 0FFFFH", "LDA 0FFFFH", true, "70FFFF");
        fila("LDA 10000H", "LDA 10000H", true, E, rangoMemoria);
        fila("STA 0", "STA 0", true, "710000");
        fila("ADI 255", "ADI 255", true, "35FF");
        fila("ADI 256", "ADI 256", true, E, rangoOperacion("sumar"));
        fila("SUI 11111111B", "SUI 11111111B", true, "36FF");
        fila("SUI 300", "SUI 300", true, E, rangoOperacion("restar"));
        fila("CPI 1", "CPI 1", true, "3701");
        fila("CPI 256", "CPI 256", true, E, rangoOperacion("comparar"));
        fila("ANI 0F0H", "ANI 0F0H", true, "68F0");
        fila("ORI 300", "ORI 300", true, E, rangoOperacion("operar"));
        fila("XRI KTOPE", "XRI KTOPE", true, "6A0A");
        fila("XRI 2B binario malo", "XRI 2B", true, E, binario);
        fila("ADI 12X", "ADI 12X", true, Codificador::FALLO, ilegible("12X"));
        fila("LDA 0GH", "LDA 0GH", true, Codificador::FALLO, ilegible("0GH"));
        // A decimal far larger than 16 bits is still read as out of range rather than as
        // unreadable.
        fila("ADI 99999999999", "ADI 99999999999", true, E, rangoOperacion("sumar"));

        // A suffix without digits is no number.
        fila("ADI H", "ADI H", true, E, formato);
        fila("MVI H,A", "MVI H, A", true, E, formato);
        fila("ADI B", "ADI B", true, E, binario);
        fila("LDA B", "LDA B", true, E, binario);
        // Inside brackets, any number that does not read gives the address range message.
        fila("JMP [H]", "JMP [H]", true, E, rangoDireccion);
        fila("CALL [B]", "CALL [B]", true, E, rangoDireccion);

        // Targets: a number in brackets, or a label.
        fila("JMP [0100H]", "JMP [0100H]", true, "740100");
        fila("JMP [10000H]", "JMP [10000H]", true, E, rangoDireccion);
        fila("CALL [12B]", "CALL [12B]", true, E, rangoDireccion);
        // Blanks on both sides of the number are accepted: 100 decimal is 0064h.
        fila("CALL [ 100 ]", "CALL [ 100 ]", true, "7A0064");
        fila("CALL [ 100H ]", "CALL [ 100H ]", true, "7A0100");
        // A blank on one side only is kept, and numero cannot read " 100H".
        fila("JMP [ 100H] no trim", "JMP [ 100H]", true, Codificador::FALLO, ilegible(" 100H"));
        // Constants are not read inside brackets.
        fila("JMP [KTOPE]", "JMP [KTOPE]", true, Codificador::FALLO, ilegible("KTOPE"));
        // In pass 1 a label not yet recorded is put in as 1111, the same value direccion gives for
        // one while in pass 1.
        fila("JMP FIN pass 1", "JMP FIN", true, "741111");
        fila("JMP FIN pass 2", "JMP FIN", false, "740100");
        // The line is upper-cased before lookup, so "bucle" finds BUCLE here, although direccion
        // itself is case-sensitive.
        fila("JZ bucle pass 2", "jz bucle", false, "720200");
        fila("JC FIN pass 2", "JC FIN", false, "730100");
        fila("JO FIN pass 2", "JO FIN", false, "750100");
        fila("CALL FIN pass 2", "CALL FIN", false, "7A0100");
        // An unknown label in pass 2 is an error without a message; unknownLabelIsFlagged checks
        // the flag it sets.
        fila("JMP NINGUNA pass 2", "JMP NINGUNA", false, E);

        // Labels.
        fila("label alone pass 1", "OTRA:", true, Codificador::ETIQUETA);
        // In pass 2 the label is already in the table, so a line holding only the label gives
        // nothing to translate.
        fila("label alone pass 2", "FIN:", false, Codificador::NADA);
        fila("label with NOP pass 1", "OTRA: NOP", true, "FF");
        fila("label with NOP pass 2", "BUCLE: NOP", false, "FF");
        // After upper-casing, "fin:" names FIN again, so it is reported as repeated even when a
        // statement follows it.
        fila("label twice", "fin:", true, Codificador::REPETIDO);
        fila("label twice before statement", "FIN: NOP", true, Codificador::REPETIDO);
        fila("DEFINE after label", "OTRA: DEFINE KB 1", true, E);

        // Constants.
        fila("DEFINE KB", "DEFINE KB 0AH", true, Codificador::CONSTANTE);
        // In pass 2 a declaration is passed over as CONSTANTE, even for a name pass 1 already
        // holds.
        fila("DEFINE pass 2", "DEFINE KTOPE 5", false, Codificador::CONSTANTE);
        fila("DEFINE TOPE", "DEFINE TOPE 10", true, Codificador::ERROR_CONSTANTE,
             QStringLiteral("Declaración de constante erronea.\r\nLos nombres de las constantes empiezan por K"));
        fila("DEFINE KA 1 2", "DEFINE KA 1 2", true, Codificador::ERROR_CONSTANTE,
             QStringLiteral("Declaración de constante erronea.\r\nLa sintaxis para declarar una constante es:"
                            "\r\n\r\nDEFINE nomConstante valor"));
        // 70000 lies above FFFFh, the largest value a constant can take.
        fila("DEFINE KB 70000", "DEFINE KB 70000", true, Codificador::ERROR_CONSTANTE,
             QStringLiteral("declaración del valor para la constante KB erroneo"));
        fila("DEFINE KB H", "DEFINE KB H", true, Codificador::ERROR_CONSTANTE,
             QStringLiteral("declaración del valor para la constante KB erroneo"));
        fila("DEFINE KB XYZ", "DEFINE KB XYZ", true, Codificador::FALLO, ilegible("XYZ"));
        // A second declaration of a name is refused in pass 1 only.
        fila("DEFINE KTOPE twice", "DEFINE KTOPE 5", true, E, QStringLiteral("Multiple declaración de la constante KTOPE"));
        fila("DEFINE without value", "DEFINE KX", true, E);
        // A constant that is not defined gives a marker of its own, with no message to check.
        fila("ADI KNADA", "ADI KNADA", true, Codificador::CONSTANTE_NO_DEFINIDA);

        // Nothing to translate, or nothing known.
        fila("empty", "", true, Codificador::NADA);
        fila("blanks and tabs", "  \t \t ", false, Codificador::NADA);
        fila("unknown", "HLT", true, E);
    }
    // Every row gets a fresh encoder, prepared the same way; the message is preset so that the
    // check proves codifica overwrites it each time. Address 0300h keeps new labels clear of FIN
    // and BUCLE.
    void sentencia()
    {
        QFETCH(QString, linea);
        QFETCH(bool, pasada1);
        QFETCH(QString, resultado);
        QFETCH(QString, mensaje);
        Codificador c;
        prepara(c);
        c.mensajeErrorEnsamblado = QStringLiteral("left from before");
        QCOMPARE(c.codifica(linea, pasada1, 0x0300), resultado);
        QCOMPARE(c.mensajeErrorEnsamblado, mensaje);
    }

    // codifica takes the line by reference and rewrites it: upper-cased, the label prefix and
    // outer blanks removed, inner blanks kept; for an undefined or repeated constant, just the
    // constant's name; for a repeated label, untouched.
    void lineaNormalizada_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("despues");
        QTest::addRow("label prefix removed") << "otra:\tmov a,  b " << "MOV A,  B";
        QTest::addRow("undefined constant") << "adi knada" << "KNADA";
        QTest::addRow("undefined constant of MVI") << "MVI KNADA, SP" << "KNADA";
        QTest::addRow("constant declared twice") << "DEFINE KTOPE 1" << "KTOPE";
        QTest::addRow("repeated label keeps the line") << "FIN: NOP" << "FIN: NOP";
    }
    void lineaNormalizada()
    {
        QFETCH(QString, linea);
        QFETCH(QString, despues);
        Codificador c;
        prepara(c);
        c.codifica(linea, true, 0);
        QCOMPARE(linea, despues);
    }

    // Labels keep the order they were met in, with four hex digits and no suffix; a constant keeps
    // four hex digits with an H suffix; a name not found gives "ERROR".
    void tablas()
    {
        Codificador c;
        prepara(c);
        QCOMPARE(c.numEtiquetas(), 2);
        QCOMPARE(c.etiquetas()[0].nombre, QStringLiteral("FIN"));
        QCOMPARE(c.etiquetas()[0].valor, QStringLiteral("0100"));
        QCOMPARE(c.etiquetas()[1].nombre, QStringLiteral("BUCLE"));
        QCOMPARE(c.numConstantes(), 1);
        QCOMPARE(c.valConst(QStringLiteral("KTOPE")), QStringLiteral("000AH"));
        QCOMPARE(c.valConst(QStringLiteral("KTOP")), QStringLiteral("ERROR"));
        QCOMPARE(c.direccion(QStringLiteral("BUCLE"), false), QStringLiteral("0200"));
        QCOMPARE(c.direccion(QStringLiteral("bucle"), false), QStringLiteral("ERROR"));
        QCOMPARE(c.direccion(QStringLiteral("NINGUNA"), true), QStringLiteral("1111"));

        // A label at the top of memory keeps four digits.
        QString l = QStringLiteral("ALTA:");
        QCOMPARE(c.codifica(l, true, 0xFFFF), Codificador::ETIQUETA);
        QCOMPARE(c.direccion(QStringLiteral("ALTA"), false), QStringLiteral("FFFF"));

        // limpia empties both tables, so even FIN is no longer found.
        c.limpia();
        QCOMPARE(c.numEtiquetas(), 0);
        QCOMPARE(c.numConstantes(), 0);
        QCOMPARE(c.direccion(QStringLiteral("FIN"), false), QStringLiteral("ERROR"));
    }

    // etiquetaInexistente is set by a failed label lookup and cleared again by the next codifica,
    // even one that fails for another reason.
    void unknownLabelIsFlagged()
    {
        Codificador c;
        prepara(c);
        QString l = QStringLiteral("JMP NINGUNA");
        QCOMPARE(c.codifica(l, false), Codificador::ERROR);
        QVERIFY(c.etiquetaInexistente);
        l = QStringLiteral("MOV A,SP");
        QCOMPARE(c.codifica(l, false), Codificador::ERROR);
        QVERIFY(!c.etiquetaInexistente);
    }

    // Each table holds maxEntradas entries, 500 according to the messages; a label followed by a
    // statement still takes an entry.
    void tablasLlenas_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<QString>("marcador");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("labels") << "L%1:" << Codificador::ETIQUETA
                                << "No caben más de 500 etiquetas en un programa.";
        QTest::addRow("labels before statements") << "L%1: NOP" << "FF"
                                                  << "No caben más de 500 etiquetas en un programa.";
        QTest::addRow("constants") << "DEFINE K%1 1" << Codificador::CONSTANTE
                                   << "No caben más de 500 constantes en un programa.";
    }
    void tablasLlenas()
    {
        QFETCH(QString, plantilla);
        QFETCH(QString, marcador);
        QFETCH(QString, mensaje);
        Codificador c;
        // Fills the table exactly; the entry after that, number 501, has to fail as FALLO with the
        // table's message.
        for (int i = 1; i <= Codificador::maxEntradas; ++i) {
            QString l = plantilla.arg(i);
            QCOMPARE(c.codifica(l, true, quint16(i)), marcador);
        }
        QString l = plantilla.arg(501);
        QCOMPARE(c.codifica(l, true, 501), Codificador::FALLO);
        QCOMPARE(c.mensajeErrorEnsamblado, mensaje);
    }

    // When a pass-1 statement names a constant that is not defined yet, the encoder still records
    // the number of bytes the statement takes: 2 with a byte operand, 3 with a 16-bit one.
    void longitudPendiente_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<int>("bytes");
        QTest::addRow("MVI to A") << "MVI KX, A" << 2;
        QTest::addRow("MVI to SP") << "MVI KX, SP" << 3;
        QTest::addRow("LDA") << "LDA KX" << 3;
        QTest::addRow("OUT") << "OUT KX" << 2;
        QTest::addRow("INT") << "INT KX" << 2;
    }
    void longitudPendiente()
    {
        QFETCH(QString, linea);
        QFETCH(int, bytes);
        Codificador c;
        QCOMPARE(c.codifica(linea, true, 0), Codificador::CONSTANTE_NO_DEFINIDA);
        QCOMPARE(c.longitudPendiente, bytes);
        QCOMPARE(linea, QStringLiteral("KX"));
    }

    // numero gives four uppercase hex digits without a suffix, "-1" for a value above FFFFh, a
    // wrong binary digit or a suffix with no digits, and an empty text when it cannot read the
    // text as a number. For example 101B is 5, giving "0005", and 10000H is 65536, giving "-1".
    void numero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("valor");
        QTest::addRow("hex") << "0FFH" << "00FF";
        QTest::addRow("hex top") << "0FFFFH" << "FFFF";
        QTest::addRow("hex above") << "10000H" << "-1";
        QTest::addRow("binary") << "101B" << "0005";
        QTest::addRow("binary wrong digit") << "102B" << "-1";
        QTest::addRow("binary above") << "10000000000000000B" << "-1";
        QTest::addRow("decimal") << "65535" << "FFFF";
        QTest::addRow("decimal above") << "65536" << "-1";
        QTest::addRow("negative") << "-1" << "-1";
        QTest::addRow("H alone") << "H" << "-1";
        QTest::addRow("B alone") << "B" << "-1";
        QTest::addRow("not a number") << "12X" << "";
        QTest::addRow("hex with a blank") << " 10H" << "";
    }
    void numero()
    {
        QFETCH(QString, texto);
        QFETCH(QString, valor);
        QCOMPARE(Codificador::numero(texto), valor);
    }
};

// The encoder only works on text, so the tests run with no application object.
QTEST_APPLESS_MAIN(TstCodificador)
#include "tst_codificador.moc"
