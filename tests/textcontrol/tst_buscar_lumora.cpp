// The find dialog on a text control, the control's plain search, and the
// replace dialog.
#include "tests/textcontrol/BancoVentanasLumora.h"
#include "textcontrol/diseno/BuscaTexto.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/Reemplazar.h"
#include "textcontrol/SuperficieTexto.h"
#include "textcontrol/ventanas/buscar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each slot builds its own control; the dialog tests route boxes and modal windows through a
// BancoVentanasLumora.
class TstBuscarLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogoBusca()
    {
        BancoVentanasLumora banco;
        QWidget ventana;
        Lumora c(&ventana);
        // The control gets the fixture's library, so its boxes are recorded and the find dialog's
        // state (dialogoBuscar, buscarAbierto, controlBusqueda) can be read from banco.libreria.
        c.setLibreria(banco.libreria);
        c.setText("a a a");
        ventana.show();
        // The host window is shown and exposed first, so the dialog's visibility and window flags
        // are checked on a real on-screen window.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));

        // The first opening: an empty box, "Todo", the button off; the
        // searched text keeps its selection visible meanwhile.
        c.ShowBuscarDialog();
        // QPointer becomes null once the dialog is deleted, which the QTRY_VERIFY checks after
        // closing depend on.
        QPointer<buscar> d = banco.libreria.dialogoBuscar;
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(banco.libreria.buscarAbierto);
        QCOMPARE(banco.libreria.controlBusqueda.data(), &c.texto());
        QVERIFY(!c.texto().HideSelection());
        QCOMPARE(d->Combo1().currentText(), QString());
        QCOMPARE(d->Combo2().currentText(), QString("Todo"));
        QVERIFY(!d->Command1().isEnabled());
        // Typing into the combo's line edit is what enables the find button; setCurrentText is
        // used later, once the button is on.
        QTest::keyClicks(d->Combo1().lineEdit(), "a");
        QVERIFY(d->Command1().isEnabled());
        QVERIFY(d->Command1().isDefault());

        // Downwards from 0: 2, then 4, then the completion box; the dialog
        // is off the top while a box shows and back on it after.
        d->Command1().click();
        QCOMPARE(c.SelStart(), 2);
        QCOMPARE(c.SelLength(), 1);
        d->Command1().click();
        QCOMPARE(c.SelStart(), 4);
        QVERIFY(banco.dialogos.registros.isEmpty());
        d->Command1().click();
        QCOMPARE(banco.dialogos.textos(), QStringList{"Se ha buscado en la región especificada"});
        QCOMPARE(banco.titulos(), QStringList{"Busqueda completada"});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Informacion);
        QCOMPARE(c.SelStart(), 4);
        QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // Upwards.
        d->Combo2().setCurrentText("Arriba");
        d->Command1().click();
        QCOMPARE(c.SelStart(), 2);

        // No match at all.
        banco.dialogos.limpia();
        d->Combo1().setCurrentText("b");
        d->Command1().click();
        QCOMPARE(banco.dialogos.textos(), QStringList{"No se encontró el texto de busqueda"});
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});

        // Not a regular expression: a message, and the dialog stays.
        banco.dialogos.limpia();
        // "a(" is not a valid pattern: one exclamation box, the dialog stays open, and the
        // selection stays at 2.
        d->Combo1().setCurrentText("a(");
        d->Command1().click();
        QCOMPARE(banco.dialogos.registros.size(), 1);
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Exclamacion);
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(c.SelStart(), 2);

        // Opening again brings the open dialog forward.
        c.ShowBuscarDialog();
        QCOMPARE(banco.libreria.dialogoBuscar.data(), d.data());

        // Closing restores the text's option and ends the dialog.
        d->Command2().click();
        QTRY_VERIFY(!d);
        QVERIFY(!banco.libreria.buscarAbierto);
        QVERIFY(c.texto().HideSelection());

        // The next opening shows the last text, the history, and the button on.
        c.ShowBuscarDialog();
        d = banco.libreria.dialogoBuscar;
        // The last text, "a(", comes back in the box, yet the history holds only "a" and "b".
        QCOMPARE(d->Combo1().currentText(), QString("a("));
        QVERIFY(d->Command1().isEnabled());
        QStringList lista;
        for (int i = 0; i < d->Combo1().count(); ++i)
            lista << d->Combo1().itemText(i);
        QCOMPARE(lista, (QStringList{"a", "b"}));
        QCOMPARE(d->Combo2().currentText(), QString("Todo"));
        d->close();
        QTRY_VERIFY(!d);
    }

    void dialogoOpciones()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        // Offsets count CRLF as two characters: "cadena" starts at 4, "ABC" at 11, the second
        // line's "cad" at 16 and "abc" at 20.
        c.setText("una cadena ABC\r\ncad abc");
        c.ShowBuscarDialog();
        buscar* d = banco.libreria.dialogoBuscar;
        d->Combo1().setCurrentText("cad");
        // With Check1 on, the "cad" inside "cadena" is passed over and the separate word at 16 is
        // found; with it off, 4 is found. Each search starts at 0 because the selection is reset
        // before it.
        d->Check1().setChecked(true);
        d->Command1().click();
        QCOMPARE(c.SelStart(), 16);
        c.setSelStart(0);
        d->Check1().setChecked(false);
        d->Command1().click();
        QCOMPARE(c.SelStart(), 4);
        c.setSelStart(0);
        d->Combo1().setCurrentText("abc");
        // With Check2 on, "ABC" at 11 is passed over for "abc" at 20; with it off, "ABC" at 11
        // matches and is selected.
        d->Check2().setChecked(true);
        d->Command1().click();
        QCOMPARE(c.SelStart(), 20);
        c.setSelStart(0);
        d->Check2().setChecked(false);
        d->Command1().click();
        QCOMPARE(c.SelStart(), 11);
        QCOMPARE(c.SelText(), QString("ABC"));
        d->close();
    }

    void busquedaIncompleta()
    {
        // The engine gives up on this pattern over 64 letters a: the dialog
        // says the search could not be completed, not that nothing was found.
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        // No match is possible because a 'b' stands between the run of a's and the 'c', and a
        // failed search must leave no selection.
        c.setText(QString(64, u'a') + QStringLiteral("bc"));
        c.ShowBuscarDialog();
        buscar* d = banco.libreria.dialogoBuscar;
        d->Combo1().setCurrentText("(a|aa)*c");
        d->Command1().click();
        QCOMPARE(banco.dialogos.registros.size(), 1);
        QVERIFY(banco.dialogos.textos().first().startsWith("No se pudo completar la búsqueda"));
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Exclamacion);
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        QCOMPARE(c.SelLength(), 0);
        d->close();
    }

    void find_data()
    {
        // The text "abc\r\nxy\r\nabc" is 12 characters long: "abc" at 0, "xy" at 5 and the second
        // "abc" at 9.
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<int>("comienzo");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("opciones");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // From 1 to the end, the second "abc" is found at 9 and its 3 characters are selected.
        QTest::addRow("to the end") << "abc" << 1 << 0 << 0 << 9 << 9 << 3;
        // An end of 11 cuts off the match spanning 9 to 12, so Find returns -1 and the selection
        // stays 0, 0.
        QTest::addRow("bounded") << "abc" << 1 << 11 << 0 << -1 << 0 << 0;
        // With Mayusculas the search is case-sensitive, so "ABC" does not match the lowercase
        // text.
        QTest::addRow("case") << "ABC" << 0 << 0 << int(BuscaTexto::Mayusculas) << -1 << 0 << 0;
        // SinResaltar returns the match at 5 but leaves the selection where it was.
        QTest::addRow("no highlight") << "xy" << 0 << 0 << int(BuscaTexto::SinResaltar) << 5 << 0 << 0;
    }
    void find()
    {
        QFETCH(QString, cadena);
        QFETCH(int, comienzo);
        QFETCH(int, final);
        QFETCH(int, opciones);
        QFETCH(int, esperado);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        Lumora c;
        c.setText("abc\r\nxy\r\nabc");
        qint32 desde = comienzo;
        qint32 hasta = final;
        qint32 op = opciones;
        QCOMPARE(c.Find(cadena, desde, hasta, op), esperado);
        QCOMPARE(c.SelStart(), selStart);
        QCOMPARE(c.SelLength(), selLength);
        // An end of 0 comes back as the text's length.
        QCOMPARE(hasta, final == 0 ? 12 : final);
    }

    void reemplazar()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setText("abc");
        bool visto = false;
        // The template handler passes the modal window to the lambda only if it is a Reemplazar,
        // and then gives it the Accepted result.
        banco.alMostrar<Reemplazar>([&](Reemplazar& d) {
            visto = true;
            QCOMPARE(d.windowTitle(), QString("Reemplazar"));
            QCOMPARE(d.Combo2().currentText(), QString("Todo"));
            d.Combo1().setCurrentText("abc");
            d.Combo3().setCurrentText("x");
            for (const char* b : {"Command1", "Command3", "Command4"})
                d.findChild<QPushButton*>(QLatin1String(b))->click();
        });
        // The dialog runs through the library's modal hook, so the handler above fills it in and
        // clicks its buttons before this call returns.
        c.ShowReemplazarDialog();
        QVERIFY(visto);
        // The hook logs each modal window by object name; exactly one, "Reemplazar", was shown.
        QCOMPARE(banco.modales, QStringList{"Reemplazar"});
        // After those clicks the text is still "abc" and the search history is still empty.
        QCOMPARE(c.Text(), QString("abc"));
        QVERIFY(banco.libreria.busqueda.historialBusqueda.isEmpty());
    }
};

// Builds the application object and runs every private slot of the test class.
QTEST_MAIN(TstBuscarLumora)
#include "tst_buscar_lumora.moc"
