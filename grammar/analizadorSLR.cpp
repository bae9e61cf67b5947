#include "grammar/analizadorSLR.h"

#include "grammar/AlmacenArbol.h"
#include "grammar/Arbol.h"
#include "grammar/expresionRegular.h"
#include "grammar/gramatica.h"
#include "grammar/pilaSLR.h"
#include "grammar/pilaTokens.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <iterator>
#include <stdexcept>

namespace {

/// A table entry not looked up yet.
constexpr int sinLeer = INT_MIN;
/// The largest table mirrored while parsing, in entries.
constexpr qint64 mayorTablaCopiada = qint64(1) << 18;

} // namespace

analizadorSLR::analizadorSLR(pilaTokens& lexer, const gramatica& g)
    : lexer(lexer), g(g), lectorPropio(lexer), lectorUsado(&lectorPropio), almacen(AlmacenArbol::crea()),
      arbolSintactico(Arbol::crea())
{
}

analizadorSLR::~analizadorSLR() = default;

bool analizadorSLR::analiza(const QString& texto, bool conPosiciones)
{
    return analiza(lectorPropio, texto, conPosiciones);
}

bool analizadorSLR::analiza(lectorTokens& lectura, const QString& texto, bool conPosiciones)
{
    mensajeError.clear();
    codigoError = sinError;
    lectorUsado = &lectura;
    lectura.inicializa(texto);
    sueltaArbol();
    // The grammar may have changed since the last parse: its rules, columns
    // and table are read again.
    reglas.assign(gramatica::maxReglas + 1, datosRegla{});
    std::fill(std::begin(aMano), std::end(aMano), columnaDefinicion{});
    columnasDefinicion.clear();
    columnasToken.clear();
    nodosPila.clear();
    const qint64 celdas = qint64(g.GetDimensionFilasSLR()) * g.GetDimensionColumnasSLR();
    columnasTabla = celdas > 0 && celdas <= mayorTablaCopiada ? g.GetDimensionColumnasSLR() : 0;
    tabla.assign(columnasTabla ? std::size_t(celdas) : 0, sinLeer);

    // The place of the token last read (the lookahead), 0 and 0 without
    // places.
    int linea = 0;
    int columna = 0;
    const auto situa = [&] {
        if (conPosiciones) {
            linea = lectura.LineaToken();
            columna = lectura.ColumnaToken();
        }
    };

    pilaSLR pila;
    pila.PUSH(0, 0, 0);
    bool aceptado = false;
    lectorTokens::Leido leido = lectura.siguiente();
    situa();
    if (leido.clase == lectorTokens::Error) {
        errorDeLexico();
    } else {
        int c = codigoToken(leido);
        if (c < 0) {
            errorDeSintaxis(pila.cima());
        } else {
            int a = accion(pila.cima(), c);
            for (;;) {
                if (a == gramatica::aceptar) {
                    llenaRaiz();
                    aceptado = true;
                    break;
                }
                if (a > 0) {
                    pila.PUSH(a, linea, columna);
                    const bool fin = leido.clase == lectorTokens::Fin
                                     || leido.definicion->nomToken == lectorTokens::tokenFin();
                    trazaAnalisis.push_back(fin ? desplazamientoFin : desplazamiento);
                    Arbol* hoja = hojaDe(lectura, leido, linea, columna);
                    hojas.push_back(hoja);
                    nodosPila.push_back(fin ? nullptr : hoja);
                    leido = lectura.siguiente();
                    situa();
                    if (leido.clase == lectorTokens::Error) {
                        errorDeLexico();
                        break;
                    }
                    // Only a new token can lack a column: a reduction keeps
                    // the lookahead.
                    c = codigoToken(leido);
                    if (c < 0) {
                        errorDeSintaxis(pila.cima());
                        break;
                    }
                } else if (a < 0) {
                    const int regla = -a;
                    trazaAnalisis.push_back(regla);
                    const datosRegla& r = datos(regla);
                    for (int k = r.numElementos; k > 0; --k)
                        pila.POP();
                    reduce(regla, r);
                    const int destino = accion(pila.cima(), r.codigoVariable);
                    if (destino == 0) {
                        errorDeSintaxis(pila.cima());
                        break;
                    }
                    pila.PUSH(destino, linea, columna);
                } else {
                    errorDeSintaxis(pila.cima());
                    break;
                }
                a = accion(pila.cima(), c);
            }
        }
    }
    pila.Vaciar();
    nodosPila.clear();
    std::fill(lexemas.begin(), lexemas.end(), QString());
    // The tree of an accepted parse has taken up its trace; a refused parse
    // keeps it until the next one.
    if (aceptado) {
        trazaAnalisis.clear();
        hojas.clear();
    }
    return aceptado;
}

void analizadorSLR::sueltaArbol()
{
    std::vector<std::shared_ptr<Arbol>> raices;
    arbolSintactico->sueltaHijos(raices);
    arbolSintactico->vaciaDatos();
    trazaAnalisis.clear();
    hojas.clear();
    // Each child of the root that is a node of the store holds the store
    // once; any other holder is a host.
    long propias = 0;
    for (const std::shared_ptr<Arbol>& r : raices) {
        if (r->almacen == almacen.get())
            ++propias;
    }
    if (almacen.use_count() != 1 + propias || propias != long(raices.size()) || almacen->conHijosAjenos()) {
        // A host holds nodes of the last tree, or hung nodes in it: every
        // node of the tree is cleared, as Inicializa does.
        for (const std::shared_ptr<Arbol>& r : raices)
            r->Inicializa();
    }
    raices.clear();
    if (almacen.use_count() == 1) {
        // Whatever a host did to the nodes before letting go is seen here.
        std::atomic_thread_fence(std::memory_order_acquire);
        almacen->vacia();
    } else {
        almacen = AlmacenArbol::crea();
    }
}

int analizadorSLR::codigoToken(const lectorTokens::Leido& leido)
{
    if (leido.clase != lectorTokens::Token)
        return codigoToken(lectorTokens::tokenFin());
    columnaDefinicion& mano =
        aMano[(reinterpret_cast<quintptr>(leido.definicion) / alignof(expresionRegular)) % std::size(aMano)];
    if (mano.definicion == leido.definicion)
        return mano.columna;
    auto hallado = columnasDefinicion.constFind(leido.definicion);
    if (hallado == columnasDefinicion.constEnd())
        hallado = columnasDefinicion.insert(leido.definicion, codigoToken(leido.definicion->GetToken()));
    mano = {leido.definicion, hallado.value()};
    return mano.columna;
}

int analizadorSLR::codigoToken(const QString& token)
{
    const auto hallado = columnasToken.constFind(token);
    if (hallado != columnasToken.constEnd())
        return hallado.value();
    const int c = g.GetCodigoToken(token);
    columnasToken.insert(token, c);
    return c;
}

int analizadorSLR::accion(int estado, int columna)
{
    if (columnasTabla == 0 || estado < 0 || columna < 0 || columna >= columnasTabla
        || qint64(estado) * columnasTabla + columna >= qint64(tabla.size()))
        return g.GetElementoTablaSLR(estado, columna);
    int& celda = tabla[std::size_t(estado) * std::size_t(columnasTabla) + std::size_t(columna)];
    if (celda == sinLeer)
        celda = g.GetElementoTablaSLR(estado, columna);
    return celda;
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
        // The nodes of the rule read these texts for as long as their store
        // lives.
        almacen->guardaTextos(d.textos);
    }
    return d;
}

void analizadorSLR::errorDeLexico()
{
    codigoError = errorLexico;
    mensajeError = QStringLiteral("Error ") + lectorUsado->DameStringLineaColumnaToken()
                   + QStringLiteral(": caracter '") + lectorUsado->ultimoLexema() + QStringLiteral("' incorrecto.");
}

void analizadorSLR::errorDeSintaxis(int estado)
{
    codigoError = errorSintactico;
    mensajeError = QStringLiteral("Error: ") + lectorUsado->DameStringTokenLeido()
                   + QStringLiteral(". Se esperaba ") + g.toStringEsperados(estado, lexer) + u'.';
}

QList<analizadorSLR::EntradaTraza> analizadorSLR::entradasTraza() const
{
    QList<EntradaTraza> entradas;
    entradas.reserve(qsizetype(trazaAnalisis.size()));
    std::size_t h = 0;
    for (const int entrada : trazaAnalisis) {
        if (entrada == desplazamiento || entrada == desplazamientoFin) {
            const Arbol* hoja = hojas.at(h++);
            entradas.append({hoja->lexema, QStringLiteral("desplazamiento"), hoja->linea, hoja->columna});
        } else {
            entradas.append({QString::number(entrada), QStringLiteral("reduccion"), 0, 0});
        }
    }
    return entradas;
}

Arbol* analizadorSLR::hojaDe(const lectorTokens& lectura, const lectorTokens::Leido& leido, int linea, int columna)
{
    Arbol* hoja = almacen->nuevoNodo();
    // Lexemes repeat: sharing the text of the same lexeme met before saves
    // an allocation per token. Long ones seldom repeat and are not looked
    // for.
    const QStringView vista = lectura.vistaLexema(leido);
    if (vista.size() <= 32) {
        std::size_t h = std::size_t(vista.size());
        for (const QChar c : vista)
            h = h * 31 + c.unicode();
        QString& reciente = lexemas[h % lexemas.size()];
        if (reciente != vista)
            reciente = vista.toString();
        hoja->lexema = reciente;
    } else {
        hoja->lexema = vista.toString();
    }
    hoja->linea = linea;
    hoja->columna = columna;
    return hoja;
}

void analizadorSLR::reduce(int regla, const datosRegla& r)
{
    Arbol* nodo = almacen->nuevoNodo();
    nodo->textosComunes = r.textos.constData();
    nodo->numRegla = regla;
    // The symbols' nodes are the top of the node stack, leftmost first; the
    // parse stack may hold fewer (a table that pops past its bottom).
    const std::size_t cuantos = std::min(std::size_t(std::max(r.numElementos, 0)), nodosPila.size());
    const auto primero = nodosPila.end() - std::ptrdiff_t(cuantos);
    nodo->hijos.reserve(cuantos);
    for (auto h = primero; h != nodosPila.end(); ++h) {
        if (*h)
            nodo->hijos.push_back(Arbol::sinContar(*h));
    }
    nodosPila.erase(primero, nodosPila.end());
    nodosPila.push_back(nodo);
}

void analizadorSLR::llenaRaiz()
{
    // The root stays the node that hosts hold: it takes the data of the last
    // node made, and its children, which it holds, since it may outlive the
    // store.
    if (nodosPila.empty() || !nodosPila.back())
        return;
    Arbol& raiz = *arbolSintactico;
    const Arbol& ultimo = *nodosPila.back();
    raiz.lexema = ultimo.lexema;
    raiz.linea = ultimo.linea;
    raiz.columna = ultimo.columna;
    raiz.numRegla = ultimo.numRegla;
    if (ultimo.numRegla > 0)
        raiz.textos = datos(ultimo.numRegla).textos;
    raiz.hijos.reserve(ultimo.hijos.size());
    for (const std::shared_ptr<Arbol>& h : ultimo.hijos)
        raiz.hijos.push_back(std::shared_ptr<Arbol>(almacen, h.get()));
}
