// The machine-state readouts: reset forms, the PC box rule, change signals
// (at once, or once at the end of a step).
#include "core/EstadoMaquina.h"
#include "core/TablaTextos.h"

#include <QSignalSpy>
#include <QTest>

class TstEstadoMaquina : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formasDeReinicio_data()
    {
        QTest::addColumn<int>("lectura");
        QTest::addColumn<QString>("texto");
        using E = EstadoMaquina;
        for (E::Lectura l : {E::I_A, E::I_B, E::I_C, E::I_D, E::I_E, E::I_SPH, E::I_SPL, E::I_RI, E::I_LH,
                             E::I_LL, E::I_MEM, E::I_BUS_DATOS})
            QTest::addRow("%s", qPrintable(E::nombre(l))) << int(l) << "00h";
        QTest::addRow("I_PC") << int(E::I_PC) << "0000h";
        QTest::addRow("PC") << int(E::PC) << "0000";
        QTest::addRow("FIN") << int(E::FIN) << "FFFF";
        QTest::addRow("I_BUS_DIRECCIONES") << int(E::I_BUS_DIRECCIONES) << "0000h";
        QTest::addRow("I_ALU") << int(E::I_ALU) << "?";
        QTest::addRow("I_FZ") << int(E::I_FZ) << "0";
        QTest::addRow("I_FC") << int(E::I_FC) << "0";
        QTest::addRow("I_FO") << int(E::I_FO) << "0";
        QTest::addRow("I_FI") << int(E::I_FI) << "1";
    }
    void formasDeReinicio()
    {
        QFETCH(int, lectura);
        QFETCH(QString, texto);
        EstadoMaquina e;
        QCOMPARE(e.texto(EstadoMaquina::Lectura(lectura)), texto);
        // Reset brings every readout back to the same form.
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            e.fija(EstadoMaquina::Lectura(l), QStringLiteral("xx"));
        e.reinicia();
        QCOMPARE(e.texto(EstadoMaquina::Lectura(lectura)), texto);
    }

    void cajaPcReescribeElContador_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("contador");
        QTest::addRow("four digits") << "1234" << "1234h";
        QTest::addRow("short lower case") << "ff" << "00FFh";
        QTest::addRow("with its h") << "0311h" << "0311h";
        QTest::addRow("blanks") << " 12 " << "0012h";
    }
    void cajaPcReescribeElContador()
    {
        QFETCH(QString, caja);
        QFETCH(QString, contador);
        EstadoMaquina e;
        e.fija(EstadoMaquina::PC, caja);
        QCOMPARE(e.get_I_PC(), contador);
        QCOMPARE(e.get_PC(), caja);
    }

    void cajaSinCambioNoTocaElContador()
    {
        // The box rewrites I_PC only when its own text changes.
        EstadoMaquina e;
        e.fija(EstadoMaquina::PC, QStringLiteral("0100"));
        e.fija(EstadoMaquina::I_PC, QStringLiteral("0200h"));
        e.fija(EstadoMaquina::PC, QStringLiteral("0100"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("0200h"));
    }

    void cajaReescribeUnContadorEnMinusculas()
    {
        // I_PC shows the box's digits but not in their normal form: the box
        // still rewrites it.
        EstadoMaquina e;
        e.fija(EstadoMaquina::I_PC, QStringLiteral("00ffh"));
        e.fija(EstadoMaquina::PC, QStringLiteral("00ff"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("00FFh"));
        e.fija(EstadoMaquina::I_PC, QStringLiteral("1234h"));
        e.fija(EstadoMaquina::PC, QStringLiteral("1234"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1234h"));
    }

    void reinicioConDireccion()
    {
        EstadoMaquina e;
        e.reinicia(QStringLiteral("1000"));
        QCOMPARE(e.get_PC(), QStringLiteral("1000"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1000h"));
        // Reset shows the box's address even when the box already held it.
        e.fija(EstadoMaquina::I_PC, QStringLiteral("2000h"));
        e.reinicia(QStringLiteral("1000"));
        QCOMPARE(e.get_I_PC(), QStringLiteral("1000h"));
    }

    void senalesPorLectura()
    {
        EstadoMaquina e;
        QSignalSpy general(&e, &EstadoMaquina::lecturaCambiada);
        QSignalSpy deA(&e, &EstadoMaquina::I_ACambiado);
        QSignalSpy deB(&e, &EstadoMaquina::I_BCambiado);
        e.set_I_A(QStringLiteral("3Fh"));
        e.set_I_A(QStringLiteral("3Fh")); // same text: no change
        QCOMPARE(deA.count(), 1);
        QCOMPARE(deA.at(0).at(0).toString(), QStringLiteral("3Fh"));
        QCOMPARE(deB.count(), 0);
        QCOMPARE(general.count(), 1);
        QCOMPARE(general.at(0).at(0).value<EstadoMaquina::Lectura>(), EstadoMaquina::I_A);

        QSignalSpy dePc(&e, &EstadoMaquina::I_PCCambiado);
        e.setProperty("PC", QStringLiteral("0042"));
        QCOMPARE(dePc.count(), 1);
        QCOMPARE(e.property("I_PC").toString(), QStringLiteral("0042h"));
    }

    // Texts the machine writes and texts typed by hand: only a different
    // text is a change, whichever kind each one is, within a step or not.
    void soloUnTextoDistintoCambia_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<bool>("cambia");
        const TablaTextos& t = TablaTextos::comun();
        const QString escrito = QStringLiteral("3F") + u'h'; // a text of its own, as a dialog gives
        QTest::addRow("the same table text") << t.byteH(0x3F) << t.byteH(0x3F) << false;
        QTest::addRow("table text over an equal typed one") << escrito << t.byteH(0x3F) << false;
        QTest::addRow("typed text over an equal table one") << t.byteH(0x3F) << escrito << false;
        QTest::addRow("two table texts") << t.byteH(0x3F) << t.byteH(0x40) << true;
        QTest::addRow("table text over lower case") << QStringLiteral("3fh") << t.byteH(0x3F) << true;
        QTest::addRow("word over byte of the table") << t.byteH(0x12) << t.palabraH(0x12) << true;
        QTest::addRow("flag of the table over a typed flag") << QStringLiteral("1") << t.fijo(TablaTextos::Uno)
                                                              << false;
        QTest::addRow("the two flags") << t.fijo(TablaTextos::Uno) << t.fijo(TablaTextos::Cero) << true;
    }
    void soloUnTextoDistintoCambia()
    {
        QFETCH(QString, antes);
        QFETCH(QString, despues);
        QFETCH(bool, cambia);
        for (const bool enPaso : {false, true}) {
            EstadoMaquina e;
            e.fija(EstadoMaquina::I_C, antes);
            QSignalSpy espia(&e, &EstadoMaquina::I_CCambiado);
            if (enPaso)
                e.abrePaso();
            e.fija(EstadoMaquina::I_C, despues);
            if (enPaso)
                e.cierraPaso();
            QCOMPARE(e.get_I_C(), cambia ? despues : antes);
            QCOMPARE(espia.count(), cambia ? 1 : 0);
        }
    }

    void pasoAnunciaUnaVezAlFinal()
    {
        EstadoMaquina e;
        QStringList anuncios;
        connect(&e, &EstadoMaquina::lecturaCambiada, this,
                [&](EstadoMaquina::Lectura l, const QString& t) { anuncios << EstadoMaquina::nombre(l) + u'=' + t; });
        QSignalSpy deA(&e, &EstadoMaquina::I_ACambiado);
        const TablaTextos& t = TablaTextos::comun();

        e.abrePaso();
        e.fija(EstadoMaquina::I_B, t.byteH(0x05));
        e.fija(EstadoMaquina::I_A, t.byteH(0x01));
        e.fija(EstadoMaquina::I_A, QStringLiteral("02h"));
        e.fija(EstadoMaquina::I_D, t.byteH(0x09));
        e.fija(EstadoMaquina::I_D, t.byteH(0x00)); // back to its text before the step
        e.abrePaso(); // nested: only the outermost close announces
        e.fija(EstadoMaquina::I_C, t.byteH(0x07));
        e.cierraPaso();
        // Within the step every readout reads as it stands.
        QCOMPARE(e.get_I_A(), QStringLiteral("02h"));
        QCOMPARE(e.get_I_D(), QStringLiteral("00h"));
        QVERIFY(anuncios.isEmpty());
        QCOMPARE(deA.count(), 0);

        e.cierraPaso();
        QCOMPARE(anuncios, QStringList({"I_A=02h", "I_B=05h", "I_C=07h", "I_D=00h"}));
        QCOMPARE(deA.count(), 1);
        QCOMPARE(deA.at(0).at(0).toString(), QStringLiteral("02h"));

        // Outside a step a change is announced at once again.
        anuncios.clear();
        e.fija(EstadoMaquina::I_E, t.byteH(0x11));
        QCOMPARE(anuncios, QStringList({"I_E=11h"}));
        e.cierraPaso(); // an unmatched close does nothing
        QCOMPARE(anuncios, QStringList({"I_E=11h"}));
    }

    void cajaPcDentroDeUnPaso()
    {
        // The box rewrites I_PC at once, also within a step; both are
        // announced at its end.
        EstadoMaquina e;
        const TablaTextos& t = TablaTextos::comun();
        e.fija(EstadoMaquina::I_PC, t.palabraH(0x0100));
        QStringList anuncios;
        connect(&e, &EstadoMaquina::lecturaCambiada, this,
                [&](EstadoMaquina::Lectura l, const QString& x) { anuncios << EstadoMaquina::nombre(l) + u'=' + x; });
        e.abrePaso();
        e.fija(EstadoMaquina::PC, t.palabra(0x0100)); // what I_PC shows: I_PC stays
        QCOMPARE(e.get_I_PC(), QStringLiteral("0100h"));
        e.fija(EstadoMaquina::PC, t.palabra(0x0234));
        QCOMPARE(e.get_I_PC(), QStringLiteral("0234h"));
        e.fija(EstadoMaquina::PC, t.palabraH(0x0300)); // as a jump writes it, with its h
        QCOMPARE(e.get_I_PC(), QStringLiteral("0300h"));
        e.fija(EstadoMaquina::I_PC, t.palabraH(0x0400));
        e.fija(EstadoMaquina::PC, t.palabraH(0x0400));
        QCOMPARE(e.get_I_PC(), QStringLiteral("0400h"));
        e.cierraPaso();
        QCOMPARE(anuncios, QStringList({"I_PC=0400h", "PC=0400h"}));
    }

    void oyentesQueLleganYSeVan()
    {
        // Announcements go to whoever listens at the time, however often
        // listeners come and go.
        EstadoMaquina e;
        e.fija(EstadoMaquina::I_A, QStringLiteral("01h")); // nobody listens
        {
            QSignalSpy deB(&e, &EstadoMaquina::I_BCambiado);
            e.fija(EstadoMaquina::I_B, QStringLiteral("02h"));
            QCOMPARE(deB.count(), 1);
        }
        e.fija(EstadoMaquina::I_B, QStringLiteral("03h")); // the spy has gone
        int oidos = 0;
        const QMetaObject::Connection c = connect(&e, &EstadoMaquina::lecturaCambiada, this, [&] { ++oidos; });
        e.abrePaso();
        e.fija(EstadoMaquina::I_C, QStringLiteral("04h"));
        e.cierraPaso();
        QCOMPARE(oidos, 1);
        disconnect(c);
        e.fija(EstadoMaquina::I_C, QStringLiteral("05h"));
        QCOMPARE(oidos, 1);
        QSignalSpy deC(&e, &EstadoMaquina::I_CCambiado);
        e.abrePaso();
        e.fija(EstadoMaquina::I_C, QStringLiteral("06h"));
        e.cierraPaso();
        QCOMPARE(deC.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstEstadoMaquina)
#include "tst_estado_maquina.moc"
