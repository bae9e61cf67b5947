#pragma once

#include "grammar/Arbol.h"
#include "grammar/ReservaNodos.h"
#include "grammar/lectorTokens.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class gramatica;
class pilaTokens;

/// The SLR(1) parse of a text with a grammar's table and a lexer's token
/// definitions. The tokens come one at a time from a lectorTokens; a new
/// parse stack serves each parse and is emptied at its end; every shift and
/// reduction is recorded, and after an accepted parse the syntax tree is
/// built from the end of that record. Errors come back as a code and a
/// message (the window shows them and marks the line).
class analizadorSLR
{
public:
    /// No error.
    static constexpr int sinError = 0;
    /// A character that starts no token.
    static constexpr int errorLexico = 1;
    /// A token the grammar has no action for in its state.
    static constexpr int errorSintactico = 2;

    /// A parser over the lexer's definitions and the grammar's table, both
    /// kept by the caller for the parser's lifetime.
    analizadorSLR(pilaTokens& lexer, const gramatica& g);
    ~analizadorSLR();
    analizadorSLR(const analizadorSLR&) = delete;
    analizadorSLR& operator=(const analizadorSLR&) = delete;

    /// Parses texto. True when accepted; the tree is then in
    /// GetArbolSintactico(). conPosiciones false records line 0 and column 0
    /// for every token (a text that no window shows, such as grammar source).
    bool analiza(const QString& texto, bool conPosiciones = true);

    /// The root of the last tree: the same node after every parse, reset by
    /// each parse and filled by an accepted one. The nodes below it come
    /// from the parser's node store; a node a host keeps keeps that parse's
    /// store, and the next parse takes a new one.
    std::shared_ptr<Arbol> GetArbolSintactico() const { return arbol; }
    /// sinError, errorLexico or errorSintactico for the last parse.
    int GetCodigoError() const { return codigoError; }
    /// The message of the last parse's error; "" when there was none.
    const QString& GetmensajeError() const { return mensajeError; }
    /// The reader of the last parse: where the offending token stands.
    const lectorTokens& lector() const { return lector_; }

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

    void errorDeLexico(const parLT& par);
    void errorDeSintaxis(int estado);
    /// Column of a token, remembered for the rest of the parse.
    int codigoToken(const QString& token);
    /// The data of rule slot n; throws like the grammar for a slot outside
    /// the store.
    const datosRegla& datos(int n);
    void construyeArbol();
    /// Removes the shifts of the end of the text from the end of the trace;
    /// false when the trace is then empty.
    bool quedanEntradas();
    /// Gives nodo rule regla's data and a child list of its length, which it
    /// returns.
    int preparaRegla(Arbol& nodo, int regla);
    /// The node of the last entry of the trace, which it removes: the leaf of
    /// a shift, a new node of a reduction, or a new empty node when the trace
    /// is used up; hijos is the number of children it still has to receive.
    std::shared_ptr<Arbol> tomaEntrada(int& hijos);

    pilaTokens& lexer;
    const gramatica& g;
    lectorTokens lector_;
    std::shared_ptr<Arbol> arbol;
    /// Where this parse's nodes come from; held until the next parse or the
    /// parser's end, and by each node out.
    ReservaNodos* reserva;
    std::vector<int> traza;
    /// The leaf of every shift but those of the end of the text, in order.
    std::vector<std::shared_ptr<Arbol>> hojas;
    std::vector<datosRegla> reglas;
    QHash<QString, int> codigos;
    int codigoError = sinError;
    QString mensajeError;
};
