#include "grammar/analizadorSLR.h"

#include "grammar/Arbol.h"
#include "grammar/gramatica.h"
#include "grammar/pilaSLR.h"
#include "grammar/pilaTokens.h"

#include <stdexcept>

analizadorSLR::analizadorSLR(pilaTokens& lexer, const gramatica& g)
    : lexer(lexer), g(g), lector_(lexer), arbol(Arbol::crea()), reserva(ReservaNodos::crea())
{
}

analizadorSLR::~analizadorSLR()
{
    reserva->suelta();
}

bool analizadorSLR::analiza(const QString& texto, bool conPosiciones)
{
    mensajeError.clear();
    codigoError = sinError;
    lector_.inicializa(texto);
    arbol->Inicializa();
    traza.clear();
    hojas.clear();
    // The nodes of the last tree have gone unless a host holds some: then
    // that tree keeps its store and this parse takes a new one.
    if (reserva->libre()) {
        reserva->reinicia();
    } else {
        reserva->suelta();
        reserva = ReservaNodos::crea();
    }
    // The grammar may have changed since the last parse: its rules and
    // columns are read again.
    reglas.assign(gramatica::maxReglas + 1, datosRegla{});
    codigos.clear();

    // The place of the token last read (the lookahead), 0 and 0 without
    // places.
    int linea = 0;
    int columna = 0;
    const auto situa = [&] {
        if (conPosiciones) {
            linea = lector_.LineaToken();
            columna = lector_.ColumnaToken();
        }
    };

    pilaSLR pila;
    pila.PUSH(0, 0, 0);
    bool aceptado = false;
    parLT par = lector_.Lex();
    QString token = par.GetToken();
    situa();
    if (token == lectorTokens::tokenError()) {
        errorDeLexico(par);
    } else {
        int c = codigoToken(token);
        if (c < 0) {
            errorDeSintaxis(pila.cima());
        } else {
            int accion = g.GetElementoTablaSLR(pila.cima(), c);
            for (;;) {
                if (accion == gramatica::aceptar) {
                    construyeArbol();
                    aceptado = true;
                    break;
                }
                if (accion > 0) {
                    pila.PUSH(accion, linea, columna);
                    if (token == lectorTokens::tokenFin()) {
                        traza.push_back(desplazamientoFin);
                    } else {
                        traza.push_back(desplazamiento);
                        std::shared_ptr<Arbol> hoja = Arbol::creaEn(reserva);
                        hoja->lexema = par.GetLexema();
                        hoja->linea = linea;
                        hoja->columna = columna;
                        hojas.push_back(std::move(hoja));
                    }
                    par = lector_.Lex();
                    token = par.GetToken();
                    situa();
                    if (token == lectorTokens::tokenError()) {
                        errorDeLexico(par);
                        break;
                    }
                    // Only a new token can lack a column: a reduction keeps
                    // the lookahead.
                    c = codigoToken(token);
                    if (c < 0) {
                        errorDeSintaxis(pila.cima());
                        break;
                    }
                } else if (accion < 0) {
                    const int regla = -accion;
                    traza.push_back(regla);
                    const datosRegla& r = datos(regla);
                    for (int k = r.numElementos; k > 0; --k)
                        pila.POP();
                    const int destino = g.GetElementoTablaSLR(pila.cima(), r.codigoVariable);
                    if (destino == 0) {
                        errorDeSintaxis(pila.cima());
                        break;
                    }
                    pila.PUSH(destino, linea, columna);
                } else {
                    errorDeSintaxis(pila.cima());
                    break;
                }
                accion = g.GetElementoTablaSLR(pila.cima(), c);
            }
        }
    }
    pila.Vaciar();
    // An accepted parse has used up its trace; a refused one leaves it. The
    // room is kept for the next parse, which is often of the same text.
    traza.clear();
    hojas.clear();
    return aceptado;
}

int analizadorSLR::codigoToken(const QString& token)
{
    const auto hallado = codigos.constFind(token);
    if (hallado != codigos.constEnd())
        return hallado.value();
    const int c = g.GetCodigoToken(token);
    codigos.insert(token, c);
    return c;
}

const analizadorSLR::datosRegla& analizadorSLR::datos(int n)
{
    if (n < 1 || n > gramatica::maxReglas) {
        g.GetNumElementosRegla(n); // the grammar's own refusal of the slot
        throw std::out_of_range("analizadorSLR: rule slot out of range");
    }
    datosRegla& d = reglas[std::size_t(n)];
    if (d.numElementos < 0) {
        d.numElementos = g.GetNumElementosRegla(n);
        d.codigoVariable = g.GetCodigoVariable(n);
        d.textos = new Arbol::textosRegla;
        d.textos->izquierda = g.GetLeftRegla(n);
        d.textos->derecha = g.GetRightRegla(n);
    }
    return d;
}

void analizadorSLR::errorDeLexico(const parLT& par)
{
    codigoError = errorLexico;
    mensajeError = QStringLiteral("Error ") + lector_.DameStringLineaColumnaToken() + QStringLiteral(": caracter '")
                   + par.GetLexema() + QStringLiteral("' incorrecto.");
}

void analizadorSLR::errorDeSintaxis(int estado)
{
    codigoError = errorSintactico;
    mensajeError = QStringLiteral("Error: ") + lector_.DameStringTokenLeido() + QStringLiteral(". Se esperaba ")
                   + g.toStringEsperados(estado, lexer) + u'.';
}

// The trace holds one derivation, the start rule's reduction last: the root
// takes it, and each reduction's children are taken from the end, the last
// child first, each put in its place from the right. The leaves were made at
// their shifts. Built with a stack of its own so that long texts cannot
// exhaust the call stack.
void analizadorSLR::construyeArbol()
{
    struct pendiente
    {
        Arbol* nodo;
        int hijosQueFaltan;
    };
    // The root stays the node that hosts hold.
    int hijosRaiz = 0;
    if (quedanEntradas()) {
        const int entrada = traza.back();
        traza.pop_back();
        if (entrada == desplazamiento) {
            const std::shared_ptr<Arbol> hoja = std::move(hojas.back());
            hojas.pop_back();
            arbol->lexema = hoja->lexema;
            arbol->linea = hoja->linea;
            arbol->columna = hoja->columna;
        } else {
            hijosRaiz = preparaRegla(*arbol, entrada);
        }
    }
    std::vector<pendiente> pila;
    pila.push_back({arbol.get(), hijosRaiz});
    while (!pila.empty()) {
        pendiente& cima = pila.back();
        if (cima.hijosQueFaltan == 0) {
            pila.pop_back();
            continue;
        }
        const int lugar = --cima.hijosQueFaltan;
        Arbol* padre = cima.nodo;
        int faltan = 0;
        std::shared_ptr<Arbol> hijo = tomaEntrada(faltan);
        Arbol* nuevo = hijo.get();
        padre->hijos[lugar] = std::move(hijo);
        pila.push_back({nuevo, faltan});
    }
}

bool analizadorSLR::quedanEntradas()
{
    // The shift of the end of the text is no token of the tree.
    while (!traza.empty() && traza.back() == desplazamientoFin)
        traza.pop_back();
    return !traza.empty();
}

int analizadorSLR::preparaRegla(Arbol& nodo, int regla)
{
    const datosRegla& r = datos(regla);
    nodo.textos = r.textos;
    nodo.numRegla = regla;
    nodo.hijos.reserve(r.numElementos);
    nodo.hijos.resize(r.numElementos);
    return r.numElementos;
}

std::shared_ptr<Arbol> analizadorSLR::tomaEntrada(int& hijos)
{
    hijos = 0;
    if (!quedanEntradas())
        return Arbol::creaEn(reserva);
    const int entrada = traza.back();
    traza.pop_back();
    if (entrada == desplazamiento) {
        std::shared_ptr<Arbol> hoja = std::move(hojas.back());
        hojas.pop_back();
        return hoja;
    }
    std::shared_ptr<Arbol> nodo = Arbol::creaEn(reserva);
    hijos = preparaRegla(*nodo, entrada);
    return nodo;
}
