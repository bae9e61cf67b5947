// The link item: every assignment announced in order, and the rule that
// decides which texts are replies for register A.
#include "core/ElementoEnlace.h"

#include <QSignalSpy>
#include <QTest>

class TstElementoEnlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaAsignacionSeAnuncia()
    {
        ElementoEnlace item;
        // The spy records every emission of cambiado with its arguments, so the list built below
        // shows both the order and the count of announcements.
        QSignalSpy espia(&item, &ElementoEnlace::cambiado);
        // Repeats and the clearing are announced too.
        for (const char* t : {"X1\u00B7$\u00B73Fh", "", "", "1F", "1F"})
            item.fija(QString::fromUtf8(t));
        QStringList vistos;
        // Each spy entry is the argument list of one emission; element 0 is the text that was
        // passed to fija.
        for (const auto& s : espia)
            vistos << s[0].toString();
        QCOMPARE(vistos, QStringList({QStringLiteral("X1\u00B7$\u00B73Fh"), "", "", "1F", "1F"}));
        // After the five assignments the item holds the last text it was given.
        QCOMPARE(item.texto(), QStringLiteral("1F"));
    }

    void marcas()
    {
        QCOMPARE(ElementoEnlace::marcaLectura(), QStringLiteral("$\u00B7$"));
        QCOMPARE(ElementoEnlace::marcaEscritura(), QStringLiteral("\u00B7$\u00B7"));
    }

    // Each row pairs an input text with the expected register-A text; a row whose second column is
    // empty expects no value at all.
    void respuestaLectura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("registroA"); // empty: not a reply

        QTest::addRow("lower case") << "1f" << "1Fh";
        QTest::addRow("one digit") << "5" << "05h";
        // Trace: "123" keeps its last two digits, "23", and gains the h suffix, giving "23h".
        QTest::addRow("three digits keep the last two") << "123" << "23h";
        QTest::addRow("four digits") << "ABCD" << "CDh";
        QTest::addRow("blanks around") << "  7 " << "07h";
        QTest::addRow("empty") << "" << "";
        QTest::addRow("only blanks") << "   " << "";
        // Four digits still count as a reply but five do not, so the length limit lies between
        // them.
        QTest::addRow("five digits") << "12345" << "";
        QTest::addRow("read request") << "K2$\u00B7$" << "";
        QTest::addRow("write frame") << "X1\u00B7$\u00B73Fh" << "";
        // A text already in readout form, with its trailing h, is not taken as a reply.
        QTest::addRow("readout form with h") << "3Fh" << "";
        QTest::addRow("not hex") << "zz" << "";
        QTest::addRow("blank inside") << "1 F" << "";
        QTest::addRow("sign") << "-1" << "";
        QTest::addRow("tab") << "\t1F" << "";
    }
    void respuestaLectura()
    {
        QFETCH(QString, texto);
        QFETCH(QString, registroA);
        const std::optional<QString> r = ElementoEnlace::respuestaLectura(texto);
        // has_value must match whether the row expects a text, so an empty expected column means
        // std::nullopt.
        QCOMPARE(r.has_value(), !registroA.isEmpty());
        if (r)
            QCOMPARE(*r, registroA);
    }
};

QTEST_GUILESS_MAIN(TstElementoEnlace)
#include "tst_elemento_enlace.moc"
