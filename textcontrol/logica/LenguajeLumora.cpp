/*
 * Passes the language definition on to the lexer and the grammar, builds the SLR parser in checked
 * steps, and runs token reading and analysis over two texts, the visible one and the invisible
 * one. Every reading or analysis call points lectorActivo at the reader that just read. That way
 * LineaToken, ColumnaToken and the message helpers always report on the last token read, whichever
 * of the three readers read it. The definition calls report faults as the lexer's message, while
 * rules report theirs by throwing.
 */
#include "textcontrol/logica/LenguajeLumora.h"

#include "grammar/Arbol.h"
#include "platform/Blancos.h"
#include "grammar/TipoExpReg.h"

#include <stdexcept>

// The readers and the analyzer are built from lexico, and the analyzer also from
// gramaticaLenguaje. Both members are declared before them, so they already exist here.
// lectorActivo starts at the visible reader so the position queries have a reader before anything
// is read.
LenguajeLumora::LenguajeLumora()
    : lector(lexico), lectorInvisible(lexico), analizador(lexico, gramaticaLenguaje), lectorActivo(&lector)
{
    lexico.AutoNumero = true;
    lexico.ColorComentarios = 0x8000;
    lexico.ColorError = 0xFF;
    lexico.ColorNumeros = 0x808000;
    lexico.ColorOperadores = 0x80;
    lexico.ColorPR = 0x800000;
    lexico.ColorEtiquetas = 0xFF8080;
    // Both readers start on an empty text, so a read before any text is prepared meets the end at
    // once.
    lector.inicializa(QString());
    lectorInvisible.inicializa(QString());
}

LenguajeLumora::~LenguajeLumora() = default;

// --- Language definition ------------------------------------------------------

QString LenguajeLumora::SetER(const QString& expresion, const QString& nomER, bool esToken, qint32 tipoToken,
                              const QString& pseudoToken, qint32 baseToken, qint32 colorTexto)
{
    // The lexer wants the case flag after esToken, and pseudoToken before tipoToken. The arguments
    // are reordered here rather than passed through in the caller's order.
    return lexico.SetER(expresion, nomER, esToken, lenguajeSensible, pseudoToken, tipoToken, baseToken, colorTexto);
}

QString LenguajeLumora::SetPalabraReservada(QString& lexema, QString& token, const QString& pseudoToken)
{
    // For example, lexema "While" with an empty token registers the token "while". Because token
    // is a reference, the caller's variable then holds "while".
    if (token.isEmpty())
        token = lexema.toLower();
    return lexico.SetPalabraReservada(lexema, token, lenguajeSensible, pseudoToken);
}

QString LenguajeLumora::SetOperador(const QString& lexema, const QString& token, const QString& pseudoToken)
{
    return lexico.SetOperador(lexema, token, lenguajeSensible, pseudoToken);
}

QString LenguajeLumora::SetComentarioLinea(const QString& lexema)
{
    // For example, a marker "//" gives the pattern "//.*(\n|$)". The comment runs to the line
    // feed, or to the end of the text on the last line. It gets the line-comment token type, no
    // base token and colour -1.
    return lexico.SetER(lexema + QStringLiteral(".*(\\n|$)"), QStringLiteral("comentario"), true, lenguajeSensible,
                        QString(), Lumora_ComentarioLinea, 0, -1);
}

void LenguajeLumora::SetRegla(const QString& regla, qint16& numIdentificacion)
{
    // Only the first "->" splits the rule, so the right side may itself contain "->".
    const qsizetype flecha = regla.indexOf(QStringLiteral("->"));
    if (flecha < 0)
        throw std::invalid_argument("SetRegla: the rule has no \"->\"");
    const QString izquierda = Blancos::quita(regla.left(flecha));
    const QString derecha = Blancos::quita(regla.mid(flecha + 2));
    // The grammar reports a full rule table as a message, not by throwing; a non-empty message is
    // turned into std::out_of_range here.
    const QString fallo = gramaticaLenguaje.SetRegla(izquierda, derecha, numIdentificacion);
    if (!fallo.isEmpty())
        throw std::out_of_range(fallo.toStdString());
}

void LenguajeLumora::SetRegla(const QString& regla)
{
    // The grammar may write a rule number into numero; this overload drops it.
    qint16 numero = 0;
    SetRegla(regla, numero);
}

void LenguajeLumora::SetDimensionTablaSLR(qint16 filas, qint16 columnas)
{
    gramaticaLenguaje.SetDimensionTablaSLR(filas, columnas);
}

void LenguajeLumora::SetElementoTablaSLR(qint16 posFilas, qint16 posColumnas, qint16 valorSLR)
{
    gramaticaLenguaje.SetElementoTablaSLR(posFilas, posColumnas, valorSLR);
}

void LenguajeLumora::InsertarSimboloGramatica(const QString& simboloG)
{
    gramaticaLenguaje.SetSimbolo(simboloG);
}

void LenguajeLumora::BorraLenguaje()
{
    lexico.Inicializa();
}

LenguajeLumora::ResultadoCompilador LenguajeLumora::GeneraCompilador(const std::function<void()>& antesDePaso)
{
    // An empty left side for rule 1 means no rules were given. The default result has correcto
    // true and an empty message, so a table the language brought itself stays in use.
    if (gramaticaLenguaje.GetLeftRegla(1).isEmpty())
        return {};
    const QString chequeo = gramaticaLenguaje.chequeaGramatica();
    if (!chequeo.isEmpty())
        return {false, chequeo};
    // The caller's hook runs before each step, so it sees the step about to start, not the one
    // just done.
    const auto paso = [&](const std::function<QString()>& accion) {
        if (antesDePaso)
            antesDePaso();
        return accion();
    };
    // A build step that cannot finish (a derivation cycle, too many states)
    // leaves no usable table: the parser is not reported as built.
    for (const auto& accion : std::initializer_list<std::function<QString()>>{
             [this] {
                 // Initialising the sets cannot fail, so it returns an empty message to fit the
                 // loop.
                 gramaticaLenguaje.inicializaConjuntos();
                 return QString();
             },
             [this] { return gramaticaLenguaje.creaConjuntos(); },
             [this] { return gramaticaLenguaje.creaAutomata(); },
             [this] { return gramaticaLenguaje.creaTablaSLR(); }}) {
        const QString fallo = paso(accion);
        // The first failing step ends the build, so later steps never work on a partial result.
        if (!fallo.isEmpty())
            return {false, fallo};
    }
    return {};
}

// --- Token reading --------------------------------------------------------------

void LenguajeLumora::InicializaLecturaTokens(const QString& texto)
{
    lector.inicializa(texto);
    // Preparing a text also makes its reader the active one, so position queries follow this text
    // from here on.
    lectorActivo = &lector;
}

parLT LenguajeLumora::Lex()
{
    // Lex points lectorActivo at the visible reader on every call. Its position then wins even if
    // an analysis of the invisible text ran since the text was prepared.
    lectorActivo = &lector;
    return lector.Lex();
}

void LenguajeLumora::inicializaLecturaTokensTextoInvisible()
{
    // The invisible text is read as it is now; editing textoInvisible later does not change what
    // this reader holds until it is prepared again.
    lectorInvisible.inicializa(textoInvisible);
    lectorActivo = &lectorInvisible;
}

parLT LenguajeLumora::LexTextoInvisible()
{
    lectorActivo = &lectorInvisible;
    return lectorInvisible.Lex();
}

// --- Analysis ---------------------------------------------------------------------

bool LenguajeLumora::analiza(const QString& texto, bool conPosiciones)
{
    // The error state is reset first, then filled from the analyzer, so no error from an earlier
    // analysis survives an accepted one.
    mensajeError.clear();
    codigoError = 0;
    const bool aceptado = analizador.analiza(texto, conPosiciones);
    // The analyzer reads with a reader of its own. Pointing lectorActivo at it lets the position
    // queries give the token where the parse stopped, such as the one at a syntax error.
    lectorActivo = &analizador.lector();
    codigoError = qint16(analizador.GetCodigoError());
    mensajeError = analizador.GetmensajeError();
    return aceptado;
}

bool LenguajeLumora::analizaTextoInvisible()
{
    mensajeError.clear();
    codigoError = 0;
    // The invisible text is parsed through lectorInvisible itself, so LexTextoInvisible afterwards
    // continues from where this analysis left that reader.
    const bool aceptado = analizador.analiza(lectorInvisible, textoInvisible, false);
    lectorActivo = &lectorInvisible;
    codigoError = qint16(analizador.GetCodigoError());
    mensajeError = analizador.GetmensajeError();
    return aceptado;
}
