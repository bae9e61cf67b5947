// Long runs of text under definitions with repeated groups: the engine must
// not give up on them, and when it does give up the scan of that definition
// goes on after the failing place.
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
        QTest::addRow("identifier with a group") << "<letra>(<letra>|<digito>)*";
        QTest::addRow("group before a back-reference") << "(<letra>)\\1?(<letra>|<digito>)*";
    }
    void palabraLargaYTokensComunes()
    {
        QFETCH(QString, id);
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[0-9]", "digito", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER(id, "id", true, false, "identificador", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("=", "igual", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("<digito>+", "nint", true, false, "", 7, 10, -1), QString());

        const qint32 largo = 20000;
        const QString texto = QString(largo, u'a') + QStringLiteral(" x = 12");
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        QVERIFY2(!r.hayError(), qPrintable(r.error()));
        QCOMPARE(r.longitud(1), largo);
        QCOMPARE(resumenDesde(r, largo + 1), QStringLiteral("20002:1:id 20004:1:igual 20006:2:nint"));
    }

    void trasElLimiteSigueLaBusqueda()
    {
        // A group that a back-reference names keeps capturing, so the engine
        // gives up on the long word; the matches after it are still found.
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("[a-z]([a-z0-9])*\\1?", "id", true, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("=", "igual", true, false, "", 0, 0, -1), QString());
        const qint32 largo = 40000;
        const QString texto = QString(largo, u'a') + QStringLiteral(" x = y");
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        QVERIFY(r.hayError());
        QVERIFY(r.error().contains(QStringLiteral("límite")));
        QCOMPARE(resumenDesde(r, largo + 1), QStringLiteral("40002:1:id 40004:1:igual 40006:1:id"));
        // The word itself is still covered by a match that ends with it.
        const QList<qint32> dentro = r.posiciones();
        QVERIFY(dentro.first() > 1);
        QCOMPARE(dentro.first() + r.longitud(dentro.first()), largo + 1);
    }
};

QTEST_GUILESS_MAIN(TstPalabrasLargas)
#include "tst_palabras_largas.moc"
