#include "grammar/Arbol.h"

#include "grammar/AlmacenArbol.h"

#include <iterator>
#include <stdexcept>
#include <vector>

std::shared_ptr<Arbol> Arbol::crea()
{
    return std::make_shared<Arbol>(llave{});
}

Arbol::~Arbol()
{
    // Children of the same store go with the store: only what is held apart
    // from it is let go of here.
    bool cuentan = false;
    for (const std::shared_ptr<Arbol>& h : hijos) {
        if (cuenta(h)) {
            cuentan = true;
            break;
        }
    }
    if (!cuentan)
        return;
    // Take apart, without recursion, the subtrees of nodes of their own that
    // nobody else holds, so that a very deep tree cannot exhaust the stack.
    // The children of a node of a store stay: the store takes them down.
    std::vector<std::shared_ptr<Arbol>> pendientes;
    sueltaHijos(pendientes);
    while (!pendientes.empty()) {
        std::shared_ptr<Arbol> nodo = std::move(pendientes.back());
        pendientes.pop_back();
        if (cuenta(nodo) && !nodo->almacen && nodo.use_count() == 1)
            nodo->sueltaHijos(pendientes);
    }
}

void Arbol::sueltaHijos(std::vector<std::shared_ptr<Arbol>>& destino)
{
    destino.insert(destino.end(), std::make_move_iterator(hijos.begin()), std::make_move_iterator(hijos.end()));
    hijos.clear();
}

std::shared_ptr<Arbol> Arbol::compartido()
{
    if (almacen)
        return std::shared_ptr<Arbol>(almacen->shared_from_this(), this);
    return shared_from_this();
}

std::shared_ptr<Arbol> Arbol::hijoCompartido(std::size_t i) const
{
    const std::shared_ptr<Arbol>& h = hijos[i];
    return cuenta(h) ? h : h->compartido();
}

std::shared_ptr<Arbol> Arbol::entradaPara(std::shared_ptr<Arbol> hijo)
{
    if (!almacen)
        return hijo;
    if (hijo->almacen == almacen)
        return sinContar(hijo.get());
    // A node held apart from the store: the store, taken down, lets it go.
    almacen->marcaHijoAjeno();
    return hijo;
}

std::shared_ptr<Arbol> Arbol::GetHijo(int numHijo) const
{
    if (numHijo < 1)
        throw std::out_of_range("Arbol::GetHijo: child number below 1");
    return std::size_t(numHijo) <= hijos.size() ? hijoCompartido(std::size_t(numHijo) - 1) : nullptr;
}

Arbol* Arbol::hijoEnDireccion(Direccion direccion) const
{
    if (hijos.empty())
        return nullptr;
    if (direccion == Lumora_Izquierda)
        return hijos.front().get();
    if (direccion == Lumora_Derecha)
        return hijos.back().get();
    return nullptr;
}

std::shared_ptr<Arbol> Arbol::GetNDescendienteEnDireccion(int ordenDescendencia, Direccion direccion)
{
    Arbol* actual = this;
    for (int i = 0; i < ordenDescendencia; ++i) {
        Arbol* siguiente = actual->hijoEnDireccion(direccion);
        if (!siguiente)
            break;
        actual = siguiente;
    }
    return actual->compartido();
}

std::shared_ptr<Arbol> Arbol::GetUltimoDescendienteEnDireccion(Direccion direccion)
{
    Arbol* actual = this;
    while (Arbol* siguiente = actual->hijoEnDireccion(direccion))
        actual = siguiente;
    return actual->compartido();
}

std::shared_ptr<Arbol> Arbol::GetDescendienteConRegla(int numReglaBusqueda)
{
    // Pre-order, leftmost child first, without recursion.
    std::vector<Arbol*> pendientes{this};
    while (!pendientes.empty()) {
        Arbol* nodo = pendientes.back();
        pendientes.pop_back();
        if (nodo->GetEsHoja())
            continue;
        if (nodo->numRegla == numReglaBusqueda)
            return nodo->compartido();
        for (auto h = nodo->hijos.crbegin(); h != nodo->hijos.crend(); ++h)
            pendientes.push_back(h->get());
    }
    return nullptr;
}

std::shared_ptr<Arbol> Arbol::GetDescendienteConReglaEnDireccion(int numReglaBusqueda, Direccion direccion)
{
    Arbol* actual = this;
    while (actual->numRegla != numReglaBusqueda && !actual->GetEsHoja()) {
        Arbol* siguiente = actual->hijoEnDireccion(direccion);
        if (!siguiente)
            break;
        actual = siguiente;
    }
    return actual->numRegla == numReglaBusqueda ? actual->compartido() : nullptr;
}

void Arbol::Inicializa()
{
    // Every node of the subtree is cleared, also those a host still holds,
    // without recursion. The entries that hold their node are kept until the
    // end: letting go of the last one of a store would take down nodes whose
    // entries are still to be walked.
    std::vector<std::shared_ptr<Arbol>> pendientes;
    std::vector<std::shared_ptr<Arbol>> sostenidos;
    sueltaHijos(pendientes);
    while (!pendientes.empty()) {
        std::shared_ptr<Arbol> nodo = std::move(pendientes.back());
        pendientes.pop_back();
        nodo->sueltaHijos(pendientes);
        nodo->vaciaDatos();
        if (cuenta(nodo))
            sostenidos.push_back(std::move(nodo));
    }
    vaciaDatos();
    // Nodes of their own go one by one, each without children left.
    while (!sostenidos.empty())
        sostenidos.pop_back();
}

void Arbol::vaciaDatos()
{
    numRegla = -1;
    lexema.clear();
    textos.reset();
    textosComunes = nullptr;
}

const QString& Arbol::sinTexto()
{
    static const QString vacio;
    return vacio;
}

Arbol::textosRegla& Arbol::textosPropios()
{
    if (!textos) {
        textos = textosComunes ? new textosRegla(*textosComunes) : new textosRegla;
        textosComunes = nullptr;
    }
    return *textos;
}

void Arbol::SetRegla(const QString& reglaNodo)
{
    textosPropios().derecha = reglaNodo;
}

void Arbol::SetNomRegla(const QString& reglaNodo)
{
    textosPropios().izquierda = reglaNodo;
}

void Arbol::SetHijo(std::shared_ptr<Arbol> hijo)
{
    if (!hijo)
        throw std::invalid_argument("Arbol::SetHijo: null node");
    hijos.insert(hijos.begin(), entradaPara(std::move(hijo)));
}

void Arbol::SetHijoIzquierda(std::shared_ptr<Arbol> hijo)
{
    if (!hijo)
        throw std::invalid_argument("Arbol::SetHijoIzquierda: null node");
    hijos.push_back(entradaPara(std::move(hijo)));
}

void Arbol::SetNumRegla(const QString& numeroRegla)
{
    bool ok = false;
    const int valor = numeroRegla.trimmed().toInt(&ok);
    if (!ok || valor < -32768 || valor > 32767)
        throw std::invalid_argument("Arbol::SetNumRegla: not a 16-bit number");
    numRegla = valor;
}
