#pragma once

#include "grammar/Arbol.h"
#include "grammar/lectorTokens.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class AlmacenArbol;
class expresionRegular;
class gramatica;
class pilaTokens;

/// The SLR(1) parse of a text with a grammar's table and a lexer's token
/// definitions. The tokens come one at a time from a lectorTokens; a new
/// parse stack serves each parse and is emptied at its end; every shift and
/// reduction is recorded in the parse trace, and the nodes of the syntax
/// tree are made as the parse shifts and reduces (the tree the derivation in
/// the trace gives), the root taking the last of them when the text is
/// accepted. Errors come back as a code and a message (the window shows them
/// and marks the line).
class analizadorSLR
{
public:
    /// No error.
    static constexpr int sinError = 0;
    /// A character that starts no token.
    static constexpr int errorLexico = 1;
    /// A token the grammar has no action for in its state.
    static constexpr int errorSintactico = 2;

    /// One entry of the parse trace.
    struct EntradaTraza
    {
        /// The lexeme of a shifted token, or the number of the rule of a
        /// reduction.
        QString texto;
        /// "desplazamiento" (a shift) or "reduccion" (a reduction).
        QString tipo;
        /// The line and column of a shifted token; 0 for a reduction and
        /// for a text read without places.
        int linea = 0;
        int columna = 0;
    };

    /// A parser over the lexer's definitions and the grammar's table, both
    /// kept by the caller for the parser's lifetime.
    analizadorSLR(pilaTokens& lexer, const gramatica& g);
    ~analizadorSLR();
    analizadorSLR(const analizadorSLR&) = delete;
    analizadorSLR& operator=(const analizadorSLR&) = delete;

    /// Parses texto, read by the parser's own reader. True when accepted;
    /// the tree is then in GetArbolSintactico(). conPosiciones false records
    /// line 0 and column 0 for every token (a text that no window shows,
    /// such as grammar source).
    bool analiza(const QString& texto, bool conPosiciones = true);
    /// The same, read by lectura (over the same lexer), which is left where
    /// the parse stopped.
    bool analiza(lectorTokens& lectura, const QString& texto, bool conPosiciones);

    /// The root of the last tree: the same node after every parse, reset by
    /// each parse and filled by an accepted one. The nodes below it live in
    /// the parser's tree store; a node a host keeps keeps that store, and
    /// the next parse takes a new one.
    std::shared_ptr<Arbol> GetArbolSintactico() const { return arbolSintactico; }
    /// sinError, errorLexico or errorSintactico for the last parse.
    int GetCodigoError() const { return codigoError; }
    /// The message of the last parse's error; "" when there was none.
    const QString& GetmensajeError() const { return mensajeError; }
    /// The reader of the last parse: where the offending token stands.
    const lectorTokens& lector() const { return *lectorUsado; }
    /// The parse trace of the last parse, its first entry first: after a
    /// refused parse, every shift and reduction it made; after an accepted
    /// one, nothing (the tree has taken it up).
    QList<EntradaTraza> entradasTraza() const;

private:
    /// A trace entry: the rule reduced by, or one of these two shifts.
    static constexpr int desplazamiento = 0;
    static constexpr int desplazamientoFin = -1; ///< the shift of the end of the text

    /// What a reduction and a tree node need of one rule, read from the
    /// grammar the first time a parse reduces by it.
    struct datosRegla
    {
        int numElementos = -1; ///< -1 while not read yet
        int codigoVariable = -1;
        QSharedDataPointer<Arbol::textosRegla> textos; ///< shared by the rule's nodes
    };

    /// Lets go of the last tree: the root is cleared and its store emptied,
    /// or replaced when a host still holds some of its nodes.
    void sueltaArbol();
    void errorDeLexico();
    void errorDeSintaxis(int estado);
    /// Column of the token read, remembered for the rest of the parse; -1
    /// when the grammar has none.
    int codigoToken(const lectorTokens::Leido& leido);
    /// Column of a token name.
    int codigoToken(const QString& token);
    /// The table entry for (estado, columna).
    int accion(int estado, int columna);
    /// The data of rule slot n; throws like the grammar for a slot outside
    /// the store.
    const datosRegla& datos(int n);
    /// The leaf of a token shifted, with its lexeme: the same text for the
    /// same lexeme throughout a parse.
    Arbol* hojaDe(const lectorTokens& lectura, const lectorTokens::Leido& leido, int linea, int columna);
    /// The node of a reduction by regla, whose children are the nodes of
    /// the symbols it takes off the parse stack.
    void reduce(int regla, const datosRegla& r);
    /// Gives the root the node of the accepted text.
    void llenaRaiz();

    pilaTokens& lexer;
    const gramatica& g;
    lectorTokens lectorPropio;
    /// The reader of the last parse.
    lectorTokens* lectorUsado;
    std::shared_ptr<AlmacenArbol> almacen;
    std::shared_ptr<Arbol> arbolSintactico;
    /// The parse trace: rule numbers of reductions and the two kinds of
    /// shift. The leaf of every shift is in hojas, in order.
    std::vector<int> trazaAnalisis;
    std::vector<Arbol*> hojas;
    /// The node of each symbol on the parse stack above its first entry,
    /// bottom first; null for the end of the text, which is no node of the
    /// tree. The tree is built as the parse reduces: the nodes a refused
    /// parse made are left in the store, out of the tree.
    std::vector<Arbol*> nodosPila;
    std::vector<datosRegla> reglas;
    /// The grammar's column of each token definition and name met; the last
    /// definitions looked up are at hand without a search.
    struct columnaDefinicion
    {
        const expresionRegular* definicion = nullptr;
        int columna = -1;
    };
    columnaDefinicion aMano[64];
    QHash<const expresionRegular*, int> columnasDefinicion;
    QHash<QString, int> columnasToken;
    /// The lexemes met last, by a hash of their text: a lexeme met again
    /// shares the text of the one before.
    std::array<QString, 1024> lexemas;
    /// The table entries looked up so far (sinLeer for the others), while
    /// the table is small enough to mirror.
    std::vector<int> tabla;
    int columnasTabla = 0;
    int codigoError = sinError;
    QString mensajeError;
};
