// The link's wire codec, in-process.
#include "platform/CodecEnlace.h"

#include <QTest>
#include <QtEndian>

namespace {

using Tipo = MensajeEnlace::Tipo;

// Encodes n as four big-endian bytes, the form used both for a message's length prefix and for
// each field's length; 5 becomes 00 00 00 05.
QByteArray longitud(quint32 n)
{
    char b[4];
    qToBigEndian(n, b);
    return QByteArray(b, 4);
}

// A field is its byte count followed by its bytes, so campo("Form1") is 9 bytes: 00 00 00 05 then
// "Form1".
QByteArray campo(const QByteArray& bytes)
{
    return longitud(quint32(bytes.size())) + bytes;
}

/// A message with the given body, length prefix included.
QByteArray conCuerpo(const QByteArray& cuerpo)
{
    // The prefix counts only the body and not its own four bytes, so an empty body gives exactly
    // four zero bytes, the "empty body" row below.
    return longitud(quint32(cuerpo.size())) + cuerpo;
}

// Sent after every bad input in malformadoSeDescarta; getting it back intact shows that the reader
// found the next message boundary again.
const MensajeEnlace valido {Tipo::Poke, QStringLiteral("Form1"), QStringLiteral("inOut"), QStringLiteral("3F")};

} // namespace

class TstCodecEnlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idaYVuelta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addRow("write frame") << int(Tipo::Dato) << QStringLiteral("Lampex·$·3Fh");
        QTest::addRow("read frame") << int(Tipo::Dato) << QStringLiteral("Keyvex 1$·$");
        QTest::addRow("empty text") << int(Tipo::Dato) << QString();
        QTest::addRow("link request") << int(Tipo::Enlaza) << QString();
        QTest::addRow("poke") << int(Tipo::Poke) << QStringLiteral("FF");
        QTest::addRow("refusal") << int(Tipo::Rechazo) << QStringLiteral("No existe el elemento");
        // CR, LF and a zero character must come back unchanged, which works only because fields
        // are delimited by their length prefix and not by any byte value.
        QTest::addRow("line ends and zero") << int(Tipo::Dato) << QStringLiteral("a\r\nb") + QChar(0);
        // 1 kind byte, three 4-byte field lengths (12), and "Form1" and "inOut" (5 bytes each)
        // take 23 bytes, and each 'x' is one UTF-8 byte, so the body comes to exactly
        // tamanoMaximo.
        QTest::addRow("largest text") << int(Tipo::Dato)
                                      << QString(int(CodecEnlace::tamanoMaximo) - 1 - 12 - 5 - 5, u'x');
    }
    void idaYVuelta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        const MensajeEnlace m {Tipo(tipo), QStringLiteral("Form1"), QStringLiteral("inOut"), texto};
        const std::optional<QByteArray> bytes = CodecEnlace::codifica(m);
        QVERIFY(bytes);
        CodecEnlace codec;
        codec.alimenta(*bytes);
        const std::optional<MensajeEnlace> leido = codec.siguiente();
        QVERIFY(leido);
        QCOMPARE(*leido, m);
        // After the one message nothing is left: no second message, nothing counted as discarded
        // and no bytes still buffered.
        QVERIFY(!codec.siguiente());
        QCOMPARE(codec.descartados(), 0);
        QCOMPARE(codec.pendientes(), 0);
    }

    void textoDemasiadoLargoNoSeCodifica()
    {
        // tamanoMaximo characters of text alone already push the body 23 bytes over the cap, so
        // codifica gives an empty optional.
        const MensajeEnlace m {Tipo::Dato, QStringLiteral("Form1"), QStringLiteral("inOut"),
                               QString(int(CodecEnlace::tamanoMaximo), u'x')};
        QVERIFY(!CodecEnlace::codifica(m));
    }

    void llegaByteAByte()
    {
        QByteArray todo;
        QList<MensajeEnlace> enviados;
        for (int i = 0; i < 5; ++i) {
            enviados.append({Tipo::Dato, QStringLiteral("Form1"), QStringLiteral("inOut"),
                             i % 2 ? QString() : QStringLiteral("X%1·$·%2h").arg(i).arg(i)});
            todo += *CodecEnlace::codifica(enviados.last());
        }
        CodecEnlace codec;
        QList<MensajeEnlace> recibidos;
        // Feeding one byte per call splits every prefix and field at every possible point; the
        // inner loop drains each message as soon as it is complete.
        for (char c : std::as_const(todo)) {
            codec.alimenta(QByteArray(1, c));
            while (auto m = codec.siguiente())
                recibidos.append(*m);
        }
        QCOMPARE(recibidos, enviados);
    }

    // Each malformed message is dropped and the next good one still comes.
    void malformadoSeDescarta_data()
    {
        QTest::addColumn<QByteArray>("basura");
        // The three fields of a well-formed message, placed after a kind byte so that each row
        // below has exactly one fault.
        const QByteArray tres = campo("Form1") + campo("inOut") + campo("x");
        QTest::addRow("empty body") << conCuerpo(QByteArray());
        QTest::addRow("unknown kind 0") << conCuerpo('\0' + tres);
        QTest::addRow("unknown kind 9") << conCuerpo('\x09' + tres);
        QTest::addRow("two fields only") << conCuerpo('\x02' + campo("Form1") + campo("inOut"));
        // The third field claims 50 bytes but the body ends after "ab"; the field must be bounded
        // by the body and not read on into the valid message that follows.
        QTest::addRow("field longer than body") << conCuerpo('\x02' + campo("Form1") + campo("inOut") + longitud(50) + "ab");
        QTest::addRow("bytes after the fields") << conCuerpo('\x02' + tres + "zz");
        QTest::addRow("bad utf-8") << conCuerpo('\x02' + campo("Form1") + campo("inOut") + campo("\xC3\x28"));
        // A first field length of 0xFFFFFFFF, far past the end of the body, must be refused as too
        // long.
        QTest::addRow("huge field count") << conCuerpo('\x02' + longitud(0xFFFFFFFFu));
        // The declared length is one over the cap, and the whole body is delivered in the same
        // feed.
        QTest::addRow("oversized, body at once")
            << longitud(CodecEnlace::tamanoMaximo + 1) + QByteArray(int(CodecEnlace::tamanoMaximo) + 1, '\x02');
    }
    void malformadoSeDescarta()
    {
        QFETCH(QByteArray, basura);
        CodecEnlace codec;
        // The bad bytes and a valid message arrive in one feed; exactly one discard is expected,
        // so the bad message's declared length is what gets skipped.
        codec.alimenta(basura + *CodecEnlace::codifica(valido));
        const std::optional<MensajeEnlace> m = codec.siguiente();
        QVERIFY(m);
        QCOMPARE(*m, valido);
        QCOMPARE(codec.descartados(), 1);
        QVERIFY(!codec.siguiente());
    }

    // An oversized message is skipped as it arrives, without being kept.
    void demasiadoLargoSeSaltaSinGuardarlo()
    {
        CodecEnlace codec;
        // 1000 bytes over the cap, fed in 4096-byte chunks; pendientes stays 0 throughout, so the
        // skipped bytes are only counted down and never buffered.
        const quint32 largo = CodecEnlace::tamanoMaximo + 1000;
        codec.alimenta(longitud(largo));
        QVERIFY(!codec.siguiente());
        quint32 faltan = largo;
        const QByteArray trozo(4096, '\x02');
        // The loop stops once no more than one chunk remains, so the last piece is exactly the
        // remainder and shares a feed with the next valid message.
        while (faltan > quint32(trozo.size())) {
            codec.alimenta(trozo);
            QVERIFY(!codec.siguiente());
            QCOMPARE(codec.pendientes(), 0);
            faltan -= quint32(trozo.size());
        }
        codec.alimenta(QByteArray(int(faltan), '\x02') + *CodecEnlace::codifica(valido));
        QCOMPARE(codec.siguiente(), std::optional<MensajeEnlace>(valido));
        QCOMPARE(codec.descartados(), 1);
    }

    void mensajeIncompletoEspera()
    {
        const QByteArray bytes = *CodecEnlace::codifica(valido);
        CodecEnlace codec;
        // All bytes but the last: an incomplete message waits and is not counted as a discard.
        codec.alimenta(bytes.left(bytes.size() - 1));
        QVERIFY(!codec.siguiente());
        QCOMPARE(codec.descartados(), 0);
        codec.alimenta(bytes.right(1));
        QCOMPARE(codec.siguiente(), std::optional<MensajeEnlace>(valido));
    }
};

QTEST_GUILESS_MAIN(TstCodecEnlace)
#include "tst_codec_enlace.moc"
