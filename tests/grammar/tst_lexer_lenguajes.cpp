// Two whole languages through the lexer, read token by token the way the
// text control reads them: comments and blanks skipped, quotes taken off
// strings and characters, a character that starts no token reported.
#include "grammar/TipoExpReg.h"
#include "grammar/baseNumerica.h"
#include "grammar/pilaTokens.h"

#include <QTest>

namespace {

/// Reads the whole text as "token=lexeme" entries, ending with "EOF=EOF".
QStringList lee(pilaTokens& lexer, const QString& texto)
{
    // Matches are looked up by 1-based start position; the end is one past the last character.
    const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, qint32(texto.size()) + 1);
    QStringList leidos;
    qint32 p = 1;
    while (p <= texto.size()) {
        // No token starts here: blanks and line breaks are skipped silently, and any other
        // character is reported on its own.
        if (!r.Exists(p)) {
            const QChar c = texto.at(p - 1);
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                leidos << QStringLiteral("Lumora_ERROR=") + c;
            ++p;
            continue;
        }
        const expresionRegular* d = r.definicion(p);
        const CoincidenciaVB m = r.Item(p);
        // qMax(1, ...) keeps a zero-length match from stalling the loop on one position.
        p += qMax(1, m.Length);
        // Comments are consumed but produce no entry.
        if (d->GetTipo() == Lumora_ComentarioBloque || d->GetTipo() == Lumora_ComentarioLinea)
            continue;
        QString lexema = m.Value;
        // The first and last characters are dropped only when something lies between them:
        // "\"hola\"" becomes "hola", while a bare pair of quotes is kept as it is.
        if ((d->GetTipo() == Lumora_Cadena || d->GetTipo() == Lumora_Caracter) && lexema.size() >= 3)
            lexema = lexema.mid(1, lexema.size() - 2);
        leidos << d->GetToken() + u'=' + lexema;
    }
    leidos << QStringLiteral("EOF=EOF");
    return leidos;
}

// Each definition call must return an empty string, meaning it was accepted.
#define DEFINE(llamada) QCOMPARE(llamada, QString())

/// An assembly language: mnemonics and registers ignoring case, labels,
/// numbers in four bases, strings, characters, comments, operators.
void cargaEnsamblador(pilaTokens& l)
{
    // Definitions whose third argument is false are used only inside other patterns as <name>;
    // none of them appears in the token stream the tests expect.
    DEFINE(l.SetER("[0-9]", "digito", false, false, "", Lumora_ExpReg, 0, -1));
    DEFINE(l.SetER("[0-9A-Fa-f]", "hexa", false, false, "", Lumora_ExpReg, 0, -1));
    DEFINE(l.SetER("[A-Za-zÑñ_]", "letra", false, false, "", Lumora_ExpReg, 0, -1));
    // The comment runs to a line feed or to the end of the text, so a final line without a break
    // still closes it.
    DEFINE(l.SetER(";.*(\\n|$)", "comentario", true, false, "", Lumora_ComentarioLinea, 0, -1));
    // The expected output shows mnemonics matched in any case, as with "MOV" and "mov".
    for (const char* m : {"mov", "add", "jmp", "org", "db", "end"})
        DEFINE(l.SetPalabraReservada(m, m, false, ""));
    // A register is one letter, so "bc" is read as id through the longer match, while a lone "a"
    // ties with id and goes to the earlier registro.
    DEFINE(l.SetER("[a-e]", "registro", true, false, "registro", Lumora_PalabraReservada, 0, -1));
    // "1010b" reads as nbin because it is longer than the ndec match on "1010".
    DEFINE(l.SetER("[01]+b", "nbin", true, false, "número binario", Lumora_Numero, Lumora_BaseBinaria, -1));
    DEFINE(l.SetER("[0-7]+[oq]", "noct", true, false, "número octal", Lumora_Numero, Lumora_BaseOctal, -1));
    DEFINE(l.SetER("<digito>+", "ndec", true, false, "número", Lumora_Numero, Lumora_BaseDecimal, -1));
    // The leading digit requirement lets "0Fh" and "100h" be hexadecimal, each beating the shorter
    // decimal prefix.
    DEFINE(l.SetER("<digito><hexa>*h", "nhex", true, false, "número hexadecimal", Lumora_Numero,
                   Lumora_BaseHexadecimal, -1));
    // Strings stop at a line break, so an unclosed string cannot swallow the next line.
    DEFINE(l.SetER("\"[^\"\\n]*\"", "cadena", true, false, "cadena", Lumora_Cadena, 0, -1));
    DEFINE(l.SetER("'[^'\\n]'", "caracter", true, false, "carácter", Lumora_Caracter, 0, -1));
    // The colon is part of the label, so "inicio:" is etiqueta while "inicio" after JMP is id.
    DEFINE(l.SetER("<letra>(<letra>|<digito>)*:", "etiqueta", true, false, "etiqueta", Lumora_Etiqueta, 0, -1));
    DEFINE(l.SetER("<letra>(<letra>|<digito>)*", "id", true, false, "identificador", Lumora_ExpReg, 0, -1));
    // Operators are given as patterns, so the signs +, [ and ] are escaped.
    DEFINE(l.SetOperador(",", "coma", false, ""));
    DEFINE(l.SetOperador("\\+", "mas", false, ""));
    DEFINE(l.SetOperador("\\[", "lcor", false, ""));
    DEFINE(l.SetOperador("\\]", "rcor", false, ""));
    DEFINE(l.SetOperador("#", "inm", false, ""));
}

/// The grammar-definition language: its token definitions in their order.
void cargaLenguajeGramaticas(pilaTokens& l)
{
    DEFINE(l.SetER("[0-9]", "digito", false, false, "", 0, 0, -1));
    DEFINE(l.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1));
    DEFINE(l.SetER("'.*(\\n|$)", "comentario", true, false, "", Lumora_ComentarioLinea, 0, -1));
    // The + requires at least one character between the quotes.
    DEFINE(l.SetER("\"[^\"]+\"", "cadena", true, false, "cadena", Lumora_Cadena, 0, -1));
    DEFINE(l.SetER("<digito>+", "nint", true, false, "numero entero", Lumora_Numero, 10, -1));
    // The pseudo-token is the text used for this token in error messages.
    DEFINE(l.SetER("Ø", "cadVacia", true, false, "simbolo de cadena vacía (Ø:Alt 0216)", 0, 0, -1));
    for (const char* b : {"BTBinaria", "BTOctal", "BTDecimal", "BTHexadecimal"})
        DEFINE(l.SetER(b, "baseToken", true, false, QString(b).replace(0, 2, "TB"), Lumora_AutoExpReg, 0, -1));
    for (const char* t : {"TTPalabraReservada", "TTOperador", "TTComentarioBloque", "TTComentarioLinea",
                          "TTCaracter", "TTCadena", "TTNumero", "TTEtiqueta", "TTExpReg", "TTAutoExpReg",
                          "TTFecha"})
        DEFINE(l.SetER(t, "tipoToken", true, false, t, Lumora_AutoExpReg, 0, -1));
    // Keywords come after the base and type names and before id, and, as with id, a tie in length
    // goes to the earlier definition.
    DEFINE(l.SetPalabraReservada("BaseToken", "baseT", false, ""));
    DEFINE(l.SetPalabraReservada("TipoToken", "tipoT", false, ""));
    DEFINE(l.SetPalabraReservada("ExpReg", "expreg", false, ""));
    DEFINE(l.SetPalabraReservada("Token", "token", false, ""));
    // toStringLexemasPorToken shows a token with no pseudo-token as its pattern quoted, "'='".
    DEFINE(l.SetER("=", "igual", true, false, "", 0, 0, -1));
    DEFINE(l.SetOperador("\\-\\>", "flecha", false, ""));
    DEFINE(l.SetOperador("\\{", "lkey", false, ""));
    DEFINE(l.SetOperador("\\}", "rkey", false, ""));
    DEFINE(l.SetOperador("\\(", "lpar", false, ""));
    DEFINE(l.SetOperador("\\)", "rpar", false, ""));
    DEFINE(l.SetER(";", "pyc", true, false, "", 0, 0, -1));
    DEFINE(l.SetOperador("\\|", "raya", false, ""));
    DEFINE(l.SetER(",", "coma", true, false, "", 0, 0, -1));
    // Identifiers come last so every fixed word wins ties against them.
    DEFINE(l.SetER("<letra>(<digito>|<letra>)*", "id", true, false, "identificador", 0, 0, -1));
}

} // namespace

class TstLexerLenguajes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ensamblador()
    {
        pilaTokens lexer;
        cargaEnsamblador(lexer);
        // The text mixes CRLF breaks and tabs, a comment glued to "inicio;", and a '?' that no
        // pattern matches.
        const QString texto = QStringLiteral(
            "        ORG 100h\r\n"
            "inicio: MOV A, 0Fh   ; carga el valor\r\n"
            "\tmov bc, 1010b\r\n"
            "        ADD a,[dato+2]\r\n"
            "        JMP inicio;sin espacio\r\n"
            "dato:   DB \"hola, mundo\", 'x', 17o, 9, #255 ?\r\n"
            "        end");
        const QStringList esperado = {
            "org=ORG", "nhex=100h",
            "etiqueta=inicio:", "mov=MOV", "registro=A", "coma=,", "nhex=0Fh",
            "mov=mov", "id=bc", "coma=,", "nbin=1010b",
            "add=ADD", "registro=a", "coma=,", "lcor=[", "id=dato", "mas=+", "ndec=2", "rcor=]",
            "jmp=JMP", "id=inicio",
            "etiqueta=dato:", "db=DB", "cadena=hola, mundo", "coma=,", "caracter=x", "coma=,", "noct=17o",
            "coma=,", "ndec=9", "coma=,", "inm=#", "ndec=255", "Lumora_ERROR=?",
            "end=end", "EOF=EOF"};
        QCOMPARE(lee(lexer, texto), esperado);
    }

    void ensambladorColores()
    {
        pilaTokens lexer;
        // The colors are set before the definitions are loaded; the definitions are then expected
        // to carry them.
        lexer.ColorPR = 0xFF0000;
        lexer.ColorNumeros = 0x00FF00;
        lexer.ColorEtiquetas = 0x0000FF;
        cargaEnsamblador(lexer);
        const TokensReconocidos r = lexer.ReconoceTokens(QStringLiteral("x: mov a, 3"), 1, -1);
        // In "x: mov a, 3" the label starts at 1, mov at 4, the register a at 8 and the number at
        // 11; the register has reserved-word type, so it shares the keyword color.
        QCOMPARE(r.definicion(1)->GetColor(), 0x0000FF);
        QCOMPARE(r.definicion(4)->GetColor(), 0xFF0000);
        QCOMPARE(r.definicion(8)->GetColor(), 0xFF0000);
        QCOMPARE(r.definicion(11)->GetColor(), 0x00FF00);
        QCOMPARE(r.definicion(11)->base, qint16(Lumora_BaseDecimal));
    }

    void lenguajeDeGramaticas()
    {
        pilaTokens lexer;
        cargaLenguajeGramaticas(lexer);
        const QString texto = QStringLiteral(
            "' lenguaje de prueba\r\n"
            "ExpReg digito = \"[0-9]\";\r\n"
            "token num = \"<digito>+\", TipoToken = TTNumero, BASETOKEN = BTDecimal (\"numero\");\r\n"
            "op TipoToken = TTOperador;\r\n"
            "E -> E mas T | T ; ' suma\r\n"
            "Tokens -> Ø;{}");
        const QStringList esperado = {
            "expreg=ExpReg", "id=digito", "igual==", "cadena=[0-9]", "pyc=;",
            "token=token", "id=num", "igual==", "cadena=<digito>+", "coma=,", "tipoT=TipoToken", "igual==",
            "tipoToken=TTNumero", "coma=,", "baseT=BASETOKEN", "igual==", "baseToken=BTDecimal", "lpar=(",
            "cadena=numero", "rpar=)", "pyc=;",
            "id=op", "tipoT=TipoToken", "igual==", "tipoToken=TTOperador", "pyc=;",
            "id=E", "flecha=->", "id=E", "id=mas", "id=T", "raya=|", "id=T", "pyc=;",
            "id=Tokens", "flecha=->", "cadVacia=Ø", "pyc=;", "lkey={", "rkey=}", "EOF=EOF"};
        QCOMPARE(lee(lexer, texto), esperado);
    }

    void lenguajeDeGramaticasTextos()
    {
        pilaTokens lexer;
        cargaLenguajeGramaticas(lexer);
        // A pseudo-token is shown as is, while a pattern is shown quoted and with its escapes
        // removed, as "'->'" for "\\-\\>".
        QCOMPARE(lexer.toStringLexemasPorToken("id"), QStringLiteral("identificador"));
        QCOMPARE(lexer.toStringLexemasPorToken("igual"), QStringLiteral("'='"));
        QCOMPARE(lexer.toStringLexemasPorToken("flecha"), QStringLiteral("'->'"));
        // tipoToken gathers the lexemes of its eleven definitions into one list.
        QCOMPARE(lexer.toStringLexemasPorToken("tipoToken").split(QStringLiteral(", ")).size(), 11);
        QCOMPARE(lexer.toStringLexemasPorToken("EOF"), QStringLiteral("final del fichero"));
    }
};

// A GUI-less main runs the test slots.
QTEST_GUILESS_MAIN(TstLexerLenguajes)
#include "tst_lexer_lenguajes.moc"
