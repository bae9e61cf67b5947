// The longest-match scan and the token texts of syntax-error messages.
#include "grammar/TipoExpReg.h"
#include "grammar/parLT.h"
#include "grammar/pilaTokens.h"

#include <QTest>

namespace {

/// The result as "position:length:token" entries, in position order.
QString resumen(const TokensReconocidos& r)
{
    QStringList partes;
    // Positions count from 1 in the whole text, and each position holds only one definition's
    // match.
    for (qint32 p : r.posiciones())
        partes << QStringLiteral("%1:%2:%3").arg(p).arg(r.longitud(p)).arg(r.definicion(p)->nomER);
    return partes.join(u' ');
}

/// Reserved word Token before the identifier, as the grammar language has it.
void cargaPalabraEId(pilaTokens& lexer)
{
    // A false third argument makes an auxiliary definition, usable only as <digito> inside other
    // patterns; a lookup by token name finds nothing for it.
    QCOMPARE(lexer.SetER("[0-9]", "digito", false, false, "", 0, 0, -1), QString());
    QCOMPARE(lexer.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1), QString());
    // Token is loaded before id. When both match the same length at the same place, the earlier
    // one stays.
    QCOMPARE(lexer.SetPalabraReservada("Token", "token", false, ""), QString());
    // The text "identificador" is the pseudo-token that stands for id in messages.
    QCOMPARE(lexer.SetER("<letra>(<digito>|<letra>)*", "id", true, false, "identificador", 0, 0, -1), QString());
}

} // namespace

class TstReconoceTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each definition finds its own non-overlapping matches from left to right; where matches
    // start at the same position, the longest one is kept. In "xToken", id takes 1..6 while the
    // case-insensitive Token still matches at 2.
    void masLargaGana_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("reserved word wins a tie") << "Token" << "1:5:token";
        QTest::addRow("ignoring case") << "TOKEN" << "1:5:token";
        QTest::addRow("longer identifier wins") << "Tokens" << "1:6:id";
        QTest::addRow("one match per definition and place") << "ab Token" << "1:2:id 4:5:token";
        QTest::addRow("a match may start inside a longer one") << "xToken" << "1:6:id 2:5:token";
        QTest::addRow("n tilde is a letter") << "año" << "1:3:id";
    }
    void masLargaGana()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        pilaTokens lexer;
        cargaPalabraEId(lexer);
        // The end position is excluded, so size()+1 covers the whole text.
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, qint32(texto.size()) + 1);
        QVERIFY(!r.hayError());
        QCOMPARE(resumen(r), esperado);
    }

    // The stretch is from the start up to but not including the end. In "ab cd" with end 5, "cd"
    // is cut to "c", and "d" at 5 is never found.
    void limitesDelTramo_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("esperado");
        // Text "ab cd": positions 1..5.
        QTest::addRow("whole text") << 1 << 6 << "1:2:id 4:2:id 5:1:d";
        QTest::addRow("minus one for both") << -1 << -1 << "1:2:id 4:2:id 5:1:d";
        QTest::addRow("end beyond the text is cut") << 1 << 100 << "1:2:id 4:2:id 5:1:d";
        QTest::addRow("end excluded") << 1 << 5 << "1:2:id 4:1:id";
        QTest::addRow("positions count in the whole text") << 4 << 6 << "4:2:id 5:1:d";
        QTest::addRow("empty stretch") << 3 << 3 << "";
    }
    void limitesDelTramo()
    {
        QFETCH(int, inicio);
        QFETCH(int, fin);
        QFETCH(QString, esperado);
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("d", "d", true, false, "", 0, 0, -1), QString());
        const TokensReconocidos r = lexer.ReconoceTokens("ab cd", inicio, fin);
        QVERIFY(!r.hayError());
        QCOMPARE(resumen(r), esperado);
    }

    void valorYPrimerIndiceDelTramo()
    {
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "", 0, 0, -1), QString());
        // The scan starts at 3, so "abc" is found at position 4. For that item FirstIndex reads 1,
        // Length 3 and Value the matched text.
        const TokensReconocidos r = lexer.ReconoceTokens("12 abc", 3, -1);
        const CoincidenciaVB m = r.Item(4);
        QCOMPARE(m.FirstIndex, 1);
        QCOMPARE(m.Length, 3);
        QCOMPARE(m.Value, QStringLiteral("abc"));
        // A position with no match reads as absent: Length 0 and a null definition.
        QVERIFY(!r.Exists(3));
        QCOMPARE(r.Item(3).Length, 0);
        QVERIFY(r.definicion(3) == nullptr);
    }

    // Only -1 stands for "whole text"; zero, other negatives or an end before the start give an
    // error with no matches.
    void posicionesIncorrectas_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fin");
        QTest::addRow("start zero") << 0 << 3;
        QTest::addRow("start negative") << -2 << 3;
        QTest::addRow("end before start") << 3 << 2;
        QTest::addRow("end zero") << 1 << 0;
    }
    void posicionesIncorrectas()
    {
        QFETCH(int, inicio);
        QFETCH(int, fin);
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "", 0, 0, -1), QString());
        const TokensReconocidos r = lexer.ReconoceTokens("abc", inicio, fin);
        QVERIFY(r.hayError());
        QCOMPARE(r.Count(), 0);
    }

    void coincidenciasVacias()
    {
        // "b*" matches the empty text at every place without a "b"; "a+"
        // replaces the empty match at 1, never the other way round.
        for (bool vaciaPrimero : {true, false}) {
            pilaTokens lexer;
            if (vaciaPrimero)
                QCOMPARE(lexer.SetER("b*", "bs", true, false, "", 0, 0, -1), QString());
            QCOMPARE(lexer.SetER("a+", "as", true, false, "", 0, 0, -1), QString());
            if (!vaciaPrimero)
                QCOMPARE(lexer.SetER("b*", "bs", true, false, "", 0, 0, -1), QString());
            // "b*" finds empty matches at 1, 2 and 4 and "b" at 3. At 1 the two-letter "aa" beats
            // the empty match whatever the load order.
            const TokensReconocidos r = lexer.ReconoceTokens("aab", 1, 4);
            QCOMPARE(resumen(r), QStringLiteral("1:2:as 2:0:bs 3:1:bs 4:0:bs"));
        }
    }

    void sensibilidadPorDefinicion()
    {
        pilaTokens lexer;
        // The fourth argument makes a definition case-sensitive. Of "MOV mov JMP Jmp" (positions
        // 1, 5, 9, 13), mov matches at 1 and 5, while Jmp matches only at 13.
        QCOMPARE(lexer.SetER("mov", "mov", true, false, "", 1, 0, -1), QString());
        QCOMPARE(lexer.SetER("Jmp", "jmp", true, true, "", 1, 0, -1), QString());
        const TokensReconocidos r = lexer.ReconoceTokens("MOV mov JMP Jmp", 1, -1);
        QCOMPARE(resumen(r), QStringLiteral("1:3:mov 5:3:mov 13:3:jmp"));
    }

    void listaVaciaDaResultadoVacio()
    {
        pilaTokens lexer;
        // With no definitions the scan gives an empty result and no error.
        const TokensReconocidos r = lexer.ReconoceTokens("abc", 1, 4);
        QVERIFY(!r.hayError());
        QCOMPARE(r.Count(), 0);
    }

    void resultadoRetenidoNoCambia()
    {
        // A result a caller holds survives the next scan and the removal of
        // every definition.
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "nombre", 0, 0, -1), QString());
        // A later scan replaces ultimoResultado, and Inicializa removes the definitions. The held
        // result still reads length 3 and its definition's pseudo-token.
        const TokensReconocidos primero = lexer.ReconoceTokens("abc", 1, 4);
        lexer.ReconoceTokens("x", 1, 2);
        QCOMPARE(lexer.ultimoResultado().longitud(1), 1);
        lexer.Inicializa();
        QCOMPARE(primero.longitud(1), 3);
        QCOMPARE(primero.definicion(1)->GetPseudoToken(), QStringLiteral("nombre"));
    }

    void quitarUnaCoincidencia()
    {
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("x?", "x", true, false, "", 0, 0, -1), QString());
        // "x?" matches "x" at 1 and then the empty text at 2, the end position.
        TokensReconocidos r = lexer.ReconoceTokens("x", 1, 2);
        QCOMPARE(resumen(r), QStringLiteral("1:1:x 2:0:x"));
        // Removing from the held copy leaves the lexer's last result with both entries.
        r.Remove(2);
        QCOMPARE(resumen(r), QStringLiteral("1:1:x"));
        QCOMPARE(r.Count(), 1);
        QCOMPARE(resumen(lexer.ultimoResultado()), QStringLiteral("1:1:x 2:0:x"));
    }

    void textosLargosPosiciones32Bits()
    {
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("fin", "fin", true, false, "", 1, 0, -1), QString());
        // "fin" starts at 40001. The second scan, 39000 up to but not including 40004, still
        // covers 40001..40003.
        const QString texto = QString(40000, u' ') + QStringLiteral("fin");
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        QCOMPARE(resumen(r), QStringLiteral("40001:3:fin"));
        QCOMPARE(resumen(lexer.ReconoceTokens(texto, 39000, 40004)), QStringLiteral("40001:3:fin"));
    }

    void muchasCoincidenciasDistintas()
    {
        // More different matches (length and definition) than 16-bit codes
        // can number: every one still reads back as it was offered.
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("a", "a", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("b", "b", true, false, "", 0, 0, -1), QString());
        const qint32 n = 70000;
        TokensReconocidos r;
        // ofrece takes a 0-based offset, a length and a definition index. Offset k is read back at
        // position k+1, and index 0 is "a", 1 is "b".
        r.empieza(QString(n, u'x'), 1, lexer.tokens());
        for (qint32 k = 0; k < n; ++k)
            r.ofrece(k, 1 + k, k % 2);
        // A longer match replaces, an equal or shorter one does not.
        r.ofrece(0, 5, 1);
        // Offset 1 already holds length 2 from "b", so the equal offer from "a" is ignored. Offset
        // n-1 likewise keeps length n with "b". Offset n-2 held n-1 with "a", so n+7 replaces it.
        r.ofrece(1, 2, 0);
        r.ofrece(n - 1, n, 0);
        r.ofrece(n - 2, n + 7, 0);
        QCOMPARE(r.Count(), n);
        QCOMPARE(r.posiciones().size(), n);
        bool iguales = true;
        for (qint32 k = 2; k < n - 2 && iguales; ++k)
            iguales = r.longitud(k + 1) == 1 + k && r.definicion(k + 1)->nomER == (k % 2 ? "b" : "a");
        QVERIFY(iguales);
        QCOMPARE(r.longitud(1), 5);
        QCOMPARE(r.definicion(1)->nomER, QString("b"));
        QCOMPARE(r.longitud(2), 2);
        QCOMPARE(r.definicion(2)->nomER, QString("b"));
        QCOMPARE(r.longitud(n), n);
        QCOMPARE(r.definicion(n)->nomER, QString("b"));
        QCOMPARE(r.longitud(n - 1), n + 7);
        QCOMPARE(r.definicion(n - 1)->nomER, QString("a"));
        // Item(3) gives the text from position 3 over its length, here three x.
        QCOMPARE(r.Item(3).Value, QString(3, u'x'));
        r.Remove(3);
        QVERIFY(!r.Exists(3));
        QCOMPARE(r.Count(), n - 1);
    }

    void fallaElMotorYSigueConLasDemas()
    {
        pilaTokens lexer;
        // On 64 letters a, "(a|aa)+b" makes the engine give up. The error names 'lenta', yet "!"
        // is still found at 65.
        QCOMPARE(lexer.SetER("(a|aa)+b", "lenta", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("!", "admiracion", true, false, "", 0, 0, -1), QString());
        const TokensReconocidos r = lexer.ReconoceTokens(QString(64, u'a') + QStringLiteral("!b"), 1, -1);
        QVERIFY(r.hayError());
        QVERIFY(r.error().contains(QStringLiteral("'lenta'")));
        QCOMPARE(r.longitud(65), 1);
    }

    // $ and EOF name the end of file. A pseudo-token is shown bare; without one, the readable form
    // of the definition is shown in quotes. Every definition of a name is listed, joined by ", ",
    // and auxiliary or unknown names give the empty text.
    void lexemasPorToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("end") << "$" << "final del fichero";
        QTest::addRow("EOF") << "EOF" << "final del fichero";
        QTest::addRow("pseudo token") << "id" << "identificador";
        QTest::addRow("readable form in quotes") << "flecha" << "'->'";
        QTest::addRow("every definition of the name") << "base" << "TBBinaria, 'BTOctal'";
        QTest::addRow("unknown") << "Lumora_ERROR" << "";
        QTest::addRow("auxiliary names are not tokens") << "letra" << "";
    }
    void lexemasPorToken()
    {
        QFETCH(QString, token);
        QFETCH(QString, esperado);
        pilaTokens lexer;
        cargaPalabraEId(lexer);
        QCOMPARE(lexer.SetOperador("\\-\\>", "flecha", false, ""), QString());
        QCOMPARE(lexer.SetER("BTBinaria", "base", true, false, "TBBinaria", 9, 0, -1), QString());
        QCOMPARE(lexer.SetER("BTOctal", "base", true, false, "", 9, 0, -1), QString());
        QCOMPARE(lexer.toStringLexemasPorToken(token), esperado);
    }

    // With a lexeme read, a name without a pseudo-token shows that lexeme in quotes. For base, the
    // first definition's TBBinaria is shown even though the lexeme matches the second.
    void pseudoTokenLeido_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("lexema");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("end") << "$" << "" << "final del fichero";
        QTest::addRow("EOF") << "EOF" << "EOF" << "final del fichero";
        QTest::addRow("pseudo token") << "id" << "x1" << "identificador";
        QTest::addRow("lexeme in quotes") << "igual" << "=" << "'='";
        QTest::addRow("first definition decides") << "base" << "BTOctal" << "TBBinaria";
        QTest::addRow("unknown") << "Lumora_ERROR" << "?" << "";
    }
    void pseudoTokenLeido()
    {
        QFETCH(QString, token);
        QFETCH(QString, lexema);
        QFETCH(QString, esperado);
        pilaTokens lexer;
        cargaPalabraEId(lexer);
        QCOMPARE(lexer.SetER("=", "igual", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("BTBinaria", "base", true, false, "TBBinaria", 9, 0, -1), QString());
        QCOMPARE(lexer.SetER("BTOctal", "base", true, false, "", 9, 0, -1), QString());
        parLT par;
        par.setToken(token);
        par.SetLexema(lexema);
        QCOMPARE(lexer.toStringPseudoTokenPorToken(par), esperado);
    }
};

// Runs with a non-GUI application object.
QTEST_GUILESS_MAIN(TstReconoceTokens)
#include "tst_reconoce_tokens.moc"
