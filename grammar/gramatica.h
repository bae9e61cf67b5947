#pragma once

#include "grammar/conflictoSLR.h"
#include "grammar/conjunto.h"
#include "grammar/estadoAutomata.h"
#include "grammar/matrizSLR.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class pilaTokens;

/// One context-free grammar and everything built from it for an SLR(1)
/// parser. Rules live in slots 1 to 1000; the left side of rule 1 is the start
/// symbol. The build is a pipeline, one method per phase, each returning a
/// message ("" when all is well):
///   SetRegla (store) -> chequeaGramatica (check) -> creaConjuntosPrimeros
///   (FIRST) -> creaConjuntosSiguientes (FOLLOW) -> creaConjuntosPredict
///   (PREDICT) -> creaAutomata (LR(0) states) -> creaTablaSLR (table).
/// construye() runs them all in that order.
///
/// The sets are not the textbook ones: FIRST sets are built by passes in
/// which a group waits for the groups it depends on, FOLLOW sets by a search
/// that looks at whole words in the right sides, and their element order is
/// part of what reports print. States are numbered in depth-first order of
/// discovery, and an existing state is found by a subset test on kernels.
///
/// Table encoding: 0 error, a positive value a shift (terminal and "$"
/// columns) or a goto (nonterminal columns), -r a reduce by rule r, 1000
/// accept. The goto of state 0 on the start symbol and the accept of state 1
/// on "$" are not stored; GetElementoTablaSLR supplies them.
class gramatica
{
public:
    /// Number of rule slots.
    static constexpr int maxReglas = 1000;
    /// The accept entry of the table.
    static constexpr int aceptar = 1000;
    /// Automata with this many states or more are refused: a shift to state
    /// 1000 would read as accept.
    static constexpr int maxEstados = 1000;

    /// An empty grammar.
    gramatica();

    // --- Rule store and check ----------------------------------------------

    /// Forgets every rule and everything built from them.
    void inicializaGramatica();
    /// Stores one rule per "|" alternative of derecha, each trimmed, under the
    /// left side izquierda as given, in the slots after the last one used.
    /// numIdentificacion is the caller's own rule number and is not used.
    /// Returns "" or, when the 1000 slots are full, a message; the
    /// alternatives stored before that stay.
    QString SetRegla(const QString& izquierda, const QString& derecha, int numIdentificacion = 0);
    /// Registers a column symbol, and a terminal or nonterminal by its first
    /// character ("$" and "Ø" land among the terminals). "" does nothing.
    void SetSimbolo(const QString& simbolo);
    /// "" when every nonterminal used on a right side has a rule; otherwise a
    /// message naming the last undefined one found.
    QString chequeaGramatica() const;
    /// Left side of slot n (1..1000), trimmed. Throws std::out_of_range.
    QString GetLeftRegla(int n) const;
    /// Right side of slot n (1..1000), trimmed. Throws std::out_of_range.
    QString GetRightRegla(int n) const;
    /// Slots before the first free slot; 1000 when all are used.
    int getNumReglas() const;
    /// Symbols of rule n's right side, a last "Ø" not counted. Throws
    /// std::out_of_range outside 1..1000.
    int GetNumElementosRegla(int n) const;
    /// Left side of slot n exactly as stored. Throws std::out_of_range.
    const QString& leftRegla(int n) const;
    /// Right side of slot n exactly as stored. Throws std::out_of_range.
    const QString& rightRegla(int n) const;
    /// Number of slots used.
    int numReglas() const { return numReglas_; }

    // --- Build pipeline ----------------------------------------------------

    /// Check, sets, automaton and table, in this order; stops at the first
    /// phase that returns a message and returns it. A grammar without rules
    /// builds nothing and returns "".
    QString construye();
    /// Empties the sets, the symbol lists and the states.
    void inicializaConjuntos();
    /// inicializaConjuntos, then the FIRST, FOLLOW and PREDICT phases.
    QString creaConjuntos();
    /// FIRST set of every rule group, in order of completion. Returns a
    /// message when some group can never complete (a derivation cycle or a
    /// nonterminal that derives no terminal string).
    QString creaConjuntosPrimeros();
    /// FOLLOW set of every rule group, in slot order. Needs the FIRST phase;
    /// does nothing without it.
    void creaConjuntosSiguientes();
    /// PREDICT set of every rule, in slot order. Needs the FIRST and FOLLOW
    /// phases; does nothing without them.
    void creaConjuntosPredict();
    /// The LR(0) states, sorted by number. Returns a message when a state
    /// would hold more than 1000 items or the automaton reaches maxEstados
    /// states; the state list is then left empty.
    QString creaAutomata();
    /// The symbol lists, the columns, the table and the conflict record.
    /// Returns the automaton's message when that phase failed, and builds
    /// nothing then.
    QString creaTablaSLR();

    // --- Sets ----------------------------------------------------------------

    /// FIRST sets, one per rule group, in order of completion.
    const QList<conjunto>& primeros() const { return primeros_; }
    /// FOLLOW sets, one per rule group, in slot order.
    const QList<conjunto>& siguientes() const { return siguientes_; }
    /// PREDICT sets, one per used slot, in slot order.
    const QList<conjunto>& predict() const { return predict_; }
    /// Whether some slot with this left side has a right side beginning with
    /// "Ø" (a direct test, not through other nonterminals).
    bool contieneCadenaVacia(const QString& noTerminal) const;
    /// 1-based character position of simbolo as a whole word in derecha.
    static int estaEnRegla(const QString& derecha, const QString& simbolo);
    /// Whether the nonterminal has no FIRST set yet.
    bool estaPendientePrimeros(const QString& noTerminal) const { return numItemPrimeros(noTerminal) == 0; }
    /// Whether the nonterminal has no FOLLOW set yet.
    bool estaPendienteSiguientes(const QString& noTerminal) const { return numItemSiguientes(noTerminal) == 0; }
    /// 1-based position of the nonterminal's first FIRST set, 0 if none.
    int numItemPrimeros(const QString& noTerminal) const;
    /// 1-based position of the nonterminal's first FOLLOW set, 0 if none.
    int numItemSiguientes(const QString& noTerminal) const;

    // --- Automaton -----------------------------------------------------------

    /// The states; element r (0-based) is state r after a build.
    const QList<estadoAutomata>& listaEstados() const { return listaEstados_; }
    /// Next free state number (the state count after a build).
    int numEstados() const { return numEstados_; }
    /// The symbol after the dot of item i of a state; "" when the dot is last.
    QString dameSimboloSiguiente(const estadoAutomata& estado, int i) const;
    /// The item text for reports: ".a B c", "a.B c", "a B c.", ".Ø".
    static QString dameReglaString(const QString& derecha, int punto);

    // --- SLR table -----------------------------------------------------------

    /// The action at state fila and column columna (both 0-based), with the
    /// two built-in entries. Throws std::out_of_range outside the table or for
    /// a column without a symbol.
    int GetElementoTablaSLR(int fila, int columna) const;
    /// 0-based column of a token ("EOF" is "$"); -1 when none.
    int GetCodigoToken(const QString& token) const;
    /// 0-based column of the left side of rule slot; -1 when none. Throws
    /// std::out_of_range outside 1..1000.
    int GetCodigoVariable(int slot) const;
    /// Number of column symbols.
    int GetNumSimbolos() const { return simbolosTabla_.totalElementos(); }
    /// Rows of the table.
    int GetDimensionFilasSLR() const { return filasSLR_; }
    /// Columns of the table.
    int GetDimensionColumnasSLR() const { return columnasSLR_; }
    /// Re-dimensions the table to filas × columnas, all 0 (a table loaded
    /// without building it). The conflict record is left as it was.
    void SetDimensionTablaSLR(int filas, int columnas);
    /// Stores valor in the table at fila, columna (1-based). Throws
    /// std::out_of_range outside the table.
    void SetElementoTablaSLR(int fila, int columna, int valor);
    /// The terminals with an action at state fila (0-based), each named by
    /// lexemasPorToken, joined by ", "; "" when none. Reads the stored table,
    /// so the built-in accept is not seen.
    QString toStringEsperados(int fila, const std::function<QString(const QString&)>& lexemasPorToken) const;
    /// The same, each terminal named by the lexer's toStringLexemasPorToken
    /// ("$" as "final del fichero").
    QString toStringEsperados(int fila, const pilaTokens& lexer) const;

    /// The stored table, rows 1..filas and columns 1..columnas.
    const matrizSLR& tablaSLR() const { return tablaSLR_; }
    /// The conflict record: the rule of a reduce that found its cell taken.
    const matrizSLR& tablaConflictos() const { return tablaConflictos_; }
    /// Every recorded conflict, row by row and left to right.
    QList<conflictoSLR> conflictos() const;
    /// Terminal symbols, in order of registration.
    const conjunto& terminales() const { return terminales_; }
    /// Nonterminal symbols, in order of registration.
    const conjunto& noTerminales() const { return noTerminales_; }
    /// Column symbols: column c (1-based) is element c.
    const conjunto& simbolosTabla() const { return simbolosTabla_; }

private:
    void compruebaSlot(int n) const;
    int columnaDe(const QString& simbolo) const;

    QStringList leftRegla_;  // slots 0..1000, slot 0 unused
    QStringList rightRegla_;
    int numReglas_ = 0;

    QList<conjunto> primeros_;
    QList<conjunto> siguientes_;
    QList<conjunto> predict_;
    bool primerosHechos_ = false;
    bool siguientesHechos_ = false;

    QList<estadoAutomata> listaEstados_;
    int numEstados_ = 0;
    QString mensajeAutomata_;

    matrizSLR tablaSLR_;
    matrizSLR tablaConflictos_;
    conjunto terminales_;
    conjunto noTerminales_;
    conjunto simbolosTabla_;
    int filasSLR_ = 0;
    int columnasSLR_ = 0;
};
