// The text control's colours, history and error marks: colouring by tokens
// (all, one line, as the caret leaves a line), spelling correction, undo and
// redo sequences, error lines, signs in the margin strip.
#include "tests/textcontrol/BancoLumora.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/logica/SignosError.h"
#include "grammar/TipoExpReg.h"
#include "controls/ControlBase/Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>

#include <functional>

namespace {

// Colours of the kinds used here (Windows values and what they stand for).
constexpr qint32 colorPR = 0x800000;
constexpr qint32 colorOperadores = 0x80;
constexpr qint32 colorNumeros = 0x808000;
constexpr qint32 colorComentarios = 0x8000;
constexpr qint32 colorError = 0xFF;

QColor bgr(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour of each character of the document as a letter of `clave`:
// '.' where the character has no colour of its own, '?' for a colour not in
// `clave`.
QString letrasDeColor(const DocumentoCRLF& d, const QList<QPair<QChar, QColor>>& clave)
{
    QString r;
    for (qint32 i = 0; i < d.longitud(); ++i) {
        const QColor c = d.colorEn(i);
        QChar letra = c.isValid() ? u'?' : u'.';
        for (const auto& [l, color] : clave) {
            if (c == color)
                letra = l;
        }
        r += letra;
    }
    return r;
}

// A control that colours as the control does and logs its steps, with a
// small language: a reserved word, an operator, numbers, names, a line
// comment and a fixed-spelling register.
struct Banco : BancoLumora
{
    explicit Banco(bool sensible = false)
    {
        control->delega = true;
        control->setColorear(true);
        control->setLenguajeSensible(sensible);
        control->setColorNumeros(colorNumeros);
        control->SetPalabraReservada(QStringLiteral("while"));
        control->SetOperador(QStringLiteral("\\+"), QStringLiteral("mas"));
        control->SetER(QStringLiteral("SP"), QStringLiteral("sp"), true, Lumora_AutoExpReg);
        control->SetER(QStringLiteral("[0-9]+"), QStringLiteral("num"), true, Lumora_Numero);
        control->SetER(QStringLiteral("[a-zA-Z]+"), QStringLiteral("id"), true);
        control->SetComentarioLinea(QStringLiteral("//"));
    }

    // The colour of each character: p reserved word, r operator, n number,
    // c comment, e error, k black, . none of its own (line ends too).
    QString colores() const
    {
        const DocumentoCRLF& d = texto().documentoCRLF();
        const QList<QPair<QChar, QColor>> clave = {{u'p', bgr(colorPR)},         {u'r', bgr(colorOperadores)},
                                                   {u'n', bgr(colorNumeros)},    {u'c', bgr(colorComentarios)},
                                                   {u'e', bgr(colorError)},      {u'k', QColor(Qt::black)}};
        return letrasDeColor(d, clave);
    }

    // The events the host received, without the colouring steps.
    QStringList eventos() const
    {
        QStringList e;
        for (const QString& paso : registro) {
            if (!paso.startsWith(QLatin1String("colorea")) && !paso.startsWith(QLatin1String("descolorea")))
                e << paso;
        }
        return e;
    }
};


// Two text boxes with the same text and the same token colours: painted at
// once into the colour layer in capa, one stretch at a time as character
// formats in formatos. Whatever is done to both must leave both showing the
// same colours.
//   "while a + 12 // nota" CR LF, "" CR LF, "b + SP" CR LF, "while 7":
//   while 0-4, + 8, 12 10-11, the comment 13-21 with its line end, the
//   empty line 22-23, + 26, SP 28-29, while 32-36, 7 38.
struct Gemelos
{
    SuperficieTexto capa;
    SuperficieTexto formatos;

    static QString texto() { return QStringLiteral("while a + 12 // nota\r\n\r\nb + SP\r\nwhile 7"); }
    static QList<DocumentoCRLF::Tramo> tramos()
    {
        return {{0, 5, Qt::red},  {8, 1, Qt::green},  {10, 2, Qt::blue}, {13, 9, Qt::gray},
                {26, 1, Qt::green}, {28, 2, Qt::magenta}, {32, 5, Qt::red}, {38, 1, Qt::blue}};
    }
    static void pinta(SuperficieTexto& caja, bool enCapa, const QList<DocumentoCRLF::Tramo>& tramos)
    {
        if (enCapa) {
            caja.documentoCRLF().pintaTramos(tramos);
            return;
        }
        for (const DocumentoCRLF::Tramo& t : tramos)
            caja.documentoCRLF().pintaRango(t.inicio, t.longitud, t.color);
    }

    Gemelos()
    {
        for (const bool enCapa : {true, false}) {
            SuperficieTexto& caja = enCapa ? capa : formatos;
            caja.setText(texto());
            pinta(caja, enCapa, tramos());
        }
    }

    // The colour of each character: r red, g green, b blue, y grey, m
    // magenta, c cyan, o yellow, k black, . none of its own.
    static QString colores(const SuperficieTexto& caja)
    {
        const QList<QPair<QChar, QColor>> clave = {{u'r', Qt::red},    {u'g', Qt::green}, {u'b', Qt::blue},
                                                   {u'y', Qt::gray},   {u'm', Qt::magenta}, {u'c', Qt::cyan},
                                                   {u'o', Qt::yellow}, {u'k', Qt::black}};
        const DocumentoCRLF& d = caja.documentoCRLF();
        return letrasDeColor(d, clave);
    }
};

using EdicionGemela = std::function<void(SuperficieTexto&, bool enCapa)>;

// Counts the paint events of the widget it watches.
struct CuentaPintados : QObject
{
    int pintados = 0;
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pintados;
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(EdicionGemela)

class TstColoreaLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- Colouring --------------------------------------------------------------

    void coloreaTodo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("colorear");
        QTest::addColumn<QString>("colores");
        QTest::addRow("every kind") << "while x+12 // c\r\nSP" << true << "ppppp..rnn.cccc....";
        QTest::addRow("colouring off") << "while x+12" << false << "..........";
        QTest::addRow("comment on the last line") << "1\r\n2 //" << true << "n..n.cc";
        QTest::addRow("empty text") << "" << true << "";
    }
    void coloreaTodo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, colorear);
        QFETCH(QString, colores);
        Banco b;
        b.control->setColorear(colorear);
        b.empieza(texto, qMin(2, qint32(texto.size())));
        b.control->setSelLength(qMin(3, qint32(texto.size()) - b.control->SelStart()));
        const qint32 inicio = b.control->SelStart();
        const qint32 largo = b.control->SelLength();
        const qsizetype instantaneas = b.control->historial().listaUndo.size();
        b.estado().lineaModificada = true;
        b.registro.clear();
        b.control->ColoreaTodo();
        QCOMPARE(b.colores(), colores);
        QCOMPARE(b.control->Text(), texto);
        QCOMPARE(b.estado().lineaModificada, false);
        // The caret and the selection stay; nothing reached the host; the
        // text box is back in place, drawing again, and the control free.
        QCOMPARE(b.control->SelStart(), inicio);
        QCOMPARE(b.control->SelLength(), largo);
        QCOMPARE(b.eventos(), QStringList());
        QCOMPARE(b.control->historial().listaUndo.size(), instantaneas);
        QVERIFY(!b.texto().dibujoCongelado());
        QVERIFY(!b.control->textoDesplazado());
        QVERIFY(!b.estado().ocupado);
    }

    void alDejarLaLinea()
    {
        // A line being edited is painted black and typed text arrives black;
        // the line is coloured when the caret leaves it, and so is a line
        // coloured on request. What no token colours stays black.
        Banco b;
        b.empieza(QString(), 0);
        QTest::keyClicks(&b.texto(), QStringLiteral("while 1+x"));
        QCOMPARE(b.colores(), QStringLiteral("kkkkkkkkk"));
        pulsa(&b.texto(), QStringLiteral("Enter"));
        QCOMPARE(b.colores(), QStringLiteral("pppppknrk.."));
        QTest::keyClicks(&b.texto(), QStringLiteral("22"));
        QCOMPARE(b.colores(), QStringLiteral("pppppknrk..kk"));
        b.control->ColoreaLineaActual();
        QCOMPARE(b.colores(), QStringLiteral("pppppknrk..nn"));
        QVERIFY(!b.estado().lineaModificada);
    }

    void correccion_data()
    {
        QTest::addColumn<bool>("autoCorreccion");
        QTest::addColumn<bool>("sensible");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("colores");
        QTest::addRow("written as defined") << true << false << "WHILE sp" << "while SP" << "ppppp...";
        QTest::addRow("correction off") << false << false << "WHILE sp" << "WHILE sp" << "ppppp...";
        QTest::addRow("case-sensitive language: not even read") << true << true << "WHILE sp" << "WHILE sp"
                                                                 << "........";
    }
    void correccion()
    {
        QFETCH(bool, autoCorreccion);
        QFETCH(bool, sensible);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(QString, colores);
        Banco b(sensible);
        b.control->setAutoCorreccion(autoCorreccion);
        b.empieza(texto, 3);
        b.control->ColoreaTodo();
        QCOMPARE(b.control->Text(), esperado);
        QCOMPARE(b.colores(), colores);
        // A correction is no change of the host's: no event, no snapshot.
        QCOMPARE(b.eventos(), QStringList());
        QCOMPARE(b.control->historial().listaUndo.size(), 1);
        QCOMPARE(b.control->SelStart(), 3);
        QCOMPARE(b.control->SelLength(), 0);
    }

    void lineaMarcadaSeColoreaDeNuevo()
    {
        Banco b;
        b.empieza(QStringLiteral("while 1\r\nx"), 2);
        b.control->MarcaErrorLinea(1);
        QCOMPARE(b.colores(), QStringLiteral("eeeeeee..."));
        QCOMPARE(b.estado().lineaError, 1);
        // Painted black first, so the blank is black, not the error colour.
        b.control->ColoreaLineaActual();
        QCOMPARE(b.colores(), QStringLiteral("pppppkn..."));
        QCOMPARE(b.estado().lineaError, -1);
    }

    void marcaDeUnaLineaQueNoExiste()
    {
        // The error line is recoloured on every change; a line that does
        // not exist colours nothing and the edit goes on.
        Banco b;
        b.empieza(QStringLiteral("1\r\n2\r\n3"), 0);
        b.control->ColoreaTodo();
        b.control->MarcaErrorLinea(9);
        QCOMPARE(b.estado().lineaError, 9);
        QCOMPARE(b.colores(), QStringLiteral("n..n..n"));
        pulsa(&b.texto(), QStringLiteral("x"));
        QCOMPARE(b.control->Text(), QStringLiteral("x1\r\n2\r\n3"));
        QCOMPARE(b.estado().lineaError, -1);
        QCOMPARE(b.colores(), QStringLiteral("kk..n..n"));
        QCOMPARE(b.eventos().count(QStringLiteral("change")), 1);
        // Removing lines leaves the marked last line behind.
        b.control->MarcaErrorLinea(3);
        QCOMPARE(b.colores(), QStringLiteral("kk..n..e"));
        b.control->setSelStart(2);
        b.control->setSelLength(6);
        pulsa(&b.texto(), QStringLiteral("Del"));
        QCOMPARE(b.control->Text(), QStringLiteral("x1"));
        QCOMPARE(b.estado().lineaError, -1);
    }

    // --- Undo and redo ------------------------------------------------------------

    void deshacerYRehacerTecleo()
    {
        Banco b;
        b.empieza(QString(), 0);
        b.control->InicializaUndosYRedos();
        QTest::keyClicks(&b.texto(), QStringLiteral("abc"));
        QCOMPARE(b.control->historial().listaUndo.size(), 3);
        b.registro.clear();
        const QStringList textos = {"ab", "a", "a"};
        for (const QString& t : textos) {
            b.control->Undo();
            QCOMPARE(b.control->Text(), t);
            QCOMPARE(b.control->SelStart(), 1 + int(t.size() > 1));
            QVERIFY(b.control->historial().grabaUndo);
        }
        QCOMPARE(b.control->historial().listaUndo.size(), 1);
        b.control->Redo();
        QCOMPARE(b.control->Text(), QStringLiteral("ab"));
        QCOMPARE(b.control->SelStart(), 2);
        b.control->Redo();
        QCOMPARE(b.control->Text(), QStringLiteral("abc"));
        QCOMPARE(b.control->SelStart(), 3);
        QCOMPARE(b.control->SelLength(), 0);
        b.control->Redo();
        QCOMPARE(b.control->Text(), QStringLiteral("abc"));
        // The host heard of none of it.
        QCOMPARE(b.eventos(), QStringList());
        QCOMPARE(b.colores(), QStringLiteral("kkk"));
    }

    void deshacerBorrados_data()
    {
        QTest::addColumn<qint32>("inicio");
        QTest::addColumn<qint32>("largo");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<qint32>("selInicio");
        QTest::addColumn<qint32>("selLargo");
        QTest::addColumn<QString>("colores");
        // "x 12345 y\r\nz" coloured, then "w" typed at its end: the line
        // of the deletion is painted black, and what comes back is black.
        // Joining the lines moves the caret up, which colours the line again.
        QTest::addRow("five characters: back selected") << 2 << 5 << "Del" << 2 << 5 << "kkkkkkkkk..kk";
        QTest::addRow("one character: caret after") << 4 << 0 << "Back" << 4 << 0 << "kkkkkkkkk..kk";
        QTest::addRow("a line end: caret after") << 11 << 0 << "Back" << 11 << 0 << "kknnnnnkk..kk";
    }
    void deshacerBorrados()
    {
        QFETCH(qint32, inicio);
        QFETCH(qint32, largo);
        QFETCH(QString, tecla);
        QFETCH(qint32, selInicio);
        QFETCH(qint32, selLargo);
        QFETCH(QString, colores);
        Banco b;
        const QString original = QStringLiteral("x 12345 y\r\nz");
        b.empieza(original, 0);
        b.control->ColoreaTodo();
        b.control->InicializaUndosYRedos();
        b.control->setSelStart(original.size());
        pulsa(&b.texto(), QStringLiteral("w"));
        b.control->setSelStart(inicio);
        b.control->setSelLength(largo);
        pulsa(&b.texto(), tecla);
        QCOMPARE(b.control->historial().listaUndo.size(), 2);
        b.control->Undo();
        QCOMPARE(b.control->Text(), original + u'w');
        QCOMPARE(b.control->SelStart(), selInicio);
        QCOMPARE(b.control->SelLength(), selLargo);
        QCOMPARE(b.colores(), colores);
    }

    void deshacerDevuelveElTextoExacto_data()
    {
        QTest::addColumn<qint32>("inicio");
        QTest::addColumn<qint32>("largo");
        QTest::addColumn<QString>("tecleado");
        // "hello world", then one key; then a selection typed over.
        QTest::addRow("a selection replaced by less") << 6 << 5 << "X";
        QTest::addRow("a selection replaced by more") << 0 << 1 << "abc";
        QTest::addRow("a replacement of equal length") << 6 << 1 << "W";
    }
    void deshacerDevuelveElTextoExacto()
    {
        QFETCH(qint32, inicio);
        QFETCH(qint32, largo);
        QFETCH(QString, tecleado);
        Banco b;
        b.empieza(QStringLiteral("hello world"), 11);
        b.control->InicializaUndosYRedos();
        pulsa(&b.texto(), QStringLiteral("x"));
        b.control->setSelStart(inicio);
        b.control->setSelLength(largo);
        b.control->setSelText(tecleado);
        const QString cambiado = b.control->Text();
        b.control->Undo();
        QCOMPARE(b.control->Text(), QStringLiteral("hello worldx"));
        b.control->Redo();
        QCOMPARE(b.control->Text(), cambiado);
        b.control->Undo();
        QCOMPARE(b.control->Text(), QStringLiteral("hello worldx"));
    }

    void cambioTrasDeshacerVaciaRehacer()
    {
        Banco b;
        b.empieza(QString(), 0);
        b.control->InicializaUndosYRedos();
        QTest::keyClicks(&b.texto(), QStringLiteral("ab"));
        b.control->Undo();
        QCOMPARE(b.control->historial().listaRedo.size(), 1);
        pulsa(&b.texto(), QStringLiteral("c"));
        QVERIFY(b.control->historial().listaRedo.isEmpty());
        b.control->Redo();
        QCOMPARE(b.control->Text(), QStringLiteral("ac"));
    }

    void deshacerSinGrabar()
    {
        Banco b;
        b.empieza(QString(), 0);
        QTest::keyClicks(&b.texto(), QStringLiteral("ab"));
        b.control->historial().grabaUndo = false;
        b.control->Undo();
        QCOMPARE(b.control->Text(), QStringLiteral("ab"));
        QVERIFY(b.control->historial().grabaUndo);
        b.control->historial().grabaUndo = false;
        b.control->Redo();
        QVERIFY(b.control->historial().grabaUndo);
    }

    void deshacerDejaLosColoresDeOtrasLineas()
    {
        Banco b;
        b.empieza(QStringLiteral("while 1\r\nx"), 10);
        b.control->ColoreaTodo();
        b.control->InicializaUndosYRedos();
        QTest::keyClicks(&b.texto(), QStringLiteral("yz"));
        b.control->Undo();
        QCOMPARE(b.control->Text(), QStringLiteral("while 1\r\nxy"));
        QCOMPARE(b.colores().left(7), QStringLiteral("ppppp.n"));
    }

    // --- Error marks ----------------------------------------------------------------

    void marcaErrorLinea_data()
    {
        QTest::addColumn<qint32>("linea");
        QTest::addColumn<QString>("colores");
        QTest::addColumn<bool>("pintada");
        // "uno", "dos", "tres", "cuatro", "cinco".
        QTest::addRow("line 3 of 5, not its line end") << 3 << QString(10, u'.') + "eeee" + QString(15, u'.') << true;
        QTest::addRow("last line, no line end") << 5 << QString(24, u'.') + "eeeee" << true;
        QTest::addRow("past the last line") << 9 << QString(29, u'.') << false;
        QTest::addRow("line 0") << 0 << QString(29, u'.') << false;
        QTest::addRow("negative line") << -2 << QString(29, u'.') << false;
    }
    void marcaErrorLinea()
    {
        QFETCH(qint32, linea);
        QFETCH(QString, colores);
        QFETCH(bool, pintada);
        Banco b;
        b.empieza(QStringLiteral("uno\r\ndos\r\ntres\r\ncuatro\r\ncinco"), 1);
        b.control->setSelLength(2);
        b.estado().lineaModificada = true;
        b.registro.clear();
        b.control->MarcaErrorLinea(linea);
        QCOMPARE(b.colores(), colores);
        QCOMPARE(b.estado().lineaError, linea);
        QCOMPARE(b.control->SelStart(), 1);
        QCOMPARE(b.control->SelLength(), pintada ? 0 : 2);
        QCOMPARE(b.estado().lineaModificada, !pintada);
        QVERIFY(!b.estado().ocupado);
        QCOMPARE(b.eventos(), QStringList());
    }

    void dosLineasMarcadas()
    {
        Banco b;
        b.empieza(QStringLiteral("a\r\nb\r\nc"), 0);
        b.control->MarcaErrorLinea(1);
        b.control->MarcaErrorLinea(3);
        QCOMPARE(b.colores(), QStringLiteral("e.....e"));
        QCOMPARE(b.estado().lineaError, 3);
    }

    void signosEnLaFranja()
    {
        Banco b;
        QStringList texto;
        for (int i = 1; i <= 30; ++i)
            texto << QStringLiteral("linea %1").arg(i);
        b.empieza(texto.join(QStringLiteral("\r\n")), 0);
        b.control->PonSignoError(1);
        b.control->PonSignoError(3);
        b.control->PonSignoError(2);
        const QMap<qint32, signoDebuger>& signos = b.control->signosError().signos();
        QCOMPARE(signos.keys(), (QList<qint32>{2, 3, 4}));
        QCOMPARE(signos.value(3).lineaAfectada, 3);
        QCOMPARE(signos.value(4).tipoSigno, 1);
        QCOMPARE(signos.value(4).indice, 4);
        const QMap<qint32, QLabel*>& imagenes = b.control->imagenesSignos();
        QCOMPARE(imagenes.keys(), (QList<qint32>{2, 3, 4}));
        // Each beside its line, 30 twips from the strip's left edge.
        for (auto it = imagenes.cbegin(); it != imagenes.cend(); ++it) {
            QLabel* imagen = it.value();
            QCOMPARE(imagen->parentWidget(), &b.control->debugBox());
            QVERIFY(imagen->isVisible());
            QCOMPARE(imagen->x(), Twips::aPixeles(30));
            const qint32 linea = signos.value(it.key()).lineaAfectada;
            const QTextBlock bloque = b.texto().document()->findBlockByNumber(linea - 1);
            QTextCursor cursor(bloque);
            const QRect lugar = b.texto().cursorRect(cursor);
            const int centroLinea =
                b.control->debugBox().mapFromGlobal(b.texto().viewport()->mapToGlobal(lugar.center())).y();
            QVERIFY2(qAbs(imagen->geometry().center().y() - centroLinea) <= 2,
                     qPrintable(QStringLiteral("%1 %2").arg(imagen->geometry().center().y()).arg(centroLinea)));
        }
        // Signs stay where they were put when the text scrolls.
        const QPoint antes = imagenes.value(2)->pos();
        b.control->setSelStart(b.control->texto().longitud());
        QCOMPARE(imagenes.value(2)->pos(), antes);
    }

    // --- The colour layer -------------------------------------------------------

    void capaComoFormatos_data()
    {
        QTest::addColumn<EdicionGemela>("edicion");
        const auto tecla = [](qint32 donde, Qt::Key t, const QString& texto) {
            return EdicionGemela([=](SuperficieTexto& c, bool) {
                c.setSelStart(donde);
                QKeyEvent abajo(QEvent::KeyPress, t, Qt::NoModifier, texto);
                QApplication::sendEvent(&c, &abajo);
            });
        };
        QTest::addRow("typed inside a token") << tecla(2, Qt::Key_X, "x");
        QTest::addRow("typed after a token") << tecla(5, Qt::Key_X, "x");
        QTest::addRow("typed at a line start") << tecla(24, Qt::Key_X, "x");
        QTest::addRow("typed on the line after a comment") << tecla(22, Qt::Key_X, "x");
        QTest::addRow("Enter inside a token") << tecla(11, Qt::Key_Return, "\r");
        QTest::addRow("Backspace joins two lines") << tecla(32, Qt::Key_Backspace, "\b");
        QTest::addRow("Delete joins two lines") << tecla(30, Qt::Key_Delete, QString());
        QTest::addRow("selection across lines replaced") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(9);
            c.setSelLength(20);
            c.setSelText("zz");
        });
        QTest::addRow("lines put into a token") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(2);
            c.setSelText("p\r\nq\r\n");
        });
        QTest::addRow("overwriting") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setOverwriteMode(true);
            c.setSelStart(1);
            QKeyEvent abajo(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(&c, &abajo);
        });
        QTest::addRow("input method") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(3);
            QInputMethodEvent metodo;
            metodo.setCommitString(QStringLiteral("ñ"));
            QApplication::sendEvent(&c, &metodo);
        });
        QTest::addRow("word rewritten") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.documentoCRLF().reemplaza(32, 5, "WHILE");
        });
        QTest::addRow("stretch replaced by a longer one") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.documentoCRLF().reemplaza(26, 3, "++++");
        });
        QTest::addRow("selection coloured") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(3);
            c.setSelLength(8);
            c.setSelColor(0x00FFFF);
        });
        QTest::addRow("colour of the text typed next") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(11);
            c.setSelColor(0x00FFFF);
            QKeyEvent abajo(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(&c, &abajo);
        });
        QTest::addRow("font of the text typed next") << EdicionGemela([](SuperficieTexto& c, bool) {
            c.setSelStart(11);
            c.setSelFontName("Arial");
            QKeyEvent abajo(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QApplication::sendEvent(&c, &abajo);
        });
        QTest::addRow("bold, then typed") << EdicionGemela([](SuperficieTexto& c, bool) {
            QTextCharFormat negrita;
            negrita.setFontWeight(QFont::Bold);
            c.documentoCRLF().aplicaFormato(0, 12, negrita);
            c.setSelStart(3);
            c.setSelText("x");
        });
        QTest::addRow("painted again over part") << EdicionGemela([](SuperficieTexto& c, bool enCapa) {
            Gemelos::pinta(c, enCapa, {{6, 4, Qt::cyan}, {20, 8, Qt::cyan}});
        });
        QTest::addRow("new text") << EdicionGemela([](SuperficieTexto& c, bool) { c.setText("while\r\n+"); });
    }

    // Colours painted into the layer behave as colours painted as character
    // formats: the same colours after an edit, a change of formats or a new
    // paint, text typed next to them included.
    void capaComoFormatos()
    {
        QFETCH(EdicionGemela, edicion);
        Gemelos g;
        const QString antes = Gemelos::colores(g.formatos);
        QCOMPARE(antes, QString("rrrrr...g.bb.yyyyyyy......g.mm..rrrrr.b"));
        QCOMPARE(Gemelos::colores(g.capa), antes);
        edicion(g.capa, true);
        edicion(g.formatos, false);
        QCOMPARE(g.capa.Text(), g.formatos.Text());
        QCOMPARE(Gemelos::colores(g.capa), Gemelos::colores(g.formatos));
    }

    // On screen the layer's colours look exactly as character formats do,
    // colours painted while the text is on show included.
    void capaSeVeIgual()
    {
        Gemelos g;
        QList<QImage> vistas;
        for (SuperficieTexto* c : {&g.capa, &g.formatos}) {
            c->resize(300, 100);
            c->setCursorWidth(0); // the window shown first gets the caret
            c->show();
            QVERIFY(QTest::qWaitForWindowExposed(c));
            QApplication::processEvents();
            CuentaPintados cuenta;
            c->viewport()->installEventFilter(&cuenta);
            Gemelos::pinta(*c, c == &g.capa, {{24, 1, Qt::red}, {32, 5, Qt::cyan}});
            QApplication::processEvents();
            QVERIFY(cuenta.pintados > 0);
            c->viewport()->removeEventFilter(&cuenta);
            vistas << c->viewport()->grab().toImage();
        }
        QCOMPARE(vistas[0], vistas[1]);
        // The red of "while" is there to see.
        bool rojo = false;
        for (int y = 0; y < vistas[0].height() && !rojo; ++y) {
            for (int x = 0; x < vistas[0].width() && !rojo; ++x) {
                const QColor c = vistas[0].pixelColor(x, y);
                rojo = c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        }
        QVERIFY(rojo);
    }

    // A copy or a cut takes the colours it shows to the clipboard.
    void copiarLlevaLosColores_data()
    {
        QTest::addColumn<bool>("cortar");
        QTest::addRow("copy") << false;
        QTest::addRow("cut") << true;
    }
    void copiarLlevaLosColores()
    {
        QFETCH(bool, cortar);
        Gemelos g;
        QStringList copiados;
        for (SuperficieTexto* c : {&g.capa, &g.formatos}) {
            c->setSelStart(7);
            c->setSelLength(6);
            if (cortar)
                QTest::keyClick(c, Qt::Key_Delete, Qt::ShiftModifier);
            else
                c->copy();
            QCOMPARE(c->Text(), cortar ? Gemelos::texto().remove(7, 6) : Gemelos::texto());
            copiados << QGuiApplication::clipboard()->mimeData()->html();
        }
        QVERIFY2(copiados[0].contains("#0000ff"), qPrintable(copiados[0]));
        QCOMPARE(copiados[0], copiados[1]);
    }

    void marcaErrorToken_data()
    {
        QTest::addColumn<int>("lecturas");
        QTest::addColumn<QString>("colores");
        QTest::addColumn<qint32>("lineaError");
        // "a 123\r\n  ?": tokens a, 123, then the question mark (no token).
        QTest::addRow("a number") << 2 << "..eee....." << 1;
        QTest::addRow("a character of no token") << 3 << ".........e" << 2;
    }
    void marcaErrorToken()
    {
        QFETCH(int, lecturas);
        QFETCH(QString, colores);
        QFETCH(qint32, lineaError);
        Banco b;
        b.empieza(QStringLiteral("a 123\r\n  ?"), 0);
        b.control->InicializaLecturaTokens();
        for (int i = 0; i < lecturas; ++i)
            b.control->Lex();
        b.control->MarcaErrorToken();
        QCOMPARE(b.colores(), colores);
        QCOMPARE(b.estado().lineaError, lineaError);
        // The end of the text paints nothing.
        b.empieza(QStringLiteral("a 1"), 0);
        b.control->InicializaLecturaTokens();
        b.control->Lex();
        b.control->Lex();
        QCOMPARE(b.control->Lex().GetToken(), QStringLiteral("EOF"));
        const QString antes = b.colores();
        b.control->MarcaErrorToken();
        QCOMPARE(b.colores(), antes);
    }
};

QTEST_MAIN(TstColoreaLumora)
#include "tst_colorea_lumora.moc"
