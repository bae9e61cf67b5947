// The VBScript-flavoured regular-expression object: where the VBScript
// reading of a pattern differs from PCRE2, ours must follow VBScript.
#include "platform/ExpresionVB.h"

#include <QTest>

namespace {

/// Matches written as "first:length" joined by commas.
QString resumen(const ColeccionVB& c)
{
    QStringList partes;
    for (const CoincidenciaVB& m : c)
        partes << QStringLiteral("%1:%2").arg(m.FirstIndex).arg(m.Length);
    return partes.join(u',');
}

} // namespace

class TstExpresionVB : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coincidencias_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("ignora");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");

        QTest::addRow("dollar only at the very end") << "a$" << false << "a\n" << "";
        QTest::addRow("dollar at the end") << "a$" << false << "ba" << "1:1";
        QTest::addRow("dollar in a class is literal") << "[$]" << false << "x$" << "1:1";
        QTest::addRow("dot matches CR") << "a.b" << false << "a\rb" << "0:3";
        QTest::addRow("dot does not match LF") << "a.b" << false << "a\nb" << "";
        QTest::addRow("line comment up to LF") << ";.*(\\n|$)" << false << "a ;x\r\nb" << "2:4";
        QTest::addRow("line comment at the end") << ";.*(\\n|$)" << false << ";x" << "0:2";
        QTest::addRow("empty match moves one on") << "|a" << false << "a" << "0:0,1:0";
        QTest::addRow("star with empty matches") << "x*" << false << "axxb" << "0:0,1:2,3:0,4:0";
        QTest::addRow("empty pattern") << "" << false << "ab" << "0:0,1:0,2:0";
        QTest::addRow("empty pattern on empty text") << "" << false << "" << "0:0";
        QTest::addRow("whole words only") << "\\bcad\\b" << false << "cadena cad" << "7:3";
        QTest::addRow("caret only at the start") << "^a" << false << "aa" << "0:1";
        QTest::addRow("word boundary sees the text before") << "\\bx" << false << "ax x" << "3:1";
        QTest::addRow("v is vertical tab only") << "\\v" << false << "\n\r\x0B" << "2:1";
        QTest::addRow("v in a class") << "[\\v]" << false << "\n\x0B" << "1:1";
        QTest::addRow("u escape") << "\\u00F1" << false << "a\u00F1o" << "1:1";
        QTest::addRow("u escape ignoring case") << "\\u00F1" << true << "\u00D1" << "0:1";
        QTest::addRow("short u is a letter") << "\\u12" << false << "u12" << "0:3";
        QTest::addRow("x escape") << "\\x41" << false << "zA" << "1:1";
        QTest::addRow("short x is a letter") << "\\x4" << false << "x4" << "0:2";
        QTest::addRow("unknown escape a") << "\\a" << false << "\x07" "a" << "1:1";
        QTest::addRow("unknown escape e") << "\\e" << false << "\x1B" "e" << "1:1";
        QTest::addRow("unknown escape h") << "\\h" << false << " h" << "1:1";
        QTest::addRow("unknown escape A") << "\\A" << false << "xA" << "1:1";
        QTest::addRow("unknown escape z") << "\\z" << false << "az" << "1:1";
        QTest::addRow("unknown escape Q") << "\\Qa" << false << "Qa" << "0:2";
        QTest::addRow("unknown escape p") << "\\p{L}" << false << "p{L}" << "0:4";
        QTest::addRow("unknown escape R") << "\\R" << false << "\nR" << "1:1";
        QTest::addRow("unknown escape in a class") << "[\\q]" << false << "aq" << "1:1";
        QTest::addRow("control letter") << "\\cJ" << false << "a\n" << "1:1";
        QTest::addRow("c without a letter") << "\\c1" << false << "c1\\c1" << "2:3";
        QTest::addRow("escaped punctuation") << "\\-\\>" << false << "a->" << "1:2";
        QTest::addRow("escaped angle brackets") << "\\<x\\>" << false << "<x>" << "0:3";
        QTest::addRow("back-reference") << "(a)\\1" << false << "aaa" << "0:2";
        QTest::addRow("back-reference before its group") << "\\1(a)" << false << "a" << "0:1";
        QTest::addRow("octal without groups") << "\\101" << false << "A" << "0:1";
        QTest::addRow("eight is a digit") << "\\8" << false << "8" << "0:1";
        QTest::addRow("nul") << "\\0" << false << QString(QChar(0)) << "0:1";
        QTest::addRow("b in a class is backspace") << "[\\b]" << false << "b\x08" << "1:1";
        QTest::addRow("empty class matches nothing") << "a[]" << false << "a" << "";
        QTest::addRow("negated empty class matches all") << "[^]" << false << "\n" << "0:1";
        QTest::addRow("bracket inside a class") << "[[:a]]" << false << ":]" << "0:2";
        QTest::addRow("hyphen after a class escape") << "[\\d-z]" << false << "-" << "0:1";
        QTest::addRow("brace that is no quantifier") << "a{x}" << false << "a{x}" << "0:4";
        QTest::addRow("quantifier braces") << "a{2,3}" << false << "aaaa" << "0:3";
        QTest::addRow("lazy quantifier") << "a+?" << false << "aa" << "0:1,1:1";
        QTest::addRow("lookahead") << "a(?=b)" << false << "acab" << "2:1";
        QTest::addRow("case matters") << "abc" << false << "ABC" << "";
        QTest::addRow("ignoring case") << "abc" << true << "ABC" << "0:3";
        QTest::addRow("ignoring case with n tilde") << "[a-z\u00F1]+" << true << "\u00D1A" << "0:2";
        QTest::addRow("lone surrogate in the text") << "b" << false << (QString(u'a') + QChar(0xD800) + u'b') << "2:1";
        QTest::addRow("one-character alternatives") << "(a|[b-d]|\\d)+" << false << "xab3d-" << "1:4";
        QTest::addRow("hyphen last in an alternative class") << "([a-]|z)+" << false << "b-az" << "1:3";
        QTest::addRow("hyphen first in an alternative class") << "([-a]|z)+" << false << "b-az" << "1:3";
        QTest::addRow("escaped punctuation alternatives") << "(\\.|,|\\])+" << false << "a.,]b" << "1:3";
        QTest::addRow("one-character alternatives ignoring case") << "(a|[b-c])+" << true << "xABC" << "1:3";
        QTest::addRow("negated class among alternatives") << "([^a]|a)+" << false << "ab" << "0:2";
        QTest::addRow("alternative of two characters") << "(a|bc)+" << false << "abcb" << "0:3";
        QTest::addRow("named group keeps its alternatives") << "(a|b)\\1" << false << "abb" << "1:2";
        QTest::addRow("empty matches skip a surrogate pair") << "x*" << false << QString::fromUcs4(U"\U0001F600") << "0:0,2:0";
    }
    void coincidencias()
    {
        QFETCH(QString, patron);
        QFETCH(bool, ignora);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        ExpresionVB e(patron, ignora, true);
        QCOMPARE(e.valida(), QString());
        const ColeccionVB c = e.Execute(texto);
        QVERIFY2(!c.hayError(), qPrintable(c.error()));
        QCOMPARE(resumen(c), esperado);
    }

    void patronesRechazados_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addRow("unclosed group") << "(a";
        QTest::addRow("lone plus") << "+";
        QTest::addRow("lone star") << "*a";
        QTest::addRow("possessive") << "a++";
        QTest::addRow("possessive question") << "a?+";
        QTest::addRow("named group") << "(?<n>a)";
        QTest::addRow("lookbehind") << "(?<=a)b";
        QTest::addRow("inline option") << "(?i)a";
        QTest::addRow("verb") << "(*ACCEPT)a";
        QTest::addRow("unclosed class") << "[a";
        QTest::addRow("trailing backslash") << "a\\";
        QTest::addRow("range out of order") << "[z-a]";
    }
    void patronesRechazados()
    {
        QFETCH(QString, patron);
        ExpresionVB e(patron);
        QVERIFY(!e.valida().isEmpty());
        const ColeccionVB c = e.Execute(QStringLiteral("a+b"));
        QVERIFY(c.hayError());
        QCOMPARE(c.Count(), 0);
    }

    void valoresYPosiciones()
    {
        ExpresionVB e(QStringLiteral("\\d+"));
        const ColeccionVB c = e.Execute(QStringLiteral("ab12c345"));
        QCOMPARE(c.Count(), 2);
        QCOMPARE(c.Item(0).Value, QStringLiteral("12"));
        QCOMPARE(c.Item(1).FirstIndex, 5);
        QCOMPARE(c.Item(1).Length, 3);
        QCOMPARE(c.Item(1).Value, QStringLiteral("345"));
    }

    void sinGlobalSoloLaPrimera()
    {
        ExpresionVB e(QStringLiteral("a"), false, false);
        QCOMPARE(resumen(e.Execute(QStringLiteral("baaa"))), QStringLiteral("1:1"));
    }

    void cambiarOpcionesRecompila()
    {
        ExpresionVB e(QStringLiteral("abc"));
        QCOMPARE(e.Execute(QStringLiteral("ABC")).Count(), 0);
        e.setIgnoreCase(true);
        QCOMPARE(e.Execute(QStringLiteral("ABC")).Count(), 1);
        e.setPattern(QStringLiteral("("));
        QVERIFY(!e.valida().isEmpty());
        e.setPattern(QStringLiteral("b"));
        QCOMPARE(e.valida(), QString());
        QCOMPARE(e.Pattern(), QStringLiteral("b"));
    }

    void gruposDeUnCaracterEnTextosLargos_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addRow("identifier") << "[a-z](\\d|[a-z])*";
        QTest::addRow("letters or underscore") << "(_|[a-z])+";
    }
    void gruposDeUnCaracterEnTextosLargos()
    {
        // A repeated group of one-character alternatives over a megabyte:
        // one match, not an engine limit.
        QFETCH(QString, patron);
        const qint32 largo = 1 << 20;
        ExpresionVB e(patron);
        const ColeccionVB c = e.Execute(QString(largo, u'a') + QStringLiteral(" b"));
        QVERIFY2(!c.hayError(), qPrintable(c.error()));
        QCOMPARE(resumen(c), QStringLiteral("0:%1,%2:1").arg(largo).arg(largo + 1));
    }

    void limiteDelMotorEsUnError()
    {
        // Catastrophic backtracking: the engine gives up; the search says so.
        ExpresionVB e(QStringLiteral("(a|aa)+b"));
        QCOMPARE(e.valida(), QString());
        const ColeccionVB c = e.Execute(QString(64, u'a') + QStringLiteral("!b"));
        QVERIFY(c.hayError());
        QVERIFY(!c.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstExpresionVB)
#include "tst_expresion_vb.moc"
