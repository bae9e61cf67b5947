// What the text control needs of text without a widget: line extraction,
// tab spaces, positions that count CR LF as two characters, colours that
// are not edits, Windows key codes and the undo store.
#include "textcontrol/logica/CodigosWindows.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/GeneralLumora.h"
#include "textcontrol/logica/HistorialUndo.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>
#include <stdexcept>

namespace {

// A document and its CR LF view.
struct Documento
{
    // An empty argument skips setTexto, and clearing the modified flag afterwards keeps the
    // starting text from counting as an edit. Both coloresNoSonEdiciones and
    // edicionesMarcanModificado rely on starting unmodified.
    explicit Documento(const QString& texto = QString())
    {
        if (!texto.isEmpty())
            vista.setTexto(texto);
        vista.limpiaModificado();
    }
    QTextDocument doc;
    // The view is built from &doc, so doc has to be declared first: members are initialised in
    // declaration order.
    DocumentoCRLF vista{&doc};
};

// Lines "ab", "", "cde" and "f": a0 b1 CR2 LF3 CR4 LF5 c6 d7 e8 CR9 LF10 f11.
const QString mezcla = QStringLiteral("ab\r\n\r\ncde\r\nf");

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table of rows for the
// slot of the same name, which is run once per row.
class TstTextoLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dameLineaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint32>("linea");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("falla");
        QTest::addRow("empty text, line 1") << QString() << 1 << QString() << false;
        QTest::addRow("empty text, line 0") << QString() << 0 << QString() << false;
        QTest::addRow("first of two") << "ab\r\ncd" << 1 << "ab" << false;
        QTest::addRow("second of two") << "ab\r\ncd" << 2 << "cd" << false;
        QTest::addRow("past the last line") << "ab\r\ncd" << 3 << QString() << true;
        QTest::addRow("after a final line end") << "ab\r\ncd\r\n" << 3 << QString() << false;
        QTest::addRow("two past a final line end") << "ab\r\ncd\r\n" << 4 << QString() << true;
        QTest::addRow("empty line in the middle") << mezcla << 2 << QString() << false;
        QTest::addRow("line after an empty one") << mezcla << 3 << "cde" << false;
        QTest::addRow("line 0") << "ab" << 0 << QString() << true;
        QTest::addRow("negative line") << "ab" << -1 << QString() << true;
        QTest::addRow("largest line number") << "ab" << std::numeric_limits<qint32>::max() << QString() << true;
    }
    // falla decides whether the call must throw std::invalid_argument or must return esperado.
    void dameLineaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(qint32, linea);
        QFETCH(QString, esperado);
        QFETCH(bool, falla);
        if (falla)
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GeneralLumora::dameLineaTexto(linea, texto));
        else
            QCOMPARE(GeneralLumora::dameLineaTexto(linea, texto), esperado);
    }

    // The result is n times m spaces, so 3 x 2 gives 6. A zero or negative factor gives an empty
    // string. The 40000 row is larger than a signed 16-bit count can hold.
    void espaciosTabulador_data()
    {
        QTest::addColumn<qint32>("n");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<qsizetype>("espacios");
        QTest::addRow("1 x 4") << 1 << 4 << qsizetype(4);
        QTest::addRow("3 x 2") << 3 << 2 << qsizetype(6);
        QTest::addRow("1 x 0") << 1 << 0 << qsizetype(0);
        QTest::addRow("0 x 4") << 0 << 4 << qsizetype(0);
        QTest::addRow("1 x -4") << 1 << -4 << qsizetype(0);
        QTest::addRow("past 16 bits") << 2 << 20000 << qsizetype(40000);
    }
    void espaciosTabulador()
    {
        QFETCH(qint32, n);
        QFETCH(qint32, m);
        QFETCH(qsizetype, espacios);
        QCOMPARE(GeneralLumora::espaciosTabulador(n, m), QString(espacios, QLatin1Char(' ')));
    }

    // posicion counts CR LF as two characters, and enDocumento is where the QTextDocument holds
    // it, one character per line end. For 11, the LFs at 3, 5 and 10 come before it, so 11 - 3 =
    // 8. Positions outside 0..12 are clamped first: 99 gives 9 and -5 gives 0.
    void posiciones_data()
    {
        QTest::addColumn<qint32>("posicion");
        QTest::addColumn<qint32>("enDocumento");
        QTest::addColumn<qint32>("linea");
        QTest::addRow("start") << 0 << 0 << 0;
        QTest::addRow("carriage return ends its line") << 2 << 2 << 0;
        QTest::addRow("line feed stands for the line end") << 3 << 2 << 0;
        QTest::addRow("empty line") << 4 << 3 << 1;
        QTest::addRow("line feed of the empty line") << 5 << 3 << 1;
        QTest::addRow("third line") << 6 << 4 << 2;
        QTest::addRow("end of the third line") << 9 << 7 << 2;
        QTest::addRow("last line") << 11 << 8 << 3;
        QTest::addRow("end of the text") << 12 << 9 << 3;
        QTest::addRow("past the end") << 99 << 9 << 3;
        QTest::addRow("negative") << -5 << 0 << 0;
    }
    void posiciones()
    {
        QFETCH(qint32, posicion);
        QFETCH(qint32, enDocumento);
        QFETCH(qint32, linea);
        Documento d(mezcla);
        QCOMPARE(d.vista.aDocumento(posicion), enDocumento);
        QCOMPARE(d.vista.lineaDeCaracter(posicion), linea);
        // Back from the document, a position inside a line end lands on its CR.
        const qint32 ida = std::clamp(posicion, 0, 12);
        // ida repeats the clamp, so 99 returns as 12. The LFs at 3, 5 and 10 share a document
        // position with their CR, so they come back one lower: 3 goes to 2, and 2 returns 2.
        QCOMPARE(d.vista.desdeDocumento(enDocumento), ida == 3 || ida == 5 || ida == 10 ? ida - 1 : ida);
    }

    // dado is what is stored and texto what texto() must give back. Lone LF and lone CR both come
    // back as CR LF: "ab\n\r\ncde\rf" becomes mezcla. inicios holds each line's start in CR LF
    // counting. Empty text still has one line at 0.
    void lineas_data()
    {
        QTest::addColumn<QString>("dado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<qint32>>("inicios");
        QTest::addRow("empty") << QString() << QString() << QList<qint32>{0};
        QTest::addRow("mixed lines") << mezcla << mezcla << QList<qint32>{0, 4, 6, 11};
        QTest::addRow("final line end") << "ab\r\n" << "ab\r\n" << QList<qint32>{0, 4};
        QTest::addRow("lone LF and lone CR are line ends")
            << "ab\n\r\ncde\rf" << mezcla << QList<qint32>{0, 4, 6, 11};
        QTest::addRow("no-break space kept") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b")
                                             << QList<qint32>{0};
    }
    // indiceLinea answers -1 for a negative index and for the index equal to the line count, one
    // past the last line.
    void lineas()
    {
        QFETCH(QString, dado);
        QFETCH(QString, texto);
        QFETCH(QList<qint32>, inicios);
        Documento d(dado);
        QCOMPARE(d.vista.texto(), texto);
        QCOMPARE(d.vista.longitud(), qint32(texto.size()));
        QCOMPARE(d.vista.numeroLineas(), qint32(inicios.size()));
        for (qint32 i = 0; i < inicios.size(); ++i)
            QCOMPARE(d.vista.indiceLinea(i), inicios.at(i));
        QCOMPARE(d.vista.indiceLinea(qint32(inicios.size())), -1);
        QCOMPARE(d.vista.indiceLinea(-1), -1);
    }

    void posicionesDe32Bits()
    {
        // 40,000 lines of "x": positions and lines well past 32767.
        QStringList lineas;
        for (int i = 0; i < 40000; ++i)
            lineas << QStringLiteral("x");
        Documento d(lineas.join(QStringLiteral("\r\n")));
        QCOMPARE(d.vista.numeroLineas(), 40000);
        QCOMPARE(d.vista.indiceLinea(39999), 119997);
        QCOMPARE(d.vista.lineaDeCaracter(119997), 39999);
        QCOMPARE(d.vista.longitud(), 119998);
    }

    // Neither bold formatting nor painting may set the modified flag or emit textoEditado. Both
    // take ranges in CR LF counting, so 0..12 covers all of mezcla.
    void coloresNoSonEdiciones()
    {
        Documento d(mezcla);
        QSignalSpy editado(&d.vista, &DocumentoCRLF::textoEditado);
        QTextCharFormat negrita;
        negrita.setFontWeight(QFont::Bold);
        d.vista.aplicaFormato(0, 12, negrita);
        d.vista.pintaRango(0, 6, Qt::red);
        QVERIFY(!d.vista.modificado());
        QCOMPARE(editado.count(), 0);
        // The colour covers a, b and the empty line, and nothing else changed.
        QCOMPARE(d.vista.colorEn(0), QColor(Qt::red));
        QCOMPARE(d.vista.colorEn(1), QColor(Qt::red));
        QCOMPARE(d.vista.colorEn(2), QColor()); // a line end has no colour to show
        // c at 6 stays uncoloured, so the painted range 0..6 stops before position 6. It covers a,
        // b and the two line ends.
        QCOMPARE(d.vista.colorEn(6), QColor());
        QTextCursor cursor(&d.doc);
        cursor.setPosition(1);
        // The cursor works in document positions. charFormat gives the format of the character
        // before position 1, which is a.
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(d.vista.texto(), mezcla);
    }

    // An insert made straight on the QTextDocument, bypassing the view, still counts as one edit.
    // setTexto after limpiaModificado counts as a second edit, and it leaves no colour behind.
    void edicionesMarcanModificado()
    {
        Documento d(QStringLiteral("ab"));
        QSignalSpy editado(&d.vista, &DocumentoCRLF::textoEditado);
        QTextCursor cursor(&d.doc);
        cursor.setPosition(1);
        cursor.insertText(QStringLiteral("x"));
        QVERIFY(d.vista.modificado());
        QCOMPARE(editado.count(), 1);
        QCOMPARE(d.vista.texto(), QStringLiteral("axb"));
        d.vista.limpiaModificado();
        d.vista.setTexto(QStringLiteral("ab"));
        QVERIFY(d.vista.modificado());
        QCOMPARE(editado.count(), 2);
        QCOMPARE(d.vista.colorEn(0), QColor());
    }

    // keyCode, shift and keyAscii are the Windows values for a Qt key and modifiers. In this table
    // Shift gives 1, Ctrl 2 and Ctrl+Alt 6, and the keypad modifier adds nothing. Ctrl+V gives 22,
    // the control character in its text. Keys with no text give keyAscii 0, and keypad 5 gets a
    // key code apart from 5's while keeping 53.
    void codigosTecla_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint16>("keyCode");
        QTest::addColumn<qint16>("shift");
        QTest::addColumn<qint16>("keyAscii");
        QTest::addRow("a") << int(Qt::Key_A) << 0 << "a" << qint16(65) << qint16(0) << qint16(97);
        QTest::addRow("Shift+a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << qint16(65) << qint16(1)
                                 << qint16(65);
        QTest::addRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << qint16(86) << qint16(2)
                                << qint16(22);
        QTest::addRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << QString() << qint16(45)
                                      << qint16(1) << qint16(0);
        QTest::addRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << qint16(13) << qint16(0) << qint16(13);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << qint16(13)
                                      << qint16(0) << qint16(13);
        QTest::addRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << qint16(101) << qint16(0)
                                  << qint16(53);
        QTest::addRow("shifted digit") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!" << qint16(49)
                                       << qint16(1) << qint16(33);
        QTest::addRow("euro sign") << int(Qt::Key_unknown) << 0 << QStringLiteral("\u20ac") << qint16(255)
                                   << qint16(0) << qint16(128);
        QTest::addRow("outside the code page") << int(Qt::Key_unknown) << 0 << QStringLiteral("\u0416")
                                               << qint16(255) << qint16(0) << qint16(63);
        QTest::addRow("Ctrl+Alt+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::AltModifier)
                                         << QString() << qint16(46) << qint16(6) << qint16(0);
    }
    // modificadores rebuilds the Qt modifiers from the shift value, which has no keypad bit, so
    // the keypad flag is masked off before comparing.
    void codigosTecla()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, texto);
        QFETCH(qint16, keyCode);
        QFETCH(qint16, shift);
        QFETCH(qint16, keyAscii);
        const auto m = Qt::KeyboardModifiers(modificadores);
        QCOMPARE(CodigosWindows::codigoTecla(tecla, m), keyCode);
        QCOMPARE(CodigosWindows::shift(m), shift);
        QCOMPARE(CodigosWindows::codigoCaracter(tecla, m, texto), keyAscii);
        QCOMPARE(CodigosWindows::modificadores(shift), m & ~Qt::KeypadModifier);
        // Keypad rows are skipped: keypad Enter shares 13 with Return. The round trip compares
        // codes, not Qt keys, so Key_Exclam may come back as any key with code 49.
        if (keyCode != CodigosWindows::sinCodigo && !(m & Qt::KeypadModifier))
            QCOMPARE(CodigosWindows::codigoTecla(CodigosWindows::teclaQt(keyCode), {}), keyCode);
    }

    // Even with grabaUndo false, the second registra still adds an entry and empties the redo
    // list. InicializaUndosYRedos must empty the undo list and set grabaUndo back to true.
    void historialUndo()
    {
        HistorialUndo h;
        h.registra(1, 1, QStringLiteral("a"));
        h.listaRedo.append(UndoElement{0, 0, QString()});
        h.grabaUndo = false;
        h.registra(2, 2, QStringLiteral("ab"));
        QCOMPARE(h.listaUndo.size(), 2);
        QVERIFY(h.listaRedo.isEmpty());
        QCOMPARE(h.listaUndo.last().Text.texto(), QStringLiteral("ab"));
        h.InicializaUndosYRedos();
        QVERIFY(h.listaUndo.isEmpty());
        QVERIFY(h.grabaUndo);
    }
};

// QTEST_MAIN supplies main and runs every slot. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstTextoLumora)
#include "tst_texto_lumora.moc"
