// The Windows-1252 codec and the CR LF text files.
#include "platform/ArchivoTexto.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstTextoWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is checked both ways, byte to code point and back, so every row must map one to
    // one; 0x81 keeps its own value as a code point, while 0x80, 0x91 and 0x9F map to characters
    // outside Latin-1.
    void caracterDeByte_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codigo");
        QTest::addRow("ascii A") << 0x41 << 0x41;
        QTest::addRow("euro") << 0x80 << 0x20AC;
        QTest::addRow("undefined 81") << 0x81 << 0x81;
        QTest::addRow("left quote") << 0x91 << 0x2018;
        QTest::addRow("Y diaeresis 9F") << 0x9F << 0x178;
        QTest::addRow("middle dot") << 0xB7 << 0xB7;
        QTest::addRow("n tilde") << 0xF1 << 0xF1;
        QTest::addRow("zero") << 0x00 << 0x00;
    }
    void caracterDeByte()
    {
        QFETCH(int, byte);
        QFETCH(int, codigo);
        QCOMPARE(int(Windows1252::aCaracter(quint8(byte)).unicode()), codigo);
        // aByte gets the expected code point, not what aCaracter returned, so a failure here
        // points at the encoder alone.
        QCOMPARE(int(Windows1252::aByte(QChar(char16_t(codigo)))), byte);
    }

    void todosLosBytesVuelven()
    {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(char(b));
        // All 256 bytes, the undefined ones included, must decode to characters the encoder maps
        // back to the same byte.
        QCOMPARE(Windows1252::codifica(Windows1252::decodifica(todos)), todos);
    }

    void fueraDelJuegoDaInterrogacion()
    {
        QVERIFY(!Windows1252::representable(QChar(0x3A9))); // Greek omega
        // Omega has no byte in this code page, so it becomes '?' while the letters around it pass
        // through unchanged.
        QCOMPARE(Windows1252::codifica(QStringLiteral("a\u03A9b")), QByteArray("a?b"));
    }

    void escribeConCrLfYLeeCualquierFinal()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("t.txt"));
        QString error;
        QVERIFY(ArchivoTexto::escribeLineas(ruta, {QStringLiteral("año"), QStringLiteral("€ 5")}, error));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // "ñ" is written as 0xF1 and "€" as 0x80, and every line, the last one included, ends in
        // CR LF.
        QCOMPARE(f.readAll(), QByteArray("a\xF1o\r\n\x80 5\r\n"));
        f.close();

        QStringList lineas;
        QVERIFY(ArchivoTexto::leeLineas(ruta, lineas, error));
        QCOMPARE(lineas, (QStringList{QStringLiteral("año"), QStringLiteral("€ 5")}));
        // LF, a lone CR and CR LF each end a line; "\r\n\r\n" yields a single empty line between c
        // and d, because CR LF counts as one break.
        QCOMPARE(ArchivoTexto::separaLineas(QStringLiteral("a\nb\rc\r\n\r\nd")),
                 (QStringList{"a", "b", "c", "", "d"}));
    }

    void fallosDanMensaje()
    {
        QTemporaryDir dir;
        QString texto, error;
        QVERIFY(!ArchivoTexto::lee(dir.filePath(QStringLiteral("no-existe.txt")), texto, error));
        // A failed read names the missing file; a write into a folder that does not exist only has
        // to give some message.
        QVERIFY(error.contains(QStringLiteral("no-existe.txt")));
        error.clear();
        QVERIFY(!ArchivoTexto::escribe(dir.filePath(QStringLiteral("falta/x.txt")), QStringLiteral("x"), error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstTextoWindows)
#include "tst_texto_windows.moc"
