// Reading the link frames on the peripheral side, and the two port models.
#include "peripherals/keyvex/ModeloKeyvex.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "peripherals/cliente/TramasPeriferico.h"

#include <QTest>

using Tipo = TramasPeriferico::Orden::Tipo;

// Table-driven checks of the peripheral side of the link. TramasPeriferico::lee turns an item text
// plus the program's own caption into an order: a read, a write with a value, or nothing.
// respuestaLectura formats a port value as reply text. ModeloLampex and ModeloKeyvex hold one port
// each, and their lamp and button state is checked after writes, presses and reset.
class TstTramasPeriferico : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a frame text, the caption of the program reading it, the expected order type,
    // and a value that matters only for writes. The rows fix these rules: the name matches without
    // regard to case and with the frame side trimmed, but the caption is not trimmed. The "$·$"
    // read marker wins over any later "·$·".
    void lee_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("valor");
        const QString l = QStringLiteral("Lampex");
        const QString l1 = QStringLiteral("Lampex 1");
        QTest::addRow("read, case ignored") << QStringLiteral("lampex$·$") << l << int(Tipo::Lectura) << 0;
        QTest::addRow("read, frame side trimmed") << QStringLiteral("  Lampex  $·$") << l << int(Tipo::Lectura) << 0;
        QTest::addRow("read for another copy") << QStringLiteral("  Lampex  $·$") << l1 << int(Tipo::Ninguna) << 0;
        QTest::addRow("read for a numbered copy") << QStringLiteral("LAMPEX 1$·$") << l1 << int(Tipo::Lectura) << 0;
        QTest::addRow("text after read marker ignored") << QStringLiteral("Lampex$·$basura") << l << int(Tipo::Lectura) << 0;
        QTest::addRow("both markers is a read") << QStringLiteral("Lampex$·$·$·3Fh") << l << int(Tipo::Lectura) << 0;
        // A write value is hexadecimal, of either case, with an optional trailing "h" after a
        // space or none.
        QTest::addRow("write 3Fh") << QStringLiteral("Lampex·$·3Fh") << l << int(Tipo::Escritura) << 63;
        QTest::addRow("write 3f") << QStringLiteral("Lampex·$·3f") << l << int(Tipo::Escritura) << 63;
        QTest::addRow("write FF h") << QStringLiteral("Lampex·$·FF h") << l << int(Tipo::Escritura) << 255;
        QTest::addRow("write 00h") << QStringLiteral("Lampex·$·00h") << l << int(Tipo::Escritura) << 0;
        // 8000 hex is 32768, which wraps to -32768 in a signed 16-bit value; FFFF likewise gives
        // -1.
        QTest::addRow("write 8000 negative") << QStringLiteral("Lampex·$·8000") << l << int(Tipo::Escritura) << -32768;
        QTest::addRow("write FFFF is -1") << QStringLiteral("Lampex·$·FFFF") << l << int(Tipo::Escritura) << -1;
        QTest::addRow("write not hex ignored") << QStringLiteral("Lampex·$·zz") << l << int(Tipo::Ninguna) << 0;
        QTest::addRow("write empty ignored") << QStringLiteral("Lampex·$·") << l << int(Tipo::Ninguna) << 0;
        QTest::addRow("write only h ignored") << QStringLiteral("Lampex·$·h") << l << int(Tipo::Ninguna) << 0;
        // Five hex digits do not fit in 16 bits, so the frame is rejected rather than cut down.
        QTest::addRow("write too large ignored") << QStringLiteral("Lampex·$·12345") << l << int(Tipo::Ninguna) << 0;
        QTest::addRow("write for another name") << QStringLiteral("Keyvex·$·01h") << l << int(Tipo::Ninguna) << 0;
        QTest::addRow("caption not trimmed") << QStringLiteral("Lampex$·$") << QStringLiteral("Lampex ") << int(Tipo::Ninguna) << 0;
        // A bare reply such as "3F" has no marker, so it is not an order for this program; an
        // empty, cleared item is not an order either.
        QTest::addRow("reply") << QStringLiteral("3F") << l << int(Tipo::Ninguna) << 0;
        QTest::addRow("cleared item") << QString() << l << int(Tipo::Ninguna) << 0;
    }
    void lee()
    {
        QFETCH(QString, texto);
        QFETCH(QString, caption);
        QFETCH(int, tipo);
        QFETCH(int, valor);
        const TramasPeriferico::Orden orden = TramasPeriferico::lee(texto, caption);
        QCOMPARE(int(orden.tipo), tipo);
        // The value column is checked only for writes; rows of other types carry 0 and it is never
        // compared.
        if (orden.tipo == Tipo::Escritura)
            QCOMPARE(int(orden.valor), valor);
    }

    void respuestaLectura_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("texto");
        // Replies are uppercase hex with no leading zeros and no "h" suffix, so zero is "0".
        QTest::addRow("zero") << 0 << QStringLiteral("0");
        QTest::addRow("3F") << 63 << QStringLiteral("3F");
        QTest::addRow("FF") << 255 << QStringLiteral("FF");
        QTest::addRow("81") << 0x81 << QStringLiteral("81");
        // -1 as qint16 comes out as its unsigned 16-bit pattern, FFFF.
        QTest::addRow("minus one") << -1 << QStringLiteral("FFFF");
    }
    void respuestaLectura()
    {
        QFETCH(int, valor);
        QFETCH(QString, texto);
        QCOMPARE(TramasPeriferico::respuestaLectura(qint16(valor)), texto);
    }

    void lampexMuestraElValor_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("lamparas"); // lamp 7 first
        QTest::addRow("3Fh") << 0x3F << QStringLiteral("00111111");
        QTest::addRow("80h") << 0x80 << QStringLiteral("10000000");
        QTest::addRow("zero") << 0 << QStringLiteral("00000000");
        QTest::addRow("255") << 255 << QStringLiteral("11111111");
        // Out-of-range values are clamped, not masked: 300 (12Ch) would show 00101100 if masked,
        // but it lights all eight; negatives light none.
        QTest::addRow("above 255 lights all") << 300 << QStringLiteral("11111111");
        QTest::addRow("negative lights none") << -1 << QStringLiteral("00000000");
    }
    void lampexMuestraElValor()
    {
        QFETCH(int, valor);
        QFETCH(QString, lamparas);
        ModeloLampex lampex;
        // Writing 55h first proves that each write replaces every lamp rather than adding to the
        // ones already lit.
        lampex.escribePuerto(qint16(0x55)); // something else on before
        lampex.escribePuerto(qint16(valor));
        QString vistas;
        for (int i = 7; i >= 0; --i)
            vistas += lampex.encendido(i) ? u'1' : u'0';
        QCOMPARE(vistas, lamparas);
        // Lampex answers a read with 0 whatever was last written.
        QCOMPARE(int(lampex.leePuerto()), 0);
    }

    void lampexReset()
    {
        ModeloLampex lampex;
        // After all eight lamps are lit, reset must turn each one off.
        lampex.escribePuerto(0xFF);
        lampex.reset();
        for (int i = 0; i < 8; ++i)
            QVERIFY(!lampex.encendido(i));
    }

    void keyvexLeeLosBotones()
    {
        ModeloKeyvex keyvex;
        QCOMPARE(int(keyvex.leePuerto()), 0);
        // Pressing buttons 7 and 0 sets bits 7 and 0: 80h | 01h = 81h, which respuestaLectura
        // gives as "81".
        keyvex.pulsaUno(7);
        keyvex.pulsaUno(0);
        QCOMPARE(TramasPeriferico::respuestaLectura(keyvex.leePuerto()), QStringLiteral("81"));
        keyvex.pulsaUno(0); // already pressed: stays 1
        QCOMPARE(int(keyvex.leePuerto()), 0x81);
        // pulsaCero clears only bit 0, so 81h becomes 80h.
        keyvex.pulsaCero(0);
        QCOMPARE(int(keyvex.leePuerto()), 0x80);
        keyvex.escribePuerto(0x7F); // writes are ignored
        QCOMPARE(int(keyvex.leePuerto()), 0x80);
    }
};

QTEST_GUILESS_MAIN(TstTramasPeriferico)
#include "tst_tramas_periferico.moc"
