// Long runs of text under definitions with repeated groups: the engine must
// not give up on them, and when it does give up on a definition, that
// definition is left for the rest of the scan while the others go on.
#include "grammar/gramatica.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "grammar/pilaTokens.h"

#include <QTest>

namespace {

/// "position:length:name" for the matches at and after desde.
QString resumenDesde(const TokensReconocidos& r, qint32 desde)
{
    QStringList partes;
    for (qint32 p : r.posiciones()) {
        if (p >= desde)
            partes << QStringLiteral("%1:%2:%3").arg(p).arg(r.longitud(p)).arg(r.definicion(p)->nomER);
    }
    return partes.join(u' ');
}

} // namespace

class TstPalabrasLargas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void palabraLargaYTokensComunes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint32>("largo");
        QTest::addRow("identifier with a group") << "<letra>(<letra>|<digito>)*" << 20000;
        QTest::addRow("group before a back-reference") << "(<letra>)\\1?(<letra>|<digito>)*" << 20000;
        QTest::addRow("identifier of a megabyte") << "<letra>(<digito>|<letra>)*" << (1 << 20);
    }
    void palabraLargaYTokensComunes()
    {
        QFETCH(QString, id);
        QFETCH(qint32, largo);
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[0-9]", "digito", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER(id, "id", true, false, "identificador", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("=", "igual", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("<digito>+", "nint", true, false, "", 7, 10, -1), QString());

        const QString texto = QString(largo, u'a') + QStringLiteral(" x = 12");
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        QVERIFY2(!r.hayError(), qPrintable(r.error()));
        QCOMPARE(r.longitud(1), largo);
        QCOMPARE(resumenDesde(r, largo + 1),
                 QStringLiteral("%1:1:id %2:1:igual %3:2:nint").arg(largo + 2).arg(largo + 4).arg(largo + 6));
    }

    void trasElLimiteParaEsaDefinicion()
    {
        // A group that a back-reference names keeps capturing, so the engine
        // gives up on the long word. The definition keeps what it found
        // before and is not run again; the other definitions go on.
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]([a-z0-9])*\\1?", "id", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("=", "igual", true, false, "", 0, 0, -1), QString());
        const qint32 largo = 40000;
        const QString texto = QStringLiteral("b = ") + QString(largo, u'a') + QStringLiteral(" x = y");
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        QVERIFY(r.hayError());
        QVERIFY(r.error().contains(QStringLiteral("'id'")));
        QVERIFY(r.error().contains(QStringLiteral("límite")));
        QCOMPARE(resumenDesde(r, 1), QStringLiteral("1:1:id 3:1:igual %1:1:igual").arg(largo + 8));
    }

    void patronesCatastroficos_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<QString>("esperado");
        // The text: 64 letters a, a blank, "ac" (position 66), a blank and
        // "!" (position 69). Once the engine gave up on the run of letters,
        // the definition is not run again, so "ac" is not found.
        QTest::addRow("alternatives of two lengths") << "(a|aa)*c" << true << "69:1:admiracion";
        QTest::addRow("nested repeats") << "((a+)+)+c" << true << "69:1:admiracion";
        // One-character alternatives are one class: nothing to give up on.
        QTest::addRow("alternatives of one character") << "(a|a)*c" << false << "66:2:mala 69:1:admiracion";
    }
    void patronesCatastroficos()
    {
        QFETCH(QString, patron);
        QFETCH(bool, falla);
        QFETCH(QString, esperado);
        pilaTokens lexer;
        QCOMPARE(lexer.SetER(patron, "mala", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("!", "admiracion", true, false, "", 0, 0, -1), QString());
        const TokensReconocidos r = lexer.ReconoceTokens(QString(64, u'a') + QStringLiteral(" ac !"), 1, -1);
        QCOMPARE(r.hayError(), falla);
        if (falla)
            QVERIFY(r.error().contains(QStringLiteral("'mala'")));
        QCOMPARE(resumenDesde(r, 1), esperado);
    }

    void fuenteConPalabraDeUnMegabyte()
    {
        // Grammar source whose rule names a symbol of a megabyte loads.
        const QString simbolo(1 << 20, u'b');
        const QString fuente = QStringLiteral("Token x = \"a\";\r\nS -> ") + simbolo + QStringLiteral(" x;\r\n");
        pilaTokens tokens;
        gramatica g;
        const lenguajeDeGramaticas::Carga c = lenguajeDeGramaticas::cargaFuente(fuente, tokens, g);
        QVERIFY2(c.correcta, qPrintable(c.mensaje));
        QCOMPARE(g.GetRightRegla(1), simbolo + QStringLiteral(" x"));
    }
};

QTEST_GUILESS_MAIN(TstPalabrasLargas)
#include "tst_palabras_largas.moc"
