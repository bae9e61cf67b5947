#pragma once

#include "grammar/analizadorSLR.h"
#include "grammar/gramatica.h"
#include "grammar/lectorTokens.h"
#include "grammar/pilaTokens.h"

#include <QString>

#include <functional>
#include <memory>

class Arbol;

/// The language state of one text control, kept apart from the widget so
/// that a host without windows can use it: the lexer (token definitions,
/// colours by token kind, automatic-numbering flag), the grammar, the
/// token reader and the parse driver with the syntax tree's root, all owned
/// for the control's lifetime, and the settings that say how the control
/// applies its language.
///
/// The definition members take the control's case flag (lenguajeSensible)
/// and return the lexer's message, "" when the definition was stored; the
/// control shows a message that is not empty.
class LenguajeLumora
{
public:
    /// The state of a new control: a lexer with automatic numbering on and
    /// its colours set (comments &H8000, errors &HFF, numbers &H808000,
    /// operators &H80, reserved words &H800000, labels &HFF8080; strings,
    /// characters and dates 0), an empty grammar and tree, every switch off.
    LenguajeLumora();
    ~LenguajeLumora();
    LenguajeLumora(const LenguajeLumora&) = delete;
    LenguajeLumora& operator=(const LenguajeLumora&) = delete;

    /// The lexer; the colour properties read and write its colours.
    pilaTokens lexico;
    /// The grammar of the language.
    gramatica gramaticaLenguaje;

    bool lenguajeSensible = false;       ///< token definitions respect letter case
    bool autoCorreccion = false;         ///< colouring rewrites reserved words as defined
    bool colorear = false;               ///< colouring is on
    bool marcarErrores = false;          ///< an analysis marks the line of its error
    bool muestraMensajesDeError = false; ///< an analysis shows its error in a message box
    QString nomLenguaje;                 ///< the language's name
    QString contenidoG;                  ///< grammar source, kept for the design-time windows
    QString codigoPrueba;                ///< test code, kept for the design-time windows
    bool pendienteGuardarG = false;      ///< the grammar source was edited and not saved
    QString textoInvisible;              ///< the text no window shows (grammar source being read)

    // --- Language definition ---------------------------------------------

    /// A named expression, and a token when esToken; colorTexto is handed
    /// on and has no effect (a token's colour follows its type).
    QString SetER(const QString& expresion, const QString& nomER, bool esToken = false, qint32 tipoToken = 0,
                  const QString& pseudoToken = QString(), qint32 baseToken = 0, qint32 colorTexto = -1);
    /// A reserved word whose pattern is lexema. An empty token first becomes
    /// lexema in lower case, and the caller's variable receives it.
    QString SetPalabraReservada(QString& lexema, QString& token, const QString& pseudoToken = QString());
    /// An operator whose pattern is lexema (special characters escaped).
    QString SetOperador(const QString& lexema, const QString& token, const QString& pseudoToken = QString());
    /// The line comment: lexema followed by ".*(\n|$)", named "comentario".
    QString SetComentarioLinea(const QString& lexema);
    /// A rule written "left -> right": the sides are the texts before and
    /// after the first "->", trimmed of blanks; each "|" alternative of the
    /// right side becomes a rule. Throws std::invalid_argument without
    /// "->" (nothing stored) and std::out_of_range when the rule slots are
    /// full (the alternatives that found a slot stay).
    void SetRegla(const QString& regla, qint16& numIdentificacion);
    /// The same, without a rule number of the caller's.
    void SetRegla(const QString& regla);
    /// Sizes the SLR table of a language that brings its own (all 0).
    void SetDimensionTablaSLR(qint16 filas, qint16 columnas);
    /// One cell of that table (1-based); throws std::out_of_range outside it.
    void SetElementoTablaSLR(qint16 posFilas, qint16 posColumnas, qint16 valorSLR);
    /// A grammar symbol, in the order of the table's columns.
    void InsertarSimboloGramatica(const QString& simboloG);
    /// Removes every token definition; the grammar stays.
    void BorraLenguaje();

    /// The outcome of building the parser.
    struct ResultadoCompilador
    {
        bool correcto = true;
        QString mensaje; ///< why it was not built; "" when it was
    };
    /// Builds the parser from the rules: nothing without rules (a table the
    /// language brought stays in use); otherwise the grammar check, then
    /// the sets, the automaton and the table, calling antesDePaso before
    /// each of the four build steps. A check or build step that finds a
    /// fault ends it with that step's message.
    ResultadoCompilador GeneraCompilador(const std::function<void()>& antesDePaso = {});

    // --- Token reading ---------------------------------------------------

    /// Prepares reading texto from its start (the lexer scans it once).
    void InicializaLecturaTokens(const QString& texto);
    /// Prepares reading the invisible text from its start, with a reader of
    /// its own.
    void inicializaLecturaTokensTextoInvisible();
    /// The next token of the text prepared; "EOF" at the end (and after
    /// it), "Lumora_ERROR" for a character that starts no token (and again
    /// on the next call: the place does not move).
    parLT Lex();
    /// The next token of the invisible text, read by its own reader: the one
    /// inicializaLecturaTokensTextoInvisible prepared or the last analysis
    /// of the invisible text left.
    parLT LexTextoInvisible();
    /// 1-based line of the last token read, by Lex or by the last analysis.
    qint32 LineaToken() const { return lectorActivo->LineaToken(); }
    /// 1-based column of the last token read.
    qint32 ColumnaToken() const { return lectorActivo->ColumnaToken(); }
    /// "(Línea n, Columna m)" for the last token read.
    QString DameStringLineaColumnaToken() const { return lectorActivo->DameStringLineaColumnaToken(); }
    /// "Se ha encontrado ", the last token's name for messages, a blank and its place.
    QString DameStringTokenLeido() const { return lectorActivo->DameStringTokenLeido(); }
    /// The reader that read the last token.
    const lectorTokens& lectorUltimo() const { return *lectorActivo; }

    // --- Analysis --------------------------------------------------------

    /// Parses texto with the grammar's SLR table; a new parse stack serves
    /// each analysis. True when accepted; the tree is then filled. Sets
    /// codigoError and mensajeError. conPosiciones false records line 0 and
    /// column 0 in the tree (a text that no window shows).
    bool analiza(const QString& texto, bool conPosiciones);
    /// Parses the invisible text as analiza does, without places, through
    /// the invisible text's reader.
    bool analizaTextoInvisible();
    /// The root of the syntax tree: the same node after every analysis.
    std::shared_ptr<Arbol> GetArbolSintactico() const { return analizador.GetArbolSintactico(); }
    /// 0 no error, 1 lexical, 2 syntax; of the last analysis.
    qint16 codigoError = 0;
    /// The message of the last analysis, "" when there was no error.
    QString mensajeError;

private:
    lectorTokens lector;
    /// The invisible text's reader.
    lectorTokens lectorInvisible;
    analizadorSLR analizador;
    const lectorTokens* lectorActivo = nullptr;
};
