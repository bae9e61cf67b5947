// The text control's language and history without a widget: snapshots
// that share their text, the edits undo and redo make, colouring a document
// by tokens, the language definition members, and the reading state shared
// by token reading and parsing.
#include "grammar/Arbol.h"
#include "textcontrol/logica/ColoreadoTokens.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/logica/LenguajeLumora.h"
#include "textcontrol/logica/TextoCompartido.h"
#include "grammar/TipoExpReg.h"
#include "tests/grammar/hojasArbol.h"

#include <QSet>
#include <QTest>
#include <QTextDocument>

#include <stdexcept>

namespace {

// A Windows colour value (0x00BBGGRR) as a colour.
QColor bgr(qint32 c)
{
    // Takes the low byte as red, the next as green and the third as blue, and ignores the top
    // byte; for example 0x800000 gives QColor(0, 0, 128), a dark blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A text of n lines of assembly-like statements.
QString lineas(int n)
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << QStringLiteral("etiqueta%1:  MOV A, %2h ; linea %1").arg(i).arg(i % 256, 2, 16, QLatin1Char('0'));
    // The lines are joined by CR LF with none after the last one, so n = 0 gives an empty string
    // and n = 1 gives a single line with no line end.
    return t.join(QStringLiteral("\r\n"));
}

// A document and its CR LF view.
struct Documento
{
    // The modified flag is cleared after the text is set, so a later check of modificado() sees
    // only what colouring did: the colouring rows expect it to stay false, and the correction rows
    // expect it to be true exactly when a word was rewritten.
    explicit Documento(const QString& texto)
    {
        vista.setTexto(texto);
        vista.limpiaModificado();
    }
    QTextDocument doc;
    // Members are built in declaration order, so doc already exists when its address is handed to
    // the view; on destruction the view goes first.
    DocumentoCRLF vista{&doc};
};

// Colours of some kinds, set before the definitions take them.
constexpr qint32 rojo = 0x0000FF;
// Each of these values differs from the others, so every kind can be told apart in the key used by
// the colouring rows: rojo is pure red, verde green 128, azul blue 128 and gris 128 on every
// channel.
constexpr qint32 verde = 0x008000;
constexpr qint32 azul = 0x800000;
constexpr qint32 gris = 0x808080;

// A small language: a reserved word, an operator, numbers, names, a line
// comment and a fixed-spelling register.
void defineLenguaje(LenguajeLumora& l)
{
    l.lexico.ColorPR = azul;
    l.lexico.ColorOperadores = rojo;
    l.lexico.ColorNumeros = verde;
    l.lexico.ColorComentarios = gris;
    // Both arguments are passed as references: an empty token comes back as the lower-case lexeme,
    // so this definition is named "while", as palabraReservada shows.
    QString w = QStringLiteral("while");
    QString token;
    QCOMPARE(l.SetPalabraReservada(w, token), QString());
    // The pattern escapes the plus sign, so it matches a literal "+"; every Set call returns an
    // empty string on success and a message on a bad pattern.
    QCOMPARE(l.SetOperador(QStringLiteral("\\+"), QStringLiteral("mas")), QString());
    // The register is defined with Lumora_AutoExpReg: the correction rows expect "sp" to be
    // rewritten as "SP" and left without a colour.
    QCOMPARE(l.SetER(QStringLiteral("SP"), QStringLiteral("sp"), true, Lumora_AutoExpReg), QString());
    QCOMPARE(l.SetER(QStringLiteral("[0-9]+"), QStringLiteral("num"), true, Lumora_Numero), QString());
    QCOMPARE(l.SetER(QStringLiteral("[a-zA-Z]+"), QStringLiteral("id"), true, Lumora_ExpReg), QString());
    // The line comment's pattern, as comentarioYColorDado checks, runs from "//" to a line feed or
    // to the end of the text.
    QCOMPARE(l.SetComentarioLinea(QStringLiteral("//")), QString());
}

using prueba::hojas;

} // namespace

// Each slot that has a twin ending in _data runs once per row that the twin adds, with the row's
// values fetched by column name.
class TstLenguajeLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- Snapshots ----------------------------------------------------------

    void textoCompartido_data()
    {
        // nuevosTrozos is an upper bound: the number of pieces of the new snapshot whose buffer is
        // not one of the old snapshot's.
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<int>("nuevosTrozos");
        const QString base = lineas(1000);
        const qsizetype medio = base.size() / 2;
        // One character typed in the middle may leave at most two pieces that are new; typing at
        // either end allows only one.
        QTest::addRow("typed in the middle") << QString(base).insert(medio, u'x') << 2;
        QTest::addRow("typed at the start") << u'x' + base << 1;
        QTest::addRow("typed at the end") << base + u'x' << 1;
        QTest::addRow("a stretch deleted") << QString(base).remove(medio, 5000) << 2;
        QTest::addRow("line end typed") << QString(base).insert(medio, QStringLiteral("\r\n")) << 2;
        // Unchanged text must reuse every old buffer, and the empty text must build no new piece
        // at all.
        QTest::addRow("nothing changed") << base << 0;
        QTest::addRow("emptied") << QString() << 0;
        // A text of the same length made only of 'z' shares nothing with the old one, so the bound
        // is loosened to 1000.
        QTest::addRow("all replaced") << QString(base.size(), u'z') << 1000;
    }
    void textoCompartido()
    {
        QFETCH(QString, nuevo);
        QFETCH(int, nuevosTrozos);
        // The old snapshot is built from the same 1000-line text that the rows changed, so desde
        // compares like with like.
        const TextoCompartido anterior(lineas(1000));
        const TextoCompartido t = TextoCompartido::desde(nuevo, anterior);
        // The snapshot must give back the new text exactly, and its size as a qint32, whatever
        // pieces it reuses.
        QCOMPARE(t.texto(), nuevo);
        QCOMPARE(t.size(), qint32(nuevo.size()));
        // Only the pieces around the change are new; the rest are the old
        // text's own buffers.
        QSet<const QChar*> viejos;
        // Buffers are compared by address and not by content: a piece counts as shared only when
        // it is the very same buffer.
        for (const QString& trozo : anterior.trozos())
            viejos.insert(trozo.constData());
        int nuevos = 0;
        for (const QString& trozo : t.trozos())
            nuevos += viejos.contains(trozo.constData()) ? 0 : 1;
        // On failure, the message prints the count that was found.
        QVERIFY2(nuevos <= nuevosTrozos, qPrintable(QString::number(nuevos)));
    }

    void cienEdicionesDeUnTextoLargo()
    {
        // 100 keys typed into a 10,000-line text: the snapshots share the
        // text, so they hold a few copies' worth of it, not a hundred.
        QString texto = lineas(10000);
        // The bytes one full copy of the text takes: two bytes per QChar.
        const qint64 unaCopia = qint64(texto.size()) * qint64(sizeof(QChar));
        HistorialUndo h;
        // The first argument is the caret and the second the length; the first snapshot is the
        // untouched text with the caret at 0.
        h.registra(0, qint32(texto.size()), texto);
        qsizetype caret = texto.size() / 2;
        for (int i = 0; i < 100; ++i) {
            // Each key goes in at the caret, and the post-increment puts the next key after it, so
            // the letters a, b, c … z, a … land in typing order and each snapshot is recorded with
            // the caret just after its key.
            texto.insert(caret++, QChar(u'a' + i % 26));
            h.registra(qint32(caret), qint32(texto.size()), texto);
        }
        QCOMPARE(h.listaUndo.last().Text.texto(), texto);
        // With 101 snapshots of a text of about 10,000 lines, fewer than five copies' worth of
        // retained bytes can only hold if the snapshots share their text.
        QVERIFY2(h.bytesRetenidos() < 5 * unaCopia, qPrintable(QString::number(h.bytesRetenidos())));
        // Each of the 100 undos gets back exactly the text before the key.
        for (int i = 0; i < 100; ++i) {
            // preparaUndo gets the current text and returns an edit only when there is something
            // to undo; the edit is applied by the caller, and the step is taken only when
            // confirmaUndo is called.
            const auto e = h.preparaUndo(texto);
            QVERIFY(e);
            texto = e->aplicadaA(texto);
            h.confirmaUndo();
            // After each confirmation, the newest snapshot left in the undo list is the text that
            // the edit produced.
            QCOMPARE(texto, h.listaUndo.last().Text.texto());
        }
        // One hundred undos lead back to the first text, since each undoes exactly one key.
        QCOMPARE(texto, lineas(10000));
    }

    // --- Undo and redo edits -------------------------------------------------

    void diferenciaTextos_data()
    {
        // The rows agree with taking a stretch as long as the length difference from the longer
        // text, ending just before index posicion - 1: for "abcde" and position 4 that is indexes
        // 1 to 2, "bc"; a start below 0 gives the whole longer text.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<qint32>("posicion");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("the longer second") << "abc" << "abcde" << 4 << "bc";
        QTest::addRow("the longer first") << "abcxyd" << "abcd" << 6 << "xy";
        // Texts of the same length differ by nothing in length, so the result is empty.
        QTest::addRow("same length") << "abc" << "xyz" << 2 << "";
        QTest::addRow("before the start: all of it") << "abc" << "abcde" << 2 << "abcde";
    }
    void diferenciaTextos()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(qint32, posicion);
        QFETCH(QString, esperado);
        QCOMPARE(HistorialUndo::diferenciaTextos(a, b, posicion), esperado);
    }

    void deshacerYRehacer_data()
    {
        // inicio, quitar and poner describe the undo edit applied to despues: at index inicio,
        // remove quitar characters and put poner in their place; selecciona says whether the
        // restored stretch is left selected.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("caretAntes");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<int>("caretDespues");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("quitar");
        QTest::addColumn<QString>("poner");
        QTest::addColumn<bool>("selecciona");
        // Changes at the caret, undone by their place.
        QTest::addRow("typed character") << "a" << 1 << "ab" << 2 << 1 << 1 << "" << false;
        QTest::addRow("pasted stretch") << "ad" << 1 << "abcd" << 3 << 1 << 2 << "" << false;
        // "agh" gets "bcdef" back at index 1, and those five characters are selected; the single
        // character restored by the next row is not.
        QTest::addRow("five deleted: back selected") << "abcdefgh" << 6 << "agh" << 1 << 1 << 0 << "bcdef" << true;
        QTest::addRow("one deleted: caret after") << "abc" << 2 << "ac" << 1 << 1 << 0 << "b" << false;
        // The CR LF pair is put back as a whole, two characters at index 2, leaving the caret
        // after it.
        QTest::addRow("line end deleted: caret after") << "ab\r\ncd" << 4 << "abcd" << 2 << 2 << 0 << "\r\n" << false;
        // Changes the caret does not locate: the stretch that differs.
        QTest::addRow("equal length replaced") << "abc" << 3 << "xbc" << 1 << 0 << 1 << "a" << false;
        QTest::addRow("selection replaced by less") << "hello world" << 11 << "hello X" << 7 << 6 << 1 << "world"
                                                    << true;
        QTest::addRow("selection replaced by more") << "ab" << 2 << "axyz" << 4 << 1 << 3 << "b" << false;
        // The host set the text and left the caret at 0, so the place comes from the difference:
        // the three characters "XYZ" at index 6 are removed.
        QTest::addRow("text set by the host, caret at 0") << "abcdef" << 6 << "abcdefXYZ" << 0 << 6 << 3 << ""
                                                          << false;
        // Removing the CR LF left the caret at 1 both before and after, and the edit puts both
        // characters back at index 1.
        QTest::addRow("line end split by the change") << "a\r\nb" << 1 << "ab" << 1 << 1 << 0 << "\r\n" << false;
    }
    void deshacerYRehacer()
    {
        QFETCH(QString, antes);
        QFETCH(int, caretAntes);
        QFETCH(QString, despues);
        QFETCH(int, caretDespues);
        QFETCH(int, inicio);
        QFETCH(int, quitar);
        QFETCH(QString, poner);
        QFETCH(bool, selecciona);
        HistorialUndo h;
        // Two snapshots, before and after, so there is exactly one step to undo.
        h.registra(caretAntes, qint32(antes.size()), antes);
        h.registra(caretDespues, qint32(despues.size()), despues);

        const auto u = h.preparaUndo(despues);
        QVERIFY(u);
        QCOMPARE(u->inicio, inicio);
        QCOMPARE(u->quitar, quitar);
        QCOMPARE(u->poner, poner);
        QCOMPARE(u->selecciona, selecciona);
        // Applying the undo edit to the later text must give back the earlier text exactly.
        QCOMPARE(u->aplicadaA(despues), antes);
        h.confirmaUndo();
        // Confirming moves the one step from the undo list to the redo list, which leaves the
        // first snapshot alone in the undo list.
        QCOMPARE(h.listaUndo.size(), 1);
        QCOMPARE(h.listaRedo.size(), 1);

        const auto r = h.preparaRedo(antes);
        QVERIFY(r);
        QCOMPARE(r->aplicadaA(antes), despues);
        h.confirmaRedo();
        // The redo moves the step back, so the undo list holds two snapshots again and nothing is
        // left to redo.
        QCOMPARE(h.listaUndo.size(), 2);
        QVERIFY(h.listaRedo.isEmpty());
    }

    void nadaQueDeshacer()
    {
        HistorialUndo h;
        // An empty history has nothing to undo or redo.
        QVERIFY(!h.preparaUndo(QString()));
        QVERIFY(!h.preparaRedo(QString()));
        h.registra(1, 1, QStringLiteral("a"));
        // A single snapshot is only the starting point, so there is still nothing to undo.
        QVERIFY(!h.preparaUndo(QStringLiteral("a")));
        h.registra(2, 2, QStringLiteral("ab"));
        // With grabaUndo off, even a history of two snapshots gives no undo edit.
        h.grabaUndo = false;
        QVERIFY(!h.preparaUndo(QStringLiteral("ab")));
    }

    // --- Colouring ------------------------------------------------------------

    void colorea_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint32>("inicio");
        QTest::addColumn<qint32>("fin"); // -1: the end of the text
        // Each key letter stands for one character's colour: p reserved word, r operator, n
        // number, c comment, and a dot for a character with no colour set.
        QTest::addColumn<QString>("colores"); // per character: p r n c plain . untouched
        // "x" is a name and gets no colour; the comment colour covers "// c" but stops before CR
        // LF, and the "y" on the next line stays plain.
        QTest::addRow("every kind") << "while x+12 // c\r\ny" << 0 << -1 << "ppppp..rnn.cccc...";
        // Only index 5 onward is coloured: "2" and "+" get their colours, while "+1" before the
        // stretch stays untouched.
        QTest::addRow("one line alone") << "x+1\r\n2+y" << 5 << -1 << ".....nr.";
        // A stretch that starts and ends inside "while" leaves the word uncoloured.
        QTest::addRow("a stretch inside a word") << "while" << 1 << 4 << ".....";
        // An end before the start is an empty stretch and colours nothing.
        QTest::addRow("empty stretch") << "1+2" << 2 << 1 << "...";
        // A comment with no line end after it still gets its colour, up to the end of the text.
        QTest::addRow("comment on the last line") << "1 //x" << 0 << -1 << "n.ccc";
    }
    void colorea()
    {
        QFETCH(QString, texto);
        QFETCH(qint32, inicio);
        QFETCH(qint32, fin);
        QFETCH(QString, colores);
        LenguajeLumora l;
        defineLenguaje(l);
        Documento d(texto);
        // -1 is replaced by the whole length; false asks for no corrections, and bgr turns the
        // language's values into the colours that are set.
        ColoreadoTokens::colorea(d.vista, l.lexico, inicio, fin < 0 ? d.vista.longitud() : fin, false, bgr);
        const QHash<QChar, QColor> clave = {{u'p', bgr(azul)}, {u'r', bgr(rojo)}, {u'n', bgr(verde)},
                                           {u'c', bgr(gris)}, {u'.', QColor()}};
        QString visto;
        for (qint32 i = 0; i < d.vista.longitud(); ++i) {
            const QColor c = d.vista.colorEn(i);
            // A colour that is in no key entry shows as '?', so an unexpected colour fails the
            // comparison visibly; an invalid QColor means no colour was set.
            visto += clave.key(c, u'?');
        }
        QCOMPARE(visto, colores);
        // Colouring alone must not mark the document as modified.
        QVERIFY(!d.vista.modificado());
    }

    void coincidenciaVaciaAvanza()
    {
        LenguajeLumora l;
        l.lexico.ColorNumeros = verde;
        // "x*" also matches the empty string, even at "a", where no x stands.
        QCOMPARE(l.SetER(QStringLiteral("x*"), QStringLiteral("equis"), true, Lumora_Numero), QString());
        Documento d(QStringLiteral("axxb"));
        ColoreadoTokens::colorea(d.vista, l.lexico, 0, 4, false, bgr);
        // The empty match at "a" colours nothing, and reading goes on: both x after it are still
        // found and coloured as a number, and "b" stays plain.
        QCOMPARE(d.vista.colorEn(0), QColor());
        QCOMPARE(d.vista.colorEn(1), bgr(verde));
        QCOMPARE(d.vista.colorEn(2), bgr(verde));
        QCOMPARE(d.vista.colorEn(3), QColor());
    }

    void correccion_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("corrige");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("corregidas");
        // Corrections spell reserved words as defined, whatever case they were typed in; the count
        // is the number of words rewritten.
        QTest::addRow("reserved word") << "WHILE x" << true << "while x" << 1;
        QTest::addRow("mixed case") << "wHiLe" << true << "while" << 1;
        // "mov" is a name and stays as typed, while the register "sp" is rewritten to the "SP" it
        // was defined as.
        QTest::addRow("fixed-spelling register") << "mov sp" << true << "mov SP" << 1;
        QTest::addRow("already as defined") << "while SP" << true << "while SP" << 0;
        // "whilex" is read as one name, so it is not taken for the reserved word followed by x.
        QTest::addRow("names are no reserved words") << "whilex" << true << "whilex" << 0;
        // With corrections off, neither the word nor the register is touched.
        QTest::addRow("switched off") << "WHILE sp" << false << "WHILE sp" << 0;
        QTest::addRow("pattern with escapes never written") << "++" << true << "++" << 0;
    }
    void correccion()
    {
        QFETCH(QString, texto);
        QFETCH(bool, corrige);
        QFETCH(QString, esperado);
        QFETCH(int, corregidas);
        LenguajeLumora l;
        defineLenguaje(l);
        // A reserved word whose pattern escapes its characters: it matches
        // "++" and is not "++" in any case.
        QString masMas = QStringLiteral("\\+\\+");
        QString token = QStringLiteral("inc");
        // Added after defineLenguaje, this word is the third reserved-word case: the "++" row
        // expects its pattern text never to be written into the document.
        QCOMPARE(l.SetPalabraReservada(masMas, token), QString());
        Documento d(texto);
        // colorea returns how many words it rewrote, and the row gives the count expected.
        QCOMPARE(ColoreadoTokens::colorea(d.vista, l.lexico, 0, d.vista.longitud(), corrige, bgr), corregidas);
        QCOMPARE(d.vista.texto(), esperado);
        // The document counts as modified exactly when something was rewritten.
        QCOMPARE(d.vista.modificado(), corregidas > 0);
        // A corrected reserved word keeps its colour; the register has none.
        if (esperado.section(u' ', 0, 0) == QLatin1String("while"))
            QCOMPARE(d.vista.colorEn(0), bgr(azul));
        // When the result ends in "SP", its last character must have no colour: the register is
        // corrected but never coloured.
        if (esperado.endsWith(QLatin1String("SP")))
            QCOMPARE(d.vista.colorEn(d.vista.longitud() - 1), QColor());
    }

    void tramosDeLinea_data()
    {
        // Lines are numbered from 1; each stretch runs from its first character up to, and not
        // including, fin, and it takes in the line's own CR LF.
        QTest::addColumn<qint32>("linea");
        QTest::addColumn<qint32>("inicioColoreado"); // -1: none
        QTest::addColumn<qint32>("finColoreado");
        QTest::addColumn<qint32>("inicioPlano");
        QTest::addColumn<qint32>("finPlano");
        // "ab", "", "cde", "f": a0 b1 CR2 LF3 CR4 LF5 c6 d7 e8 CR9 LF10 f11.
        QTest::addRow("first, its line end with it") << 1 << 0 << 4 << 0 << 4;
        QTest::addRow("empty line") << 2 << 4 << 6 << 4 << 6;
        QTest::addRow("last line") << 4 << 11 << 12 << 11 << 12;
        QTest::addRow("just past the last: the last") << 5 << 11 << 12 << -1 << -1;
        QTest::addRow("well past the last: none") << 7 << -1 << -1 << -1 << -1;
        // Neither a line number of 0 nor one well past the end gives a stretch.
        QTest::addRow("line 0: none") << 0 << -1 << -1 << -1 << -1;
    }
    void tramosDeLinea()
    {
        QFETCH(qint32, linea);
        QFETCH(qint32, inicioColoreado);
        QFETCH(qint32, finColoreado);
        QFETCH(qint32, inicioPlano);
        QFETCH(qint32, finPlano);
        Documento d(QStringLiteral("ab\r\n\r\ncde\r\nf"));
        const auto c = ColoreadoTokens::tramoColoreado(d.vista, linea);
        // A stretch must exist exactly when the row gives a start other than -1.
        QCOMPARE(c.has_value(), inicioColoreado >= 0);
        if (c) {
            QCOMPARE(c->inicio, inicioColoreado);
            QCOMPARE(c->fin, finColoreado);
        }
        const auto p = ColoreadoTokens::tramoLinea(d.vista, linea);
        QCOMPARE(p.has_value(), inicioPlano >= 0);
        if (p) {
            QCOMPARE(p->inicio, inicioPlano);
            QCOMPARE(p->fin, finPlano);
        }
    }

    // --- Language definition ---------------------------------------------

    void palabraReservada_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("nombre");
        // With no token, the name is the lexeme in lower case, "While" giving "while"; a token
        // that is given is kept as written.
        QTest::addRow("empty token: the lexeme in lower case") << "" << "while";
        QTest::addRow("token given: kept") << "MIENTRAS" << "MIENTRAS";
    }
    void palabraReservada()
    {
        QFETCH(QString, token);
        QFETCH(QString, nombre);
        LenguajeLumora l;
        QString lexema = QStringLiteral("While");
        QCOMPARE(l.SetPalabraReservada(lexema, token), QString());
        // The lexeme argument is left as it was; only the token is written back.
        QCOMPARE(lexema, QStringLiteral("While"));
        QCOMPARE(token, nombre);
        // Definitions are numbered from 1, so the first one added is number 1.
        const expresionRegular* d = l.lexico.getTokenLenguaje(1);
        QCOMPARE(d->GetToken(), nombre);
        QCOMPARE(d->GetTipo(), qint16(Lumora_PalabraReservada));
        QCOMPARE(d->GetColor(), l.lexico.ColorPR);
        // The case flag: off, the word is read in any case; on, as written.
        QVERIFY(l.lexico.ReconoceTokens(QStringLiteral("WHILE"), 1, 6).Exists(1));
        // The flag is switched on before "Do" is defined, so this definition is the one that takes
        // case into account: "DO" yields no token at position 1.
        l.lenguajeSensible = true;
        QString otro = QStringLiteral("Do");
        QString sinToken;
        QCOMPARE(l.SetPalabraReservada(otro, sinToken), QString());
        QVERIFY(!l.lexico.ReconoceTokens(QStringLiteral("DO"), 1, 3).Exists(1));
    }

    void comentarioYColorDado()
    {
        LenguajeLumora l;
        QCOMPARE(l.SetComentarioLinea(QStringLiteral("//")), QString());
        const expresionRegular* d = l.lexico.getTokenLenguaje(1);
        // The pattern takes the comment marker as given and adds any characters up to a line feed
        // or the end of the text.
        QCOMPARE(d->getExpReg(), QStringLiteral("//.*(\\n|$)"));
        QCOMPARE(d->GetToken(), QStringLiteral("comentario"));
        QCOMPARE(d->GetTipo(), qint16(Lumora_ComentarioLinea));
        // It runs to the line feed, or to the end of a last line.
        const QString texto = QStringLiteral("a // b\r\nc // d");
        // Positions count from 1, and the last argument is one past the last character.
        const TokensReconocidos t = l.lexico.ReconoceTokens(texto, 1, qint32(texto.size()) + 1);
        // In "a // b\r\nc // d", the first comment starts at position 3 and takes CR LF with it;
        // the second starts at 11 and runs to the end.
        QCOMPARE(t.Item(3).Value, QStringLiteral("// b\r\n"));
        QCOMPARE(t.Item(11).Value, QStringLiteral("// d"));
        // A colour given to a definition does nothing: its type decides.
        QCOMPARE(l.SetER(QStringLiteral("[0-9]+"), QStringLiteral("n"), true, Lumora_Numero, QString(), 0, 0x123456),
                 QString());
        QCOMPARE(l.lexico.getTokenLenguaje(2)->GetColor(), l.lexico.ColorNumeros);
        // "(a" has an unclosed group, so SetER returns a message, and the definition count stays
        // at 2.
        QVERIFY(!l.SetER(QStringLiteral("(a"), QStringLiteral("malo"), true).isEmpty());
        QCOMPARE(l.lexico.getNumTokensLenguaje(), 2);
    }

    void reglas_data()
    {
        QTest::addColumn<QString>("regla");
        // All three spellings, with or without blanks around the arrow and at the ends, must give
        // the same two rules.
        QTest::addRow("blanks around the arrow") << "E -> E + T | T";
        QTest::addRow("no blanks") << "E->E + T|T";
        QTest::addRow("blanks at both ends") << "   E   ->   E + T | T   ";
    }
    void reglas()
    {
        QFETCH(QString, regla);
        LenguajeLumora l;
        // numero is passed by reference and starts at 7, yet the checks find the rules at 1 and 2.
        qint16 numero = 7;
        l.SetRegla(regla, numero);
        QCOMPARE(l.gramaticaLenguaje.getNumReglas(), 2);
        // Each alternative after "|" is a rule of its own with the same left side, and right sides
        // are kept trimmed, as in "E + T".
        QCOMPARE(l.gramaticaLenguaje.GetLeftRegla(1), QStringLiteral("E"));
        QCOMPARE(l.gramaticaLenguaje.GetRightRegla(1), QStringLiteral("E + T"));
        QCOMPARE(l.gramaticaLenguaje.GetLeftRegla(2), QStringLiteral("E"));
        QCOMPARE(l.gramaticaLenguaje.GetRightRegla(2), QStringLiteral("T"));
        // A rule with no "->" throws std::invalid_argument and adds no rule: the count stays at 2.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, l.SetRegla(QStringLiteral("E = T"), numero));
        QCOMPARE(l.gramaticaLenguaje.getNumReglas(), 2);
    }

    void reglasSinHueco()
    {
        LenguajeLumora l;
        qint16 numero = 0;
        // 999 rules with a single alternative each.
        for (int i = 0; i < 999; ++i)
            l.SetRegla(QStringLiteral("A -> a"), numero);
        // The rule with two alternatives throws std::out_of_range, and the count of 1000 shows
        // that 999 + 1 rules are stored when it does.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, l.SetRegla(QStringLiteral("A -> b | c"), numero));
        QCOMPARE(l.gramaticaLenguaje.getNumReglas(), 1000);
    }

    void generaCompilador_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("mensaje");
        // pasos is how many times the progress callback is called: 0 when there are no rules or
        // the grammar has an error, 4 for the two rules that build.
        QTest::addColumn<int>("pasos");
        QTest::addRow("no rules: nothing built") << QStringList() << true << "" << 0;
        QTest::addRow("built") << QStringList{"E -> E + T | T", "T -> id"} << true << "" << 4;
        // T is used on the right side of E but has no rules, so building fails with the exact
        // message given.
        QTest::addRow("a nonterminal without rules")
            << QStringList{"E -> E + T | T"} << false
            << "La variable T definida en la parte derecha de la regla E no está definida." << 0;
    }
    void generaCompilador()
    {
        QFETCH(QStringList, reglas);
        QFETCH(bool, correcto);
        QFETCH(QString, mensaje);
        QFETCH(int, pasos);
        LenguajeLumora l;
        qint16 numero = 0;
        for (const QString& r : reglas)
            l.SetRegla(r, numero);
        int llamadas = 0;
        // The callback only counts its calls, so the count can be compared with pasos.
        const LenguajeLumora::ResultadoCompilador r = l.GeneraCompilador([&] { ++llamadas; });
        QCOMPARE(r.correcto, correcto);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(llamadas, pasos);
    }

    void tablaDada()
    {
        // A language that brings its table: S -> a, columns a $ S.
        LenguajeLumora l;
        // Symbols are inserted in the order a, $, S, which gives them columns 1, 2 and 3 of the
        // table.
        for (const char* s : {"a", "$", "S"})
            l.InsertarSimboloGramatica(QString::fromLatin1(s));
        // A table of three rows and three columns; rows count from 1, so row r is state r - 1, and
        // a positive value shifts while a negative one reduces.
        l.SetDimensionTablaSLR(3, 3);
        l.SetElementoTablaSLR(1, 1, 2);  // state 0, a: shift 2
        l.SetElementoTablaSLR(3, 2, -1); // state 2, $: reduce by rule 1
        l.SetRegla(QStringLiteral("S -> a"));
        // Row 4 lies past the three rows and throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, l.SetElementoTablaSLR(4, 1, 0));
        QCOMPARE(l.SetER(QStringLiteral("a"), QStringLiteral("a"), true), QString());
        // The text "a" is read with the table that was given, and the tree's root is the rule S.
        QVERIFY(l.analiza(QStringLiteral("a"), true));
        QCOMPARE(l.GetArbolSintactico()->GetNomRegla(), QStringLiteral("S"));
    }

    void borraLenguaje()
    {
        LenguajeLumora l;
        QCOMPARE(l.SetER(QStringLiteral("[a-z]+"), QStringLiteral("id"), true), QString());
        // Ø is used as the empty alternative, so L matches any run of names, and "a b" is read as
        // two.
        l.SetRegla(QStringLiteral("L -> id L | Ø"));
        QVERIFY(l.GeneraCompilador().correcto);
        QVERIFY(l.analiza(QStringLiteral("a b"), true));
        l.BorraLenguaje();
        // BorraLenguaje removes every token definition but keeps the rules.
        QCOMPARE(l.lexico.getNumTokensLenguaje(), 0);
        // The rules stay and build again; the text is read without tokens.
        QVERIFY(l.GeneraCompilador().correcto);
        QVERIFY(!l.analiza(QStringLiteral("a"), true));
        // With no tokens defined, "a" cannot be read, and the error code is 1.
        QCOMPARE(l.codigoError, qint16(1));
    }

    // --- Reading and parsing ----------------------------------------------

    void lecturaCompartida()
    {
        // The last token named by the position members is the last one read,
        // by Lex or by an analysis.
        LenguajeLumora l;
        // The fifth argument is the definition's type, 0 here, and the sixth a string that the
        // checks below do not use.
        QCOMPARE(l.SetER(QStringLiteral("[a-z]+"), QStringLiteral("id"), true, 0, QStringLiteral("nombre")),
                 QString());
        l.SetRegla(QStringLiteral("L -> id L | Ø"));
        QVERIFY(l.GeneraCompilador().correcto);
        // Before any reading, the token line is 1.
        QCOMPARE(l.LineaToken(), 1);
        l.InicializaLecturaTokens(QStringLiteral("uno\r\n  dos"));
        QCOMPARE(l.Lex().GetLexema(), QStringLiteral("uno"));
        QCOMPARE(l.Lex().GetLexema(), QStringLiteral("dos"));
        QCOMPARE(l.DameStringLineaColumnaToken(), QStringLiteral("(Línea 2, Columna 3)"));
        QVERIFY(!l.analiza(QStringLiteral("a ?"), true));
        QCOMPARE(l.DameStringLineaColumnaToken(), QStringLiteral("(Línea 1, Columna 3)"));
        QCOMPARE(l.mensajeError, QStringLiteral("Error (Línea 1, Columna 3): caracter '?' incorrecto."));
        // Lex goes on with its own reading.
        QCOMPARE(l.Lex().GetToken(), QStringLiteral("EOF"));
        QCOMPARE(l.DameStringTokenLeido(), QStringLiteral("Se ha encontrado el final del fichero (Línea 2, Columna 6)"));
        QVERIFY(l.analiza(QStringLiteral("a b"), true));
        // A successful analysis clears the error code and the message left by the failed one.
        QCOMPARE(l.codigoError, qint16(0));
        QCOMPARE(l.mensajeError, QString());
    }

    void identificadorLlamadoEOF()
    {
        // Only the end of the text is left out of the tree: a name spelled
        // EOF is a leaf like any other.
        LenguajeLumora l;
        QCOMPARE(l.SetER(QStringLiteral("[A-Za-z]+"), QStringLiteral("id"), true), QString());
        l.SetRegla(QStringLiteral("L -> id L | Ø"));
        QVERIFY(l.GeneraCompilador().correcto);
        // The second line starts at column 1 again after CR LF.
        QVERIFY(l.analiza(QStringLiteral("a EOF\r\nb"), true));
        QStringList h;
        hojas(*l.GetArbolSintactico(), h);
        // Each leaf is written as lexeme@line:column: "EOF" typed as a name stays in the tree as a
        // leaf.
        QCOMPARE(h.join(u' '), QStringLiteral("a@1:1 EOF@1:3 b@2:1"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every slot; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstLenguajeLumora)
#include "tst_lenguaje_lumora.moc"
