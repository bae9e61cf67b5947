#include "analizadorSLR.h"

#include "Arbol.h"
#include "gramatica.h"
#include "pilaSLR.h"
#include "pilaTokens.h"

#include <vector>

analizadorSLR::analizadorSLR(pilaTokens& lexer, const gramatica& g)
    : lexer(lexer), g(g), lector_(lexer), arbol(Arbol::crea())
{
}

bool analizadorSLR::analiza(const QString& texto, bool conPosiciones)
{
    mensajeError.clear();
    codigoError = sinError;
    lector_.inicializa(texto);
    arbol->Inicializa();
    traza.clear();

    const auto linea = [&] { return conPosiciones ? lector_.LineaToken() : 0; };
    const auto columna = [&] { return conPosiciones ? lector_.ColumnaToken() : 0; };

    pilaSLR pila;
    pila.PUSH(0, 0, 0);
    bool aceptado = false;
    parLT par = lector_.Lex();
    if (par.GetToken() == lectorTokens::tokenError()) {
        errorDeLexico(par);
    } else {
        int c = g.GetCodigoToken(par.GetToken());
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
                    pila.PUSH(accion, linea(), columna());
                    traza.append({par.GetLexema(), true, par.GetToken() == lectorTokens::tokenFin(), linea(),
                                  columna()});
                    par = lector_.Lex();
                    if (par.GetToken() == lectorTokens::tokenError()) {
                        errorDeLexico(par);
                        break;
                    }
                } else if (accion < 0) {
                    const int regla = -accion;
                    traza.append({QString::number(regla), false, false, 0, 0});
                    for (int k = g.GetNumElementosRegla(regla); k > 0; --k)
                        pila.POP();
                    const int destino = g.GetElementoTablaSLR(pila.cima(), g.GetCodigoVariable(regla));
                    if (destino == 0) {
                        errorDeSintaxis(pila.cima());
                        break;
                    }
                    pila.PUSH(destino, linea(), columna());
                } else {
                    errorDeSintaxis(pila.cima());
                    break;
                }
                c = g.GetCodigoToken(par.GetToken());
                if (c < 0) {
                    errorDeSintaxis(pila.cima());
                    break;
                }
                accion = g.GetElementoTablaSLR(pila.cima(), c);
            }
        }
    }
    pila.Vaciar();
    return aceptado;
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
// child first, each put in front of the ones taken before. Built with a
// stack of its own so that long texts cannot exhaust the call stack.
void analizadorSLR::construyeArbol()
{
    struct pendiente
    {
        Arbol* nodo;
        int hijosQueFaltan;
    };
    std::vector<pendiente> pila;
    pila.push_back({arbol.get(), tomaEntrada(*arbol)});
    while (!pila.empty()) {
        pendiente& cima = pila.back();
        if (cima.hijosQueFaltan == 0) {
            pila.pop_back();
            continue;
        }
        --cima.hijosQueFaltan;
        const std::shared_ptr<Arbol> hijo = Arbol::crea();
        hijo->Inicializa();
        Arbol* padre = cima.nodo;
        const int faltan = tomaEntrada(*hijo);
        padre->SetHijo(hijo);
        pila.push_back({hijo.get(), faltan});
    }
}

int analizadorSLR::tomaEntrada(Arbol& nodo)
{
    // The shift of the end of the text is no token of the tree.
    while (!traza.isEmpty() && traza.last().desplazamiento && traza.last().fin)
        traza.removeLast();
    if (traza.isEmpty())
        return 0;
    const entradaTraza e = traza.takeLast();
    if (e.desplazamiento) {
        nodo.SetLexema(e.texto);
        nodo.SetLinea(e.linea);
        nodo.SetColumna(e.columna);
        return 0;
    }
    const int regla = e.texto.toInt();
    nodo.SetNomRegla(g.GetLeftRegla(regla));
    nodo.SetRegla(g.GetRightRegla(regla));
    nodo.SetNumRegla(e.texto);
    return g.GetNumElementosRegla(regla);
}
