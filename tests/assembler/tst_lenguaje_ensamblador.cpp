// The assembly language's token definitions: what a control receives when
// the language is loaded into it.
#include "assembler/ensamblador_Vescora.h"

#include <QTest>

namespace {

/// A control that records the language members called on it.
struct ControlGrabado {
    // One record per SetER call, holding its seven arguments in call order, so that entry k-1 is
    // the k-th token definition the language made.
    struct Llamada {
        QString expresion, nomER;
        bool esToken;
        qint32 tipoToken;
        QString pseudoToken;
        qint32 baseToken, colorTexto;
    };
    // Appends rather than keys by name: two definitions both named "numero" (55 and 57) must both
    // be kept, and their positions are what the tests check.
    void SetER(const QString& expresion, const QString& nomER, bool esToken, qint32 tipoToken,
               const QString& pseudoToken, qint32 baseToken, qint32 colorTexto)
    {
        llamadas.append({expresion, nomER, esToken, tipoToken, pseudoToken, baseToken, colorTexto});
    }
    // Rules are only collected; cargaTodo requires that loading the language adds none.
    void SetRegla(const QString& regla) { reglas << regla; }
    QList<Llamada> llamadas;
    QStringList reglas;
};

} // namespace

class TstLenguajeEnsamblador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The full load must yield exactly 58 definitions. Each one must be a token with base 0, and
    // there must be no rules, so any added, dropped or rule-based definition changes a count or
    // fails a check.
    void cargaTodo()
    {
        ControlGrabado c;
        ensamblador_Vescora::CargaLenguaje(c);
        // The whole language is made of token definitions, 58 of them.
        QCOMPARE(c.llamadas.size(), 58);
        QVERIFY(c.reglas.isEmpty());
        for (const auto& l : c.llamadas) {
            QVERIFY(l.esToken);
            QCOMPARE(l.baseToken, 0);
        }
        QCOMPARE(ensamblador_Vescora::nombre, QStringLiteral("ensamblador_Vescora"));
    }

    // Each row samples the definition at 1-based position numero. Order matters: the suffixed
    // number (55) comes before id (56), which comes before the plain hex number (57). The label
    // (58) repeats the id pattern with a trailing colon. Color is -1 only for the line end, A, SP
    // and id rows here.
    void definicion_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("nomER");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<int>("color");
        QTest::addRow("1 comment") << 1 << ";.*" << "comentarioLinea" << 4 << "" << 0;
        QTest::addRow("2 line end") << 2 << "(\\n|$)" << "nuevaLinea" << 0 << "salto de línea o final de fichero"
                                    << -1;
        QTest::addRow("3 char") << 3 << "'[^']'" << "caracter" << 6 << "caracter" << 0;
        QTest::addRow("4 string") << 4 << "'[^']+'" << "cadena" << 5 << "cadena de caracteres" << 0;
        QTest::addRow("5 A") << 5 << "A" << "a" << 9 << "" << -1;
        QTest::addRow("10 SP") << 10 << "SP" << "sp" << 9 << "" << -1;
        QTest::addRow("11 [") << 11 << "\\[" << "lpar" << 2 << "" << 0;
        QTest::addRow("12 ]") << 12 << "\\]" << "rpar" << 2 << "" << 0;
        QTest::addRow("13 ,") << 13 << "," << "coma" << 2 << "" << 0;
        QTest::addRow("14 LDA") << 14 << "LDA" << "lda" << 1 << "" << 0;
        QTest::addRow("33 CPI") << 33 << "CPI" << "cpi" << 1 << "" << 0;
        QTest::addRow("54 DEFINE") << 54 << "DEFINE" << "define" << 1 << "" << 0;
        QTest::addRow("55 suffixed number") << 55 << "([01]+b|[0-7]+o|[0-9]+d|[0-9A-Fa-f]+h)" << "numero" << 7
                                            << "expresión numérica" << 0;
        QTest::addRow("56 id") << 56 << "[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*" << "id" << 0 << "identificador" << -1;
        QTest::addRow("57 plain number") << 57 << "([0-9A-Fa-f]+)" << "numero" << 7 << "expresión numérica" << 0;
        QTest::addRow("58 label") << 58 << "[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*:" << "etiqueta" << 8 << "etiqueta" << 0;
    }
    // Only the tokens are loaded. The row's numero is turned into an index with numero - 1, so row
    // 14 reads llamadas[13], the LDA definition. at() fails the test if fewer calls were recorded.
    void definicion()
    {
        QFETCH(int, numero);
        ControlGrabado c;
        ensamblador_Vescora::CargaTokensLenguaje(c);
        const auto& l = c.llamadas.at(numero - 1);
        QTEST(l.expresion, "expresion");
        QTEST(l.nomER, "nomER");
        QTEST(int(l.tipoToken), "tipo");
        QTEST(l.pseudoToken, "pseudo");
        QTEST(int(l.colorTexto), "color");
    }

    // Calls 14 through 54 (indices 13 to 53, 41 entries) are the reserved words. They are compared
    // as one space-joined string, so a swap, insertion or removal anywhere in the run fails.
    void palabrasReservadasEnOrden()
    {
        ControlGrabado c;
        ensamblador_Vescora::CargaTokensLenguaje(c);
        QStringList claves;
        for (int i = 13; i < 54; ++i)
            claves << c.llamadas.at(i).expresion;
        QCOMPARE(claves.join(u' '),
                 QStringLiteral("LDA STA LDAX STAX LFA SFA MOV MVI PUSH POP PUSHF POPF ADD ADI INR DER SUB SUI CMP "
                                "CPI ANA ANI ORA ORI XRA XRI CMA JMP JZ JO JC CALL RET INT IRET CLI STI NOP IN OUT "
                                "DEFINE"));
    }
};

// A GUI-less main is enough, since the recording control has no widgets.
QTEST_GUILESS_MAIN(TstLenguajeEnsamblador)
#include "tst_lenguaje_ensamblador.moc"
