#pragma once

#include "lectorTokens.h"

#include <QList>
#include <QString>

#include <memory>

class Arbol;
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

    /// Parses texto. True when accepted; the tree is then in
    /// GetArbolSintactico(). conPosiciones false records line 0 and column 0
    /// for every token (a text that no window shows, such as grammar source).
    bool analiza(const QString& texto, bool conPosiciones = true);

    /// The root of the last tree: the same node after every parse, reset by
    /// each parse and filled by an accepted one.
    std::shared_ptr<Arbol> GetArbolSintactico() const { return arbol; }
    /// sinError, errorLexico or errorSintactico for the last parse.
    int GetCodigoError() const { return codigoError; }
    /// The message of the last parse's error; "" when there was none.
    const QString& GetmensajeError() const { return mensajeError; }
    /// The reader of the last parse: where the offending token stands.
    const lectorTokens& lector() const { return lector_; }

private:
    struct entradaTraza
    {
        QString texto;       ///< the lexeme shifted, or the rule reduced by
        bool desplazamiento; ///< a shift, or a reduction
        bool fin;            ///< the shift of the end of the text
        int linea;
        int columna;
    };

    void errorDeLexico(const parLT& par);
    void errorDeSintaxis(int estado);
    void construyeArbol();
    /// Fills nodo from the last entry of the trace, which it removes; returns
    /// the number of children the node still has to receive.
    int tomaEntrada(Arbol& nodo);

    pilaTokens& lexer;
    const gramatica& g;
    lectorTokens lector_;
    std::shared_ptr<Arbol> arbol;
    QList<entradaTraza> traza;
    int codigoError = sinError;
    QString mensajeError;
};
