// The editing pipeline of the text control: what each key, click and focus
// move does to the text, the caret, the undo snapshots, the colouring steps
// and the events the host receives, in order.
#include "tests/textcontrol/BancoLumora.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/HistorialUndo.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

// Each test builds a BancoLumora bench and starts it with a text and a caret. It then drives the
// text box with keys, clicks or focus moves and reads the host log in banco.registro, along with
// the control's state and its undo history.
class TstEdicionLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clipboard is cleared before every test, so a paste sees only what the test itself puts
    // there.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Each row gives a starting text, caret, AutoTAB setting, clipboard text and list of keys. For
    // each key it then gives the text, caret and log expected afterwards.
    void tecleo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint32>("caret");
        QTest::addColumn<bool>("autoTab");
        QTest::addColumn<QString>("portapapeles");
        QTest::addColumn<QStringList>("teclas");
        // After each key: the text, the selection start and the log, one entry
        // per key. A modifier goes down and up as a key of its own.
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<qint32>>("carets");
        QTest::addColumn<QStringList>("registros");

        // Only the first letter logs "descolorea 1"; once the line is plain, typing more on it
        // does not repaint it again.
        QTest::addRow("letters paint their line plain once")
            << QString() << 0 << true << QString() << QStringList{"a", "b"} << QStringList{"a", "ab"}
            << QList<qint32>{1, 2}
            << QStringList{"KeyDown 65 0|KeyPress 97|descolorea 1|change|SelChange|KeyUp 65 0",
                           "KeyDown 66 0|KeyPress 98|change|SelChange|KeyUp 66 0"};
        // Caret 5 is the end of "    x". Enter adds CR LF and then the line's four spaces, so the
        // caret lands at 5 + 2 + 4 = 11. The log shows two change events, so two snapshots are
        // expected.
        QTest::addRow("Enter under an indented line indents")
            << "    x" << 5 << true << QString() << QStringList{"Enter"} << QStringList{"    x\r\n    "}
            << QList<qint32>{11}
            << QStringList{"KeyDown 13 0|KeyPress 13|descolorea 2|change|colorea 1|CambioDeLinea 2|SelChange"
                           "|descolorea 2|change|SelChange|KeyUp 13 0"};
        QTest::addRow("Enter without AutoTAB does not indent")
            << "    x" << 5 << false << QString() << QStringList{"Enter"} << QStringList{"    x\r\n"}
            << QList<qint32>{7}
            << QStringList{"KeyDown 13 0|KeyPress 13|descolorea 2|change|colorea 1|CambioDeLinea 2|SelChange"
                           "|KeyUp 13 0"};
        // The "y" after the caret moves to the new line and no indent is added, leaving the caret
        // at 5 + 2 = 7.
        QTest::addRow("Enter that splits a line does not indent")
            << "    xy" << 5 << true << QString() << QStringList{"Enter"} << QStringList{"    x\r\ny"}
            << QList<qint32>{7}
            << QStringList{"KeyDown 13 0|KeyPress 13|descolorea 2|change|colorea 1|CambioDeLinea 2|SelChange"
                           "|KeyUp 13 0"};
        QTest::addRow("Backspace joins two lines")
            << "ab\r\ncd" << 4 << true << QString() << QStringList{"Back"} << QStringList{"abcd"}
            << QList<qint32>{2}
            << QStringList{"KeyDown 8 0|KeyPress 8|descolorea 1|change|colorea 2|CambioDeLinea 1|SelChange"
                           "|KeyUp 8 0"};
        // Delete logs no KeyPress and no SelChange because the caret stays at 2; the joined line
        // is only made plain.
        QTest::addRow("Delete of a line end repaints the line")
            << "ab\r\ncd" << 2 << true << QString() << QStringList{"Del"} << QStringList{"abcd"}
            << QList<qint32>{2} << QStringList{"KeyDown 46 0|descolorea 1|change|KeyUp 46 0"};
        QTest::addRow("leaving an edited line colours it")
            << "ab\r\ncd" << 0 << true << QString() << QStringList{"Down", "x", "Up"}
            << QStringList{"ab\r\ncd", "ab\r\nxcd", "ab\r\nxcd"} << QList<qint32>{4, 5, 1}
            << QStringList{"KeyDown 40 0|CambioDeLinea 2|SelChange|KeyUp 40 0",
                           "KeyDown 88 0|KeyPress 120|descolorea 2|change|SelChange|KeyUp 88 0",
                           "KeyDown 38 0|colorea 2|CambioDeLinea 1|SelChange|KeyUp 38 0"};
        // With the clipboard holding "zz", none of these keys selects, cuts, pastes or undoes
        // anything. The host sees two KeyDown entries with code 0 and the letter only in the
        // KeyUp.
        QTest::addRow("Ctrl with a key is swallowed")
            << "ab" << 2 << true << "zz" << QStringList{"Ctrl+A", "Ctrl+X", "Ctrl+V", "Ctrl+C", "Ctrl+Z"}
            << QStringList{"ab", "ab", "ab", "ab", "ab"} << QList<qint32>{2, 2, 2, 2, 2}
            << QStringList{"KeyDown 0 2|KeyDown 0 2|KeyUp 65 2|KeyUp 17 0",
                           "KeyDown 0 2|KeyDown 0 2|KeyUp 88 2|KeyUp 17 0",
                           "KeyDown 0 2|KeyDown 0 2|KeyUp 86 2|KeyUp 17 0",
                           "KeyDown 0 2|KeyDown 0 2|KeyUp 67 2|KeyUp 17 0",
                           "KeyDown 0 2|KeyDown 0 2|KeyUp 90 2|KeyUp 17 0"};
        // Ctrl together with Shift does reach the text box: the caret moves one word left, from 5
        // to 3.
        QTest::addRow("Ctrl+Shift passes")
            << "ab cd" << 5 << true << QString() << QStringList{"Ctrl+Shift+Left"} << QStringList{"ab cd"}
            << QList<qint32>{3}
            << QStringList{"KeyDown 16 1|KeyDown 17 3|KeyDown 37 3|SelChange|KeyUp 37 3|KeyUp 17 1|KeyUp 16 0"};
        QTest::addRow("Shift+Insert pastes and colours the pasted lines")
            << "ab" << 2 << true << "x\ny" << QStringList{"Shift+Insert"} << QStringList{"abx\r\ny"}
            << QList<qint32>{6}
            << QStringList{"KeyDown 16 1|KeyDown 45 1|descolorea 2|change|coloreaRango 0 6 -1|colorea 1"
                           "|CambioDeLinea 2|SelChange|KeyUp 45 1|KeyUp 16 0"};
        // In overwrite mode "x" replaces "a". The second Insert goes back to inserting, so "y"
        // pushes "bc" to the right.
        QTest::addRow("Insert switches to overwriting and back")
            << "abc" << 0 << true << QString() << QStringList{"Insert", "x", "Insert", "y"}
            << QStringList{"abc", "xbc", "xbc", "xybc"} << QList<qint32>{0, 1, 1, 2}
            << QStringList{"KeyDown 45 0|KeyUp 45 0", "KeyDown 88 0|KeyPress 120|descolorea 1|change|SelChange|KeyUp 88 0",
                           "KeyDown 45 0|KeyUp 45 0", "KeyDown 89 0|KeyPress 121|change|SelChange|KeyUp 89 0"};
    }
    // Sends each key in turn, and after each one compares the text, the caret and the joined log
    // with the row.
    void tecleo()
    {
        QFETCH(QString, texto);
        QFETCH(qint32, caret);
        QFETCH(bool, autoTab);
        QFETCH(QString, portapapeles);
        QFETCH(QStringList, teclas);
        QFETCH(QStringList, textos);
        QFETCH(QList<qint32>, carets);
        QFETCH(QStringList, registros);
        BancoLumora banco;
        banco.control->setAutoTAB(autoTab);
        banco.empieza(texto, caret);
        if (!portapapeles.isEmpty())
            QGuiApplication::clipboard()->setText(portapapeles);
        const HistorialUndo& historial = banco.control->historial();
        for (int i = 0; i < teclas.size(); ++i) {
            // The snapshot count is taken before the key, so the number this key adds can be
            // compared with its change events.
            const qsizetype instantaneas = historial.listaUndo.size();
            banco.registro.clear();
            pulsa(&banco.texto(), teclas.at(i));
            QCOMPARE(banco.control->Text(), textos.at(i));
            QCOMPARE(banco.control->SelStart(), carets.at(i));
            QCOMPARE(banco.registro.join(QLatin1Char('|')), registros.at(i));
            // One snapshot per change event, the last one of the text as it is.
            QCOMPARE(historial.listaUndo.size() - instantaneas, banco.registro.count(QStringLiteral("change")));
            // The newest snapshot must hold the caret and the whole text as they stand after the
            // key.
            if (banco.registro.contains(QStringLiteral("change"))) {
                const UndoElement& u = historial.listaUndo.last();
                QCOMPARE(u.SelStart, carets.at(i));
                QCOMPARE(u.TextLen, qint32(textos.at(i).size()));
                QCOMPARE(u.Text.texto(), textos.at(i));
            }
        }
    }

    void sobrescrituraSeDeshace()
    {
        // Characters typed over others come back one by one with undo and
        // go again with redo.
        BancoLumora banco;
        banco.empieza("abcd", 1);
        // Insert turns on overwriting, and then "x" and "y" replace "b" and "c" from caret 1.
        for (const char* t : {"Insert", "x", "y"})
            pulsa(&banco.texto(), QString::fromLatin1(t));
        QCOMPARE(banco.control->Text(), QString("axyd"));
        // Each undo restores one replaced character, newest first.
        banco.control->Undo();
        QCOMPARE(banco.control->Text(), QString("axcd"));
        banco.control->Undo();
        QCOMPARE(banco.control->Text(), QString("abcd"));
        banco.control->Redo();
        banco.control->Redo();
        QCOMPARE(banco.control->Text(), QString("axyd"));
    }

    // Pasted characters come in black, which is checked at both pasted positions, 2 and 3.
    void pegadoLlegaNegro()
    {
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
        pulsa(&banco.texto(), QStringLiteral("Shift+Insert"));
        QCOMPARE(banco.texto().documentoCRLF().colorEn(2), QColor(Qt::black));
        QCOMPARE(banco.texto().documentoCRLF().colorEn(3), QColor(Qt::black));
    }

    // Each row changes the key code or the character in the host's key handlers before the control
    // acts on them; -1 leaves the value as the key sent it.
    void teclasDelAnfitrion_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<qint16>("keyCode");   // -1: left as it is
        QTest::addColumn<qint16>("keyAscii");  // -1: left as it is
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint32>("caret");
        QTest::addColumn<bool>("conKeyPress");
        // With a key code of 0, the "x" never reaches KeyPress, so the text stays "ab".
        QTest::addRow("KeyCode 0 drops the key") << "x" << qint16(0) << qint16(-1) << "ab" << 2 << false;
        // Code 36 replaces the pressed key and moves the caret from 2 to 0 without typing
        // anything.
        QTest::addRow("another KeyCode acts as that key") << "x" << qint16(36) << qint16(-1) << "ab" << 0 << false;
        // The host's 66 replaces the typed "x", giving "abB" with the caret after it.
        QTest::addRow("another KeyAscii types that character") << "x" << qint16(-1) << qint16(66) << "abB" << 3 << true;
        // Character 128 becomes text through the code page, which gives the euro sign.
        QTest::addRow("KeyAscii in the code page") << "x" << qint16(-1) << qint16(128) << QStringLiteral("ab\u20ac")
                                                   << 3 << true;
        QTest::addRow("KeyAscii 0 drops the character") << "x" << qint16(-1) << qint16(0) << "ab" << 2 << true;
        // Enter also goes through the character handler, and a 0 there stops the line break.
        QTest::addRow("KeyAscii 0 drops Enter") << "Enter" << qint16(-1) << qint16(0) << "ab" << 2 << true;
        // A 13 from the handler breaks the line, adding CR LF after "ab" and leaving the caret at
        // 4.
        QTest::addRow("KeyAscii 13 breaks the line") << "x" << qint16(-1) << qint16(13) << "ab\r\n" << 4 << true;
    }
    void teclasDelAnfitrion()
    {
        QFETCH(QString, tecla);
        QFETCH(qint16, keyCode);
        QFETCH(qint16, keyAscii);
        QFETCH(QString, texto);
        QFETCH(qint32, caret);
        QFETCH(bool, conKeyPress);
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        // The lambdas capture the row's values by reference and write them into the handler
        // arguments only when they are not negative.
        banco.alBajarTecla = [&](qint16& codigo, qint16&) {
            if (keyCode >= 0)
                codigo = keyCode;
        };
        banco.alPulsarTecla = [&](qint16& ascii) {
            if (keyAscii >= 0)
                ascii = keyAscii;
        };
        pulsa(&banco.texto(), tecla);
        QCOMPARE(banco.control->Text(), texto);
        QCOMPARE(banco.control->SelStart(), caret);
        QCOMPARE(!banco.registro.filter(QStringLiteral("KeyPress")).isEmpty(), conKeyPress);
    }

    void atajoDeLaVentana()
    {
        // The window's Ctrl shortcuts work while the text has the focus.
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        // The action belongs to the window, not to the text box.
        QAction borrar(&banco.ventana);
        borrar.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        banco.ventana.addAction(&borrar);
        int veces = 0;
        QObject::connect(&borrar, &QAction::triggered, [&] { ++veces; });
        pulsa(&banco.texto(), QStringLiteral("Ctrl+A"));
        // The shortcut fires once, and the text box does not select everything, so SelLength stays
        // 0.
        QCOMPARE(veces, 1);
        QCOMPARE(banco.control->SelLength(), 0);
    }

    // EspaciosXTAB decides what Tab inserts: four spaces with one change event, or, with 0,
    // nothing at all and an empty log.
    void tabulador_data()
    {
        QTest::addColumn<qint16>("espacios");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("registro");
        QTest::addRow("four spaces") << qint16(4) << "ab    " << QStringList{"descolorea 1", "change", "SelChange"};
        QTest::addRow("none") << qint16(0) << "ab" << QStringList{};
    }
    void tabulador()
    {
        QFETCH(qint16, espacios);
        QFETCH(QString, texto);
        QFETCH(QStringList, registro);
        BancoLumora banco;
        banco.control->setEspaciosXTAB(espacios);
        banco.empieza(QStringLiteral("ab"), 2);
        QTest::keyPress(&banco.texto(), Qt::Key_Tab);
        QCOMPARE(banco.control->Text(), texto);
        // The focus is still in the text box after Tab, so the key is not used to move to another
        // widget.
        QCOMPARE(QApplication::focusWidget(), &banco.texto());
        QCOMPARE(banco.registro, registro);
    }

    void focoPerdido_data()
    {
        QTest::addColumn<bool>("ocupado");
        QTest::addRow("idle") << false;
        QTest::addRow("busy") << true;
    }
    void focoPerdido()
    {
        // Leaving the text colours the line being edited, busy or not.
        QFETCH(bool, ocupado);
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab\r\ncd"), 6);
        banco.control->setSelText(QStringLiteral("x"));
        banco.estado().ocupado = ocupado;
        banco.registro.clear();
        banco.otro->setFocus();
        // Only "colorea 2" is logged, and the edited flag is cleared.
        QCOMPARE(banco.registro, QStringList{"colorea 2"});
        QVERIFY(!banco.estado().lineaModificada);
        banco.registro.clear();
        // A round trip of the focus with no edit in between logs nothing.
        banco.texto().setFocus();
        banco.otro->setFocus();
        QVERIFY(banco.registro.isEmpty());
    }

    void sinGrabarUndo()
    {
        // While an undo applies its edit, the host hears of line changes only.
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        // grabaUndo is turned off, as it is while an undo applies its edit.
        banco.control->historial().grabaUndo = false;
        banco.control->setSelText(QStringLiteral("\r\n"));
        // No change or SelChange reaches the log and no snapshot is added, yet the line count
        // becomes 2.
        QCOMPARE(banco.registro, (QStringList{"descolorea 2", "colorea 1", "CambioDeLinea 2"}));
        QCOMPARE(banco.control->historial().listaUndo.size(), 1);
        QCOMPARE(banco.control->TotalLineas(), 2);
    }

    // With ocupado set, the text box still takes the Enter. The host hears nothing, though, and
    // the control's line count and history stay as they were.
    void ocupadoIgnoraLaCaja()
    {
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        banco.estado().ocupado = true;
        pulsa(&banco.texto(), QStringLiteral("Enter"));
        pulsa(&banco.texto(), QStringLiteral("Ctrl+Shift+Left"));
        QTest::mouseClick(banco.texto().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(banco.control->Text(), QStringLiteral("ab\r\n"));
        QVERIFY(banco.registro.isEmpty());
        QCOMPARE(banco.control->TotalLineas(), 1);
        QCOMPARE(banco.control->historial().listaUndo.size(), 1);
    }

    void borraTodo()
    {
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab\r\ncd"), 3);
        // Clearing logs a single change, leaves one empty line and empties the undo list.
        banco.control->BorraTodo();
        QCOMPARE(banco.registro.count(QStringLiteral("change")), 1);
        QCOMPARE(banco.control->Text(), QString());
        QCOMPARE(banco.control->TotalLineas(), 1);
        QVERIFY(banco.control->historial().listaUndo.isEmpty());
        // The text typed next is black.
        pulsa(&banco.texto(), QStringLiteral("x"));
        QCOMPARE(banco.texto().documentoCRLF().colorEn(0), QColor(Qt::black));
    }

    // Positions in "ab\r\n\r\ncde\r\nf", where CR and LF each count as one: the four lines start
    // at 0, 4, 6 and 11.
    void lineaYColumna_data()
    {
        QTest::addColumn<qint32>("posicion");
        QTest::addColumn<qint32>("linea");
        QTest::addColumn<qint32>("columna");
        QTest::addRow("start") << 0 << 1 << 1;
        QTest::addRow("end of the first line") << 2 << 1 << 3;
        QTest::addRow("empty line") << 4 << 2 << 1;
        QTest::addRow("inside the third line") << 8 << 3 << 3;
        QTest::addRow("end of the text") << 12 << 4 << 2;
    }
    void lineaYColumna()
    {
        QFETCH(qint32, posicion);
        QFETCH(qint32, linea);
        QFETCH(qint32, columna);
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab\r\n\r\ncde\r\nf"), posicion);
        QCOMPARE(banco.control->LineaActual(), linea);
        QCOMPARE(banco.control->ColumnaActual(), columna);
        QCOMPARE(banco.control->ContenidoLinea(3), QStringLiteral("cde"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, banco.control->ContenidoLinea(6));
    }

    void lineasDe32Bits()
    {
        // Positions and lines past 32767 come back whole.
        BancoLumora banco;
        QStringList lineas;
        for (int i = 0; i < 40000; ++i)
            lineas << QStringLiteral("x");
        // Every line but the last is "x" plus CR LF, three positions in all, so line n starts at 3
        // × (n - 1).
        banco.empieza(lineas.join(QStringLiteral("\r\n")), 0);
        // 3 × 39999 = 119997, which is the start of the last line.
        banco.control->setSelStart(119997);
        QCOMPARE(banco.control->SelStart(), 119997);
        QCOMPARE(banco.control->LineaActual(), 40000);
        QCOMPARE(banco.control->ColumnaActual(), 1);
        QCOMPARE(banco.control->TotalLineas(), 40000);
        // Moving the caret logs the new line and the selection change, and nothing else.
        QCOMPARE(banco.registro, (QStringList{"CambioDeLinea 40000", "SelChange"}));
    }

    void fallosLiberanGuardas_data()
    {
        QTest::addColumn<bool>("pegado");
        QTest::addRow("colouring the line left behind") << false;
        QTest::addRow("colouring a pasted range") << true;
    }
    // Makes colouring throw, either for the line being left or for a pending paste, then checks
    // that the control recovers.
    void fallosLiberanGuardas()
    {
        QFETCH(bool, pegado);
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab\r\ncd"), 0);
        const QRect lugar = banco.texto().geometry();
        // The two flags are set opposite to each other, so each row takes exactly one colouring
        // path.
        banco.estado().lineaModificada = !pegado;
        banco.estado().pegadoPendiente = pegado;
        banco.control->fallaAlColorear = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, banco.control->setSelStart(4));
        // The text box is back in place, and the pipeline still answers.
        QVERIFY(!banco.control->textoDesplazado());
        QCOMPARE(banco.texto().geometry(), lugar);
        banco.control->fallaAlColorear = false;
        banco.registro.clear();
        // A key pressed after the failure still produces change and SelChange, so the pipeline
        // keeps working.
        pulsa(&banco.texto(), QStringLiteral("x"));
        QVERIFY(banco.registro.contains(QStringLiteral("change")));
        QVERIFY(banco.registro.contains(QStringLiteral("SelChange")));
    }

    void falloAlRecolorearLineaDeError()
    {
        // The line marked in error is recoloured on each change; a failure
        // there still gives lineaModificada back its value.
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab\r\ncd"), 1);
        banco.estado().lineaError = 2;
        banco.estado().lineaModificada = true;
        banco.control->fallaAlColorear = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, banco.control->setSelText(QStringLiteral("x")));
        QVERIFY(banco.estado().lineaModificada);
    }

    void destruirConElFoco()
    {
        // Destroyed while its text has the focus and a line is being edited.
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 2);
        pulsa(&banco.texto(), QStringLiteral("x"));
        QVERIFY(banco.texto().hasFocus());
        banco.registro.clear();
        // Deleting the control while a line is being edited adds nothing to the log.
        delete banco.control;
        banco.control = nullptr;
        QVERIFY(banco.registro.isEmpty());
    }

    // Each row names where a left click lands and lists the mouse events the host should get. In
    // every row the focus is expected back in the text box.
    void clics_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QStringList>("registro");
        QTest::addRow("text box") << "texto" << QStringList{"MouseDown 1 0 150 75", "MouseUp 1 0 150 75", "Click"};
        // The double click logs no second MouseDown; its release gives a second MouseUp.
        QTest::addRow("double click") << "doble"
                                      << QStringList{"MouseDown 1 0 150 75", "MouseUp 1 0 150 75", "Click",
                                                     "MouseUp 1 0 150 75"};
        // A click on the control's own surface reaches the host as Click only.
        QTest::addRow("control's own surface") << "borde" << QStringList{"Click"};
        // Clicks on the margin strip and on its button give the host no mouse event.
        QTest::addRow("margin strip") << "franja" << QStringList{};
        QTest::addRow("margin button") << "boton" << QStringList{};
    }
    void clics()
    {
        QFETCH(QString, donde);
        QFETCH(QStringList, registro);
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 0);
        // The focus starts somewhere else, so the final check shows that each click hands it to
        // the text box.
        banco.otro->setFocus();
        const QPoint punto(10, 5);
        if (donde == QLatin1String("texto"))
            QTest::mouseClick(banco.texto().viewport(), Qt::LeftButton, {}, punto);
        else if (donde == QLatin1String("doble")) {
            // A window system sends a click, then a double click in place of
            // the second press, then its release.
            QTest::mouseClick(banco.texto().viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(banco.texto().viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseRelease(banco.texto().viewport(), Qt::LeftButton, {}, punto);
        }
        else if (donde == QLatin1String("borde"))
            QTest::mouseClick(banco.control, Qt::LeftButton, {}, QPoint(1, 1));
        else if (donde == QLatin1String("franja"))
            QTest::mouseClick(&banco.control->debugBox(), Qt::LeftButton, {}, punto);
        else
            QTest::mouseClick(&banco.control->controlSpace(), Qt::LeftButton, {}, QPoint(2, 2));
        // Only Mouse and Click entries are compared; key and selection entries are filtered out.
        QCOMPARE(banco.registro.filter(QRegularExpression("^(Mouse|Click)")), registro);
        QCOMPARE(QApplication::focusWidget(), &banco.texto());
    }
};

// QTEST_MAIN creates the application object that these widget tests need.
QTEST_MAIN(TstEdicionLumora)
#include "tst_edicion_lumora.moc"
