// The text control's language members and analysis: refused definitions and
// grammars with their message boxes, tokens read one by one from the text
// with their lines and columns, and a small expression language parsed into
// trees, with the messages, boxes and marked lines of refused texts.
#include "grammar/Arbol.h"
#include "tests/textcontrol/BancoLumora.h"
#include "platform/DialogosSimulados.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "grammar/TipoExpReg.h"
#include "tests/grammar/hojasArbol.h"

#include <QApplication>

#include <stdexcept>

namespace {

// Dialogs that also note whether the error line was painted when each box
// was shown.
class DialogosQueMiran : public DialogosSimulados
{
public:
    // Adds one flag per call before handing the box to the base class, so flag i belongs to the
    // i-th recorded box and a test can tell whether the error line was already painted when that
    // box appeared.
    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones) override
    {
        // False when no control is attached, and also when lineaError is -1, the value the control
        // holds while no error line is marked.
        lineaYaMarcada << (control && control->estadoEdicion().lineaError != -1);
        return DialogosSimulados::mensaje(texto, icono, titulo, botones);
    }
    // Set by Banco's constructor; while it is null every flag recorded is false.
    Lumora* control = nullptr;
    QList<bool> lineaYaMarcada;
};

// A control with its messages going to recording dialogs.
struct Banco : BancoLumora
{
    // Runs after the inherited fixture and the dialogos member are both built, so the control
    // exists and the dialogs can be pointed at it before the control is told to use them.
    Banco()
    {
        dialogos.control = control;
        control->fijaDialogos(&dialogos);
    }

    // Expressions over names, numbers and strings in double quotes with +
    // and *, and parentheses; "//" comments; a "-" the grammar does not use.
    void defineExpresiones()
    {
        // Lines starting with // are skipped together with their line end, as the token rows with
        // comments show.
        control->SetComentarioLinea(QStringLiteral("//"));
        control->SetOperador(QStringLiteral("\\+"), QStringLiteral("+"));
        control->SetOperador(QStringLiteral("\\*"), QStringLiteral("*"));
        control->SetOperador(QStringLiteral("\\("), QStringLiteral("("));
        control->SetOperador(QStringLiteral("\\)"), QStringLiteral(")"));
        // Gives the lexer a token the rules never use, so a "-" in the text is read without a
        // lexical error and is refused as a syntax error (code 2) instead.
        control->SetOperador(QStringLiteral("\\-"), QStringLiteral("-")); // no terminal of the grammar
        // The last argument is the description messages use for this token: "número", "cadena" and
        // "identificador" show up in the expected-token lists of refused texts.
        control->SetER(QStringLiteral("[0-9]+"), QStringLiteral("num"), true, Lumora_Numero, QStringLiteral("número"));
        control->SetER(QStringLiteral("\"[^\"]*\""), QStringLiteral("cad"), true, Lumora_Cadena,
                       QStringLiteral("cadena"));
        // Declared after the operators; a name such as "EOF" is read as an ordinary id, not as the
        // end of the text.
        control->SetER(QStringLiteral("[A-Za-z]+"), QStringLiteral("id"), true, 0, QStringLiteral("identificador"));
        // Rules name operator tokens by the second argument given to SetOperador ("+", "*", "(",
        // ")") and the other tokens by their SetER names.
        control->SetRegla(QStringLiteral("E -> E + T | T"));
        control->SetRegla(QStringLiteral("T -> T * F | F"));
        control->SetRegla(QStringLiteral("F -> ( E ) | id | num | cad"));
        // QVERIFY in a helper only returns from the helper: the calling test goes on after a
        // failed build and then fails on its own later checks.
        QVERIFY(control->GeneraCompilador());
    }

    // Declared in Banco, so it is built before Banco's constructor body and destroyed before the
    // inherited members.
    DialogosQueMiran dialogos;
};

using prueba::textoHojas;

} // namespace

// QTEST_MAIN below runs each private slot, running a slot's _data function first to fill its rows.
class TstAnalisisLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- Language definition ---------------------------------------------

    void definicionesRechazadas_data()
    {
        // Names the setter to call, so one test body covers all four definition paths.
        QTest::addColumn<QString>("cual");
        QTest::addColumn<QString>("mensaje");
        // Message lines are joined by CRLF, and the refused pattern sits on a line of its own
        // after two tabs.
        const QString crlf = QStringLiteral("\r\n");
        QTest::addRow("expression")
            << "SetER"
            << "La definición de la expresión regular 'malo':" + crlf + "\t\t(a" + crlf
                   + "es incorrecta. Revísela para obtener un análisis léxico adecuado.";
        // SetOperador takes a regular expression, so an unescaped "+" has nothing to repeat and is
        // refused under the name "mas".
        QTest::addRow("lone plus as operator")
            << "SetOperador"
            << "La definición de la expresión regular 'mas':" + crlf + "\t\t+" + crlf
                   + "es incorrecta. Revísela para obtener un análisis léxico adecuado.";
        // "<x>" invokes an expression named x that was never defined, so the message names both x
        // and the caller, pr.
        QTest::addRow("reference to nothing")
            << "SetPalabraReservada"
            << "Error en la invocación de la expresión regular 'x' desde la expresión regular 'pr'." + crlf
                   + "La expresión regular 'x' o no existe o no se ha definido antes que 'pr'.";
        // The delimiter is put into the comment's pattern as given: "(" followed by .*(\n|$)
        // leaves a bracket unclosed, and that whole pattern is what the message quotes.
        QTest::addRow("comment") << "SetComentarioLinea"
                                 << "La definición de la expresión regular 'comentario':" + crlf + "\t\t(.*(\\n|$)"
                                        + crlf + "es incorrecta. Revísela para obtener un análisis léxico adecuado.";
    }
    // Each refused definition must show exactly one box with the lexical-specification title and
    // the exclamation icon.
    void definicionesRechazadas()
    {
        QFETCH(QString, cual);
        QFETCH(QString, mensaje);
        Banco b;
        if (cual == QLatin1String("SetER"))
            b.control->SetER(QStringLiteral("(a"), QStringLiteral("malo"), true);
        else if (cual == QLatin1String("SetOperador"))
            b.control->SetOperador(QStringLiteral("+"), QStringLiteral("mas"));
        else if (cual == QLatin1String("SetPalabraReservada"))
            b.control->SetPalabraReservada(QStringLiteral("<x>"), QStringLiteral("pr"));
        else
            b.control->SetComentarioLinea(QStringLiteral("("));
        QCOMPARE(b.dialogos.registros.size(), 1);
        QCOMPARE(b.dialogos.registros[0].texto, mensaje);
        QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("Lumora: Error en especificación léxica"));
        QCOMPARE(b.dialogos.registros[0].icono, IconoMensaje::Exclamacion);
        // The refused definition adds no token to the language.
        QCOMPARE(b.control->lenguaje().lexico.getNumTokensLenguaje(), 0);
    }

    // The token name comes back through the second argument as the lowercase form of the lexeme
    // ("While" gives "while"), while the lexeme itself is left as it was and no box is shown.
    void palabraReservadaDevuelveSuToken()
    {
        Banco b;
        QString lexema = QStringLiteral("While");
        QString token;
        b.control->SetPalabraReservada(lexema, token);
        QCOMPARE(token, QStringLiteral("while"));
        QCOMPARE(lexema, QStringLiteral("While"));
        QVERIFY(b.dialogos.registros.isEmpty());
        // A rule written with ":=" instead of "->" is refused by throwing std::invalid_argument,
        // not through a message box.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b.control->SetRegla(QStringLiteral("E := T")));
    }

    void generaCompilador_data()
    {
        // "Ø" marks an empty alternative; a message of "*" means any non-empty text is accepted,
        // since the cycle's wording is not pinned down.
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("no rules") << QStringList() << true << "";
        QTest::addRow("built") << QStringList{"S -> a S | Ø"} << true << "";
        // B appears only on the right side of S and has no rules of its own, so the build fails
        // and names both B and S.
        QTest::addRow("a nonterminal without rules")
            << QStringList{"S -> a B"} << false
            << "La variable B definida en la parte derecha de la regla S no está definida.";
        QTest::addRow("a derivation cycle") << QStringList{"S -> A", "A -> S"} << false << "*";
    }
    void generaCompilador()
    {
        QFETCH(QStringList, reglas);
        QFETCH(bool, correcto);
        QFETCH(QString, mensaje);
        Banco b;
        for (const QString& r : reglas)
            b.control->SetRegla(r);
        QCOMPARE(b.control->GeneraCompilador(), correcto);
        // The wait cursor must not be left behind, whether the build succeeds or fails.
        QVERIFY(!QApplication::overrideCursor());
        // A successful build shows no box; a failed one shows exactly one, titled as a grammar
        // error with the critical icon.
        QCOMPARE(b.dialogos.registros.size(), correcto ? 0 : 1);
        if (!correcto) {
            if (mensaje != QLatin1String("*"))
                QCOMPARE(b.dialogos.registros[0].texto, mensaje);
            QVERIFY(!b.dialogos.registros[0].texto.isEmpty());
            QCOMPARE(b.dialogos.registros[0].titulo, QStringLiteral("ERROR en la definición de la gramática"));
            QCOMPARE(b.dialogos.registros[0].icono, IconoMensaje::Critico);
        }
    }

    // --- Token reading ----------------------------------------------------------

    void lecturaDeTokens_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tokens");
        // Each entry is token=lexeme@line:column with 1-based lines and columns; reading past the
        // end gives EOF again at the same place.
        QTest::addRow("empty text") << "" << "EOF=EOF@1:1 EOF=EOF@1:1";
        QTest::addRow("blanks only") << "  \t\r\n " << "EOF=EOF@2:2";
        QTest::addRow("lines and columns") << "a + 12\r\n\r\n\r\nb*(c)"
                                           << "id=a@1:1 +=+@1:3 num=12@1:5 id=b@4:1 *=*@4:2 (=(@4:3 id=c@4:4 "
                                              ")=)@4:5 EOF=EOF@4:6";
        QTest::addRow("comment skipped with its line end") << "a // b\r\nc"
                                                           << "id=a@1:1 id=c@2:1 EOF=EOF@2:2";
        // Strings longer than their quotes are returned without them ("abc" at 1:1); the empty
        // string keeps its quotes. It starts at column 7 and spans two columns, so EOF is at 1:9.
        QTest::addRow("strings lose their quotes") << "\"abc\" \"\"" << "cad=abc@1:1 cad=\"\"@1:7 EOF=EOF@1:9";
        // A character no token matches gives Lumora_ERROR, and the reader stays on it, so the next
        // read returns the same error.
        QTest::addRow("no token: the same again") << "a ?" << "id=a@1:1 Lumora_ERROR=?@1:3 Lumora_ERROR=?@1:3";
    }
    void lecturaDeTokens()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tokens);
        Banco b;
        b.defineExpresiones();
        b.empieza(texto, 0);
        b.control->InicializaLecturaTokens();
        // One read per expected entry: the "a ?" row has three entries separated by two spaces, so
        // Lex is called three times.
        const int cuantos = int(tokens.count(u' ')) + 1;
        QStringList leidos;
        for (int i = 0; i < cuantos; ++i) {
            const parLT par = b.control->Lex();
            leidos << QStringLiteral("%1=%2@%3:%4")
                          .arg(par.GetToken(), par.GetLexema())
                          .arg(b.control->LineaToken())
                          .arg(b.control->ColumnaToken());
        }
        QCOMPARE(leidos.join(u' '), tokens);
        // Only the "lines and columns" row ends at EOF@4:6; after its last read, the control's
        // position and description strings refer to that end token.
        if (tokens.endsWith(QLatin1String("EOF=EOF@4:6"))) {
            QCOMPARE(b.control->DameStringLineaColumnaToken(), QStringLiteral("(Línea 4, Columna 6)"));
            QCOMPARE(b.control->DameStringTokenLeido(),
                     QStringLiteral("Se ha encontrado el final del fichero (Línea 4, Columna 6)"));
        }
    }

    // Reading uses the text as it was when InicializaLecturaTokens ran: the "?" set afterwards
    // would be a lexical error, yet the next token is still b at column 3.
    void textoLeidoAlPreparar()
    {
        // A reading goes on over the text it was prepared for.
        Banco b;
        b.defineExpresiones();
        b.empieza(QStringLiteral("a b"), 0);
        b.control->InicializaLecturaTokens();
        QCOMPARE(b.control->Lex().GetLexema(), QStringLiteral("a"));
        b.control->setText(QStringLiteral("?"));
        QCOMPARE(b.control->Lex().GetLexema(), QStringLiteral("b"));
        QCOMPARE(b.control->DameStringTokenLeido(), QStringLiteral("Se ha encontrado identificador (Línea 1, Columna 3)"));
    }

    // --- Parsing ----------------------------------------------------------------

    void aceptados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("hojas");
        // textoHojas lists the leaves left to right as lexeme@line:column.
        QTest::addRow("sum of a product") << "a + b * 2" << "a@1:1 +@1:3 b@1:5 *@1:7 2@1:9";
        QTest::addRow("over lines, with a comment") << "(a // x\r\n  + \"s\")" << "(@1:1 a@1:2 +@2:3 s@2:5 )@2:8";
        QTest::addRow("a name spelled EOF") << "EOF + x" << "EOF@1:1 +@1:5 x@1:7";
    }
    // Messages and marking are switched on, so a wrong box or mark on an accepted text would show
    // in the last two checks.
    void aceptados()
    {
        QFETCH(QString, texto);
        QFETCH(QString, hojas);
        Banco b;
        b.defineExpresiones();
        b.control->setMuestraMensajesDeError(true);
        b.control->setMarcarErrores(true);
        b.empieza(texto, 0);
        // The root is taken before parsing; building fills that same node in place, so a host
        // holding the pointer sees the new tree.
        const std::shared_ptr<Arbol> raiz = b.control->GetArbolSintactico();
        QVERIFY(b.control->ConstruyeArbolSintactico());
        QCOMPARE(b.control->GetCodigoError(), qint16(0));
        QCOMPARE(b.control->GetmensajeError(), QString());
        QCOMPARE(b.control->GetArbolSintactico(), raiz);
        QCOMPARE(raiz->GetNomRegla(), QStringLiteral("E"));
        QCOMPARE(textoHojas(*raiz), hojas);
        QVERIFY(b.dialogos.registros.isEmpty());
        QCOMPARE(b.estado().lineaError, -1);
    }

    void rechazados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("linea");
        QTest::addRow("character of no token")
            << "a +\r\n  b ?" << 1 << "Error (Línea 2, Columna 5): caracter '?' incorrecto." << "ERROR Léxico" << 2;
        // After an operand only '+', '*' or ')' can follow: operators are quoted in the list,
        // while tokens with a description appear under that description.
        QTest::addRow("token the grammar does not know")
            << "a\r\n- b" << 2 << "Error: Se ha encontrado '-' (Línea 2, Columna 1). Se esperaba '+', '*', ')'."
            << "ERROR de Sintaxis" << 2;
        QTest::addRow("no action for the token")
            << "a b" << 2 << "Error: Se ha encontrado identificador (Línea 1, Columna 3). Se esperaba '+', '*', ')'."
            << "ERROR de Sintaxis" << 1;
        QTest::addRow("premature end")
            << "(a +\r\n" << 2
            << "Error: Se ha encontrado el final del fichero (Línea 2, Columna 1). Se esperaba '(', identificador, "
               "número, cadena."
            << "ERROR de Sintaxis" << 2;
    }
    void rechazados()
    {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(int, linea);
        // Each row runs twice: once with messages and marking off, then with both on.
        for (const bool avisa : {false, true}) {
            Banco b;
            b.defineExpresiones();
            b.control->setMuestraMensajesDeError(avisa);
            b.control->setMarcarErrores(avisa);
            // A first, accepted parse gives the root some children, so the check that the refused
            // parse resets it is meaningful.
            b.empieza(QStringLiteral("a"), 0);
            QVERIFY(b.control->ConstruyeArbolSintactico());
            const std::shared_ptr<Arbol> raiz = b.control->GetArbolSintactico();
            b.empieza(texto, 0);
            QVERIFY(!b.control->ConstruyeArbolSintactico());
            QCOMPARE(b.control->GetCodigoError(), qint16(codigo));
            QCOMPARE(b.control->GetmensajeError(), mensaje);
            // The tree a host holds is the same node, reset.
            QCOMPARE(b.control->GetArbolSintactico(), raiz);
            // After a failed parse the same node is emptied: no children and rule number -1.
            QCOMPARE(raiz->GetNumHijos(), 0);
            QCOMPARE(raiz->GetNumRegla(), -1);
            if (!avisa) {
                QVERIFY(b.dialogos.registros.isEmpty());
                QCOMPARE(b.estado().lineaError, -1);
                continue;
            }
            // The box first, then the mark on the offending token's line.
            QCOMPARE(b.dialogos.registros.size(), 1);
            QCOMPARE(b.dialogos.registros[0].texto, mensaje);
            QCOMPARE(b.dialogos.registros[0].titulo, titulo);
            QCOMPARE(b.dialogos.registros[0].icono, IconoMensaje::Exclamacion);
            // The single flag is false: the error line is painted only after the box has been
            // shown.
            QCOMPARE(b.dialogos.lineaYaMarcada, QList<bool>{false});
            QCOMPARE(b.estado().lineaError, linea);
            const DocumentoCRLF& d = b.texto().documentoCRLF();
            const qint32 inicio = d.indiceLinea(linea - 1);
            // The colour is checked only on a non-empty line; the "premature end" row points at
            // the empty line after its last CRLF.
            if (!d.textoLinea(linea - 1).isEmpty())
                QCOMPARE(d.colorEn(inicio), QColor(255, 0, 0));
        }
    }

    // Parsing the invisible text ignores the visible "?"; its leaves carry position 0:0. An
    // unfinished "a +" is refused with syntax code 2.
    void textoInvisible()
    {
        Banco b;
        b.defineExpresiones();
        b.control->lenguaje().textoInvisible = QStringLiteral("a\r\n+ 1");
        b.empieza(QStringLiteral("?"), 0);
        QVERIFY(b.control->ConstruyeArbolSintacticoTextoInvisible());
        QCOMPARE(textoHojas(*b.control->GetArbolSintactico()), QStringLiteral("a@0:0 +@0:0 1@0:0"));
        b.control->lenguaje().textoInvisible = QStringLiteral("a +");
        QVERIFY(!b.control->ConstruyeArbolSintacticoTextoInvisible());
        QCOMPARE(b.control->GetCodigoError(), qint16(2));
    }

    void lecturaDelTextoInvisible()
    {
        // The invisible text has a reader of its own, which the analysis of
        // that text leaves where it stopped; the text's reading goes on apart.
        Banco b;
        b.defineExpresiones();
        b.empieza(QStringLiteral("a b"), 0);
        b.control->InicializaLecturaTokens();
        QCOMPARE(b.control->Lex().GetLexema(), QStringLiteral("a"));
        // Before any invisible text is set, its reader returns EOF, and the visible reading is not
        // disturbed.
        QCOMPARE(b.control->LexTextoInvisible().GetToken(), QStringLiteral("EOF"));
        b.control->lenguaje().textoInvisible = QStringLiteral("1 +\r\n ? c");
        QVERIFY(!b.control->ConstruyeArbolSintacticoTextoInvisible());
        QCOMPARE(b.control->GetCodigoError(), qint16(1));
        // The invisible reader stays on the '?' where the analysis stopped, so two reads give the
        // same error token and position.
        for (int vez = 0; vez < 2; ++vez) {
            const parLT par = b.control->LexTextoInvisible();
            QCOMPARE(par.GetToken(), QStringLiteral("Lumora_ERROR"));
            QCOMPARE(par.GetLexema(), QStringLiteral("?"));
            QCOMPARE(b.control->DameStringLineaColumnaToken(), QStringLiteral("(Línea 2, Columna 2)"));
        }
        // The visible reader resumes with b at 1:3, and the position string then describes that
        // token, so it follows the last read of either reader.
        QCOMPARE(b.control->Lex().GetLexema(), QStringLiteral("b"));
        QCOMPARE(b.control->DameStringLineaColumnaToken(), QStringLiteral("(Línea 1, Columna 3)"));
    }

    void vacioQueDerivaVacio()
    {
        Banco b;
        b.control->SetER(QStringLiteral("[a-z]+"), QStringLiteral("id"), true);
        // With an empty alternative, empty text derives L with no children.
        b.control->SetRegla(QStringLiteral("L -> id L | Ø"));
        QVERIFY(b.control->GeneraCompilador());
        b.empieza(QString(), 0);
        QVERIFY(b.control->ConstruyeArbolSintactico());
        QCOMPARE(b.control->GetArbolSintactico()->GetNomRegla(), QStringLiteral("L"));
        QCOMPARE(b.control->GetArbolSintactico()->GetNumHijos(), 0);
        // EjecutaCodigo returns an invalid value here.
        QVERIFY(!b.control->EjecutaCodigo(QStringLiteral("x")).isValid());
    }
};

// Builds the application object and runs every private slot of the test class.
QTEST_MAIN(TstAnalisisLumora)
#include "tst_analisis_lumora.moc"
