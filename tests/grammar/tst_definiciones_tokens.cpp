// Token definitions: resolution of character codes and references, the
// three refusal messages, colours by type and the lists of the lexer.
#include "grammar/TipoExpReg.h"
#include "grammar/pilaTokens.h"

#include <QTest>

namespace {

// Every multi-line message joins its lines with CR LF, so the expected texts must use the same
// pair.
const QString crlf = QStringLiteral("\r\n");

/// A lexer holding "digito", "letra" and two definitions named "dup".
void cargaBase(pilaTokens& lexer)
{
    // The third SetER argument decides whether a definition is a token. After these four calls the
    // lexer holds four definitions but only one token, the second dup, and rechazos relies on that
    // count.
    QCOMPARE(lexer.SetER("[0-9]", "digito", false, false, "", 0, 0, -1), QString());
    QCOMPARE(lexer.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1), QString());
    // The fifth argument is the readable text that a reference to this definition contributes.
    // "primera" here shows up when dup is referenced.
    QCOMPARE(lexer.SetER("a", "dup", false, false, "primera", 0, 0, -1), QString());
    QCOMPARE(lexer.SetER("b", "dup", true, false, "", 0, 0, -1), QString());
}

// The expected text for a \c code that does not have the form \c(digits).
QString mensajeCodAscii(const QString& nombre)
{
    return "Error en el uso del operador codAscii (sintaxis: '\\c(numero)') en la expresión regular '" + nombre
        + "'.";
}

// The expected text when a <name> reference matches no definition stored earlier.
QString mensajeReferencia(const QString& n, const QString& nombre)
{
    return "Error en la invocación de la expresión regular '" + n + "' desde la expresión regular '" + nombre
        + "'." + crlf + "La expresión regular '" + n + "' o no existe o no se ha definido antes que '" + nombre
        + "'.";
}

// The expected general refusal, with the expression on its own line after two tabs.
QString mensajeDefinicion(const QString& nombre, const QString& expresion)
{
    return "La definición de la expresión regular '" + nombre + "':" + crlf + "\t\t" + expresion + crlf
        + "es incorrecta. Revísela para obtener un análisis léxico adecuado.";
}

} // namespace

class TstDefinicionesTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // patron is the stored pattern after references are replaced by their patterns and \c(n) codes
    // by their characters. legible is the readable text, where each reference adds its
    // definition's fifth argument and escapes lose their backslash.
    void resolucion_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("legible");
        // digito and letra were given empty readable texts, so only the operators around the
        // references remain: "(|)*".
        QTest::addRow("references") << "<letra>(<digito>|<letra>)*" << "[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*" << "(|)*";
        QTest::addRow("reference and plus") << "<digito>+" << "[0-9]+" << "+";
        QTest::addRow("escaped operator") << "\\-\\>" << "\\-\\>" << "->";
        // \c(65) becomes A in the pattern and adds nothing to the readable text.
        QTest::addRow("character code") << "\\c(65)x" << "Ax" << "x";
        // Codes above 127 are expected to go through a code page, where 128 gives €.
        QTest::addRow("character code in the code page") << "\\c(128)" << "€" << "";
        QTest::addRow("character code with zeros") << "\\c(0097)" << "a" << "";
        // The doubled backslash is one escape. The pattern keeps a single backslash before d, and
        // the readable text drops it.
        QTest::addRow("two backslashes are one escape") << "\\\\d" << "\\d" << "d";
        // A lone backslash at the end escapes nothing and is dropped from both texts.
        QTest::addRow("trailing backslash dropped") << "ab\\" << "ab" << "ab";
        QTest::addRow("escaped angle brackets") << "\\<x\\>" << "\\<x\\>" << "<x>";
        // Both definitions named dup are joined in definition order, a then b. Their readable
        // texts, "primera" and the empty one, are joined the same way.
        QTest::addRow("shared name gives both") << "<dup>" << "ab" << "primera";
        // Only a lower-case c starts a code. \C keeps its backslash in the pattern, and the
        // readable text drops the backslash.
        QTest::addRow("capital C is no code") << "\\C(65)" << "\\C(65)" << "C(65)";
        // A reference without its closing bracket is dropped from both texts rather than refused.
        QTest::addRow("unclosed reference dropped") << "ab<letra" << "ab" << "ab";
        QTest::addRow("empty expression") << "" << "" << "";
    }
    // The pattern must read the same through getExpReg and through the compiled expression.
    // Longitud must equal its length in UTF-16 units, so "€" counts as 1.
    void resolucion()
    {
        QFETCH(QString, expresion);
        QFETCH(QString, patron);
        QFETCH(QString, legible);
        pilaTokens lexer;
        cargaBase(lexer);
        QCOMPARE(lexer.SetER(expresion, "nueva", true, false, "", 0, 0, -1), QString());
        const expresionRegular* d = lexer.definiciones().last().get();
        QCOMPARE(d->getExpReg(), patron);
        QCOMPARE(d->expReg.Pattern(), patron);
        QCOMPARE(d->GetPseudoTmp(), legible);
        QCOMPARE(d->Longitud(), qint32(patron.size()));
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("mensaje");
        const QString nombre = QStringLiteral("nueva");
        // Any \c that is not followed by "(", one or more digits and ")" gives the codAscii
        // message, whether the parenthesis, the digits or the close is missing.
        QTest::addRow("code without parenthesis") << "\\cx" << mensajeCodAscii(nombre);
        QTest::addRow("code at the end") << "a\\c" << mensajeCodAscii(nombre);
        QTest::addRow("code open at the end") << "\\c(" << mensajeCodAscii(nombre);
        QTest::addRow("code without digits") << "\\c()" << mensajeCodAscii(nombre);
        QTest::addRow("code with a letter") << "\\c(6a)" << mensajeCodAscii(nombre);
        QTest::addRow("code without close") << "\\c(65" << mensajeCodAscii(nombre);
        // A code that is well formed but above 255, or too long to hold, passes the syntax check
        // and fails as a whole definition with the general message.
        QTest::addRow("code above 255") << "\\c(256)" << mensajeDefinicion(nombre, "\\c(256)");
        QTest::addRow("code too long") << "\\c(99999999999999999999999)"
                                       << mensajeDefinicion(nombre, "\\c(99999999999999999999999)");
        // A reference must name an earlier definition exactly. Case counts, a backslash inside is
        // kept as part of the name, and "nueva" cannot refer to itself because it is not yet
        // stored.
        QTest::addRow("unknown reference") << "x<nada>" << mensajeReferencia("nada", nombre);
        QTest::addRow("reference case matters") << "<Digito>" << mensajeReferencia("Digito", nombre);
        QTest::addRow("reference with escape inside") << "<di\\git>" << mensajeReferencia("di\\git", nombre);
        QTest::addRow("self reference") << "<nueva>" << mensajeReferencia("nueva", nombre);
        // Once references are resolved, an unbalanced group or a lone + is refused with the
        // general message.
        QTest::addRow("unclosed group") << "(<digito>" << mensajeDefinicion(nombre, "(<digito>");
        QTest::addRow("lone plus") << "+" << mensajeDefinicion(nombre, "+");
    }
    // A refusal must leave the lexer unchanged: the same number of definitions, and still the one
    // token from cargaBase.
    void rechazos()
    {
        QFETCH(QString, expresion);
        QFETCH(QString, mensaje);
        pilaTokens lexer;
        cargaBase(lexer);
        const qsizetype antes = lexer.definiciones().size();
        QCOMPARE(lexer.SetER(expresion, "nueva", true, false, "", 0, 0, -1), mensaje);
        QCOMPARE(lexer.definiciones().size(), antes);
        QCOMPARE(lexer.getNumTokensLenguaje(), 1);
    }

    // A refused definition is not stored, so referring to it fails like referring to an unknown
    // name. A forward reference fails until the name is defined, and after that the same call
    // succeeds.
    void referenciaARechazadaOPosterior()
    {
        pilaTokens lexer;
        QVERIFY(!lexer.SetER("(", "malo", false, false, "", 0, 0, -1).isEmpty());
        QCOMPARE(lexer.SetER("<malo>", "usa", true, false, "", 0, 0, -1), mensajeReferencia("malo", "usa"));
        QCOMPARE(lexer.SetER("<luego>", "antes", true, false, "", 0, 0, -1), mensajeReferencia("luego", "antes"));
        QCOMPARE(lexer.SetER("x", "luego", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.SetER("<luego>", "antes", true, false, "", 0, 0, -1), QString());
    }

    // An operator is also a regular expression, so a bare + is refused and \+ is accepted. Tokens
    // are numbered from 1 in definition order, and this reserved word is expected to match
    // ignoring case.
    void operadoresYPalabras()
    {
        pilaTokens lexer;
        QCOMPARE(lexer.SetOperador("+", "mas", false, ""), mensajeDefinicion("mas", "+"));
        QCOMPARE(lexer.SetOperador("\\+", "mas", false, ""), QString());
        QCOMPARE(lexer.SetPalabraReservada("while", "while", false, ""), QString());
        QCOMPARE(lexer.getNumTokensLenguaje(), 2);
        QCOMPARE(lexer.getTokenLenguaje(1)->GetTipo(), qint16(Lumora_Operador));
        QCOMPARE(lexer.getTokenLenguaje(2)->GetTipo(), qint16(Lumora_PalabraReservada));
        QCOMPARE(lexer.getTokenLenguaje(2)->GetToken(), QStringLiteral("while"));
        QVERIFY(lexer.getTokenLenguaje(2)->expReg.IgnoreCase());
    }

    // Type and base must fit in a signed 16-bit integer. 32767 and -32768 are accepted, while
    // 32768 and 40000 are refused with the general message.
    void tipoYBaseDe16Bits_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("base");
        QTest::addColumn<bool>("acepta");
        QTest::addRow("ordinary") << 7 << 16 << true;
        QTest::addRow("largest") << 32767 << -32768 << true;
        QTest::addRow("type too large") << 32768 << 0 << false;
        QTest::addRow("base too large") << 0 << 40000 << false;
    }
    void tipoYBaseDe16Bits()
    {
        QFETCH(int, tipo);
        QFETCH(int, base);
        QFETCH(bool, acepta);
        pilaTokens lexer;
        const QString r = lexer.SetER("[0-9]+", "n", true, false, "", tipo, base, -1);
        QCOMPARE(r.isEmpty(), acepta);
        if (!acepta)
            QCOMPARE(r, mensajeDefinicion("n", "[0-9]+"));
        else
            QCOMPARE(lexer.getTokenLenguaje(1)->base, qint16(base));
    }

    // With the third argument false, the definition is stored but has no token name and recognises
    // nothing in "xx". Token lookups at 0 and 1 both return null.
    void auxiliarNoEsToken()
    {
        pilaTokens lexer;
        QCOMPARE(lexer.SetER("x", "aux", false, false, "", 0, 0, -1), QString());
        QCOMPARE(lexer.definiciones().size(), 1);
        QCOMPARE(lexer.getNumTokensLenguaje(), 0);
        QCOMPARE(lexer.definiciones().first()->GetToken(), QString());
        QCOMPARE(lexer.ReconoceTokens("xx", 1, 3).Count(), 0);
        QVERIFY(lexer.getTokenLenguaje(0) == nullptr);
        QVERIFY(lexer.getTokenLenguaje(1) == nullptr);
    }

    // Each token type takes its colour from one lexer field. Block and line comments share
    // ColorComentarios. Plain expressions, fixed spellings and the unknown type 11 come out as -1,
    // not the 12345 passed in.
    void colorPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("color");
        QTest::addRow("expression") << int(Lumora_ExpReg) << -1;
        QTest::addRow("reserved word") << int(Lumora_PalabraReservada) << 1;
        QTest::addRow("operator") << int(Lumora_Operador) << 2;
        QTest::addRow("block comment") << int(Lumora_ComentarioBloque) << 3;
        QTest::addRow("line comment") << int(Lumora_ComentarioLinea) << 3;
        QTest::addRow("string") << int(Lumora_Cadena) << 5;
        QTest::addRow("character") << int(Lumora_Caracter) << 6;
        QTest::addRow("number") << int(Lumora_Numero) << 7;
        QTest::addRow("label") << int(Lumora_Etiqueta) << 8;
        QTest::addRow("fixed spelling") << int(Lumora_AutoExpReg) << -1;
        QTest::addRow("date") << int(Lumora_Fecha) << 10;
        QTest::addRow("unknown") << 11 << -1;
    }
    void colorPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(int, color);
        pilaTokens lexer;
        lexer.ColorPR = 1;
        lexer.ColorOperadores = 2;
        lexer.ColorComentarios = 3;
        lexer.ColorError = 4;
        lexer.ColorCadena = 5;
        lexer.ColorCaracter = 6;
        lexer.ColorNumeros = 7;
        lexer.ColorEtiquetas = 8;
        lexer.ColorFechas = 10;
        QCOMPARE(lexer.SetER("x", "x", true, false, "", tipo, 0, 12345), QString());
        QCOMPARE(lexer.getTokenLenguaje(1)->GetColor(), color);
    }

    // The colour is copied when the token is defined, so changing ColorPR later leaves the token
    // with the old value.
    void colorQuedaAlDefinir()
    {
        pilaTokens lexer;
        lexer.ColorPR = 0x0000FF;
        QCOMPARE(lexer.SetPalabraReservada("if", "if", false, ""), QString());
        lexer.ColorPR = 0x00FF00;
        QCOMPARE(lexer.getTokenLenguaje(1)->GetColor(), 0x0000FF);
    }

    void inicializaConservaColores()
    {
        pilaTokens lexer;
        lexer.ColorNumeros = 77;
        lexer.AutoNumero = true;
        QCOMPARE(lexer.SetER("[0-9]+", "n", true, false, "", 7, 10, -1), QString());
        lexer.ReconoceTokens("12", 1, 3);
        // ultimoResultado holds what the last ReconoceTokens call found: one number token for
        // "12".
        QCOMPARE(lexer.ultimoResultado().Count(), 1);
        // Inicializa empties the definitions, the tokens and the last result, but keeps colour
        // fields and settings such as AutoNumero.
        lexer.Inicializa();
        QCOMPARE(lexer.definiciones().size(), 0);
        QCOMPARE(lexer.getNumTokensLenguaje(), 0);
        QCOMPARE(lexer.ultimoResultado().Count(), 0);
        QCOMPARE(lexer.ColorNumeros, 77);
        QVERIFY(lexer.AutoNumero);
    }
};

QTEST_GUILESS_MAIN(TstDefinicionesTokens)
#include "tst_definiciones_tokens.moc"
