/*
 * Builds, once, the token definitions that ensamblador_Vescora hands to the editor's text control:
 * comments, line ends, quoted text, registers, brackets and comma, keywords, numbers, identifiers
 * and labels. construye fills the list in a fixed order, and definiciones keeps it in a
 * function-local static that every caller shares.
 */
#include "assembler/ensamblador_Vescora.h"

const QString ensamblador_Vescora::nombre = QStringLiteral("ensamblador_Vescora");

namespace {

// Token types of the control's `TipoExpReg` that the language uses.
constexpr qint32 expReg = 0;
// Values of TipoExpReg; this language uses no 3.
constexpr qint32 palabraReservada = 1;
constexpr qint32 operador = 2;
constexpr qint32 comentarioLinea = 4;
constexpr qint32 cadena = 5;
constexpr qint32 caracter = 6;
constexpr qint32 numero = 7;
constexpr qint32 etiqueta = 8;
constexpr qint32 autoExpReg = 9;

// Each D holds the expression, the name, the token type, the pseudo-token text and the text
// colour; line ends, registers and identifiers take colour -1, the rest 0.
QList<ensamblador_Vescora::Definicion> construye()
{
    using D = ensamblador_Vescora::Definicion;
    QList<D> l;
    l << D{QStringLiteral(";.*"), QStringLiteral("comentarioLinea"), comentarioLinea, QString(), 0};
    // "\n" is the two characters backslash and n: the expression's line feed.
    l << D{QStringLiteral("(\\n|$)"), QStringLiteral("nuevaLinea"), expReg,
           QStringLiteral("salto de línea o final de fichero"), -1};
    // A single quoted character matches both this and the string expression below, and it comes
    // first in the list.
    l << D{QStringLiteral("'[^']'"), QStringLiteral("caracter"), caracter, QStringLiteral("caracter"), 0};
    l << D{QStringLiteral("'[^']+'"), QStringLiteral("cadena"), cadena, QStringLiteral("cadena de caracteres"), 0};
    // Each register's expression is its upper-case name; its token name is the lower-case one.
    for (const char* r : {"A", "B", "C", "D", "E", "SP"}) {
        const QString registro = QString::fromLatin1(r);
        l << D{registro, registro.toLower(), autoExpReg, QString(), -1};
    }
    l << D{QStringLiteral("\\["), QStringLiteral("lpar"), operador, QString(), 0};
    l << D{QStringLiteral("\\]"), QStringLiteral("rpar"), operador, QString(), 0};
    l << D{QStringLiteral(","), QStringLiteral("coma"), operador, QString(), 0};
    // The 41 keywords: the upper-case text is the expression, the lower-case the name.
    const char* const claves[] = {
        "LDA", "STA", "LDAX", "STAX", "LFA", "SFA", "MOV", "MVI", "PUSH", "POP", "PUSHF",
        "POPF", "ADD", "ADI", "INR", "DER", "SUB", "SUI", "CMP", "CPI", "ANA", "ANI",
        "ORA", "ORI", "XRA", "XRI", "CMA", "JMP", "JZ", "JO", "JC", "CALL", "RET",
        "INT", "IRET", "CLI", "STI", "NOP", "IN", "OUT", "DEFINE",
    };
    for (const char* k : claves) {
        const QString clave = QString::fromLatin1(k);
        l << D{clave, clave.toLower(), palabraReservada, QString(), 0};
    }
    // Numbers with a base suffix: binary b, octal o, decimal d, hexadecimal h.
    l << D{QStringLiteral("([01]+b|[0-7]+o|[0-9]+d|[0-9A-Fa-f]+h)"), QStringLiteral("numero"), numero,
           QStringLiteral("expresión numérica"), 0};
    l << D{QStringLiteral("[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*"), QStringLiteral("id"), expReg,
           QStringLiteral("identificador"), -1};
    // Bare hexadecimal digits without a suffix, listed after identifiers.
    l << D{QStringLiteral("([0-9A-Fa-f]+)"), QStringLiteral("numero"), numero, QStringLiteral("expresión numérica"), 0};
    // A label is an identifier followed directly by a colon.
    l << D{QStringLiteral("[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*:"), QStringLiteral("etiqueta"), etiqueta,
           QStringLiteral("etiqueta"), 0};
    return l;
}

} // namespace

const QList<ensamblador_Vescora::Definicion>& ensamblador_Vescora::definiciones()
{
    // Built on the first call only; C++ makes that first initialisation happen once, even with
    // concurrent callers.
    static const QList<Definicion> tabla = construye();
    return tabla;
}
