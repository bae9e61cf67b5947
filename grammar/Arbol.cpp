#include "grammar/Arbol.h"

#include <iterator>
#include <stdexcept>
#include <vector>

std::shared_ptr<Arbol> Arbol::crea()
{
    return std::make_shared<Arbol>(llave{});
}

std::shared_ptr<Arbol> Arbol::creaEn(std::pmr::memory_resource* memoria)
{
    return std::allocate_shared<Arbol>(std::pmr::polymorphic_allocator<Arbol>(memoria), llave{}, memoria);
}

Arbol::~Arbol()
{
    // Take apart, without recursion, the subtrees that nobody else holds, so
    // that a very deep tree cannot exhaust the stack.
    std::vector<std::shared_ptr<Arbol>> pendientes;
    sueltaHijos(pendientes);
    while (!pendientes.empty()) {
        std::shared_ptr<Arbol> nodo = std::move(pendientes.back());
        pendientes.pop_back();
        if (nodo.use_count() == 1)
            nodo->sueltaHijos(pendientes);
    }
}

void Arbol::sueltaHijos(std::vector<std::shared_ptr<Arbol>>& destino)
{
    destino.insert(destino.end(), std::make_move_iterator(hijos.begin()), std::make_move_iterator(hijos.end()));
    hijos.clear();
}

std::shared_ptr<Arbol> Arbol::GetHijo(int numHijo) const
{
    if (numHijo < 1)
        throw std::out_of_range("Arbol::GetHijo: child number below 1");
    return std::size_t(numHijo) <= hijos.size() ? hijos[std::size_t(numHijo) - 1] : nullptr;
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
    return actual->shared_from_this();
}

std::shared_ptr<Arbol> Arbol::GetUltimoDescendienteEnDireccion(Direccion direccion)
{
    Arbol* actual = this;
    while (Arbol* siguiente = actual->hijoEnDireccion(direccion))
        actual = siguiente;
    return actual->shared_from_this();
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
            return nodo->shared_from_this();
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
    return actual->numRegla == numReglaBusqueda ? actual->shared_from_this() : nullptr;
}

void Arbol::Inicializa()
{
    // Every node of the subtree is cleared, also those a host still holds.
    // A node nobody else holds goes when it leaves the list, so only its
    // children are taken out of it.
    std::vector<std::shared_ptr<Arbol>> pendientes;
    sueltaHijos(pendientes);
    while (!pendientes.empty()) {
        std::shared_ptr<Arbol> nodo = std::move(pendientes.back());
        pendientes.pop_back();
        nodo->sueltaHijos(pendientes);
        if (nodo.use_count() > 1)
            nodo->vaciaDatos();
    }
    vaciaDatos();
}

void Arbol::vaciaDatos()
{
    numRegla = -1;
    lexema.clear();
    textos.reset();
}

const QString& Arbol::sinTexto()
{
    static const QString vacio;
    return vacio;
}

void Arbol::SetRegla(const QString& reglaNodo)
{
    if (!textos)
        textos = new textosRegla;
    textos->derecha = reglaNodo;
}

void Arbol::SetNomRegla(const QString& reglaNodo)
{
    if (!textos)
        textos = new textosRegla;
    textos->izquierda = reglaNodo;
}

void Arbol::SetHijo(std::shared_ptr<Arbol> hijo)
{
    if (!hijo)
        throw std::invalid_argument("Arbol::SetHijo: null node");
    hijos.insert(hijos.begin(), std::move(hijo));
}

void Arbol::SetHijoIzquierda(std::shared_ptr<Arbol> hijo)
{
    if (!hijo)
        throw std::invalid_argument("Arbol::SetHijoIzquierda: null node");
    hijos.push_back(std::move(hijo));
}

void Arbol::SetNumRegla(const QString& numeroRegla)
{
    bool ok = false;
    const int valor = numeroRegla.trimmed().toInt(&ok);
    if (!ok || valor < -32768 || valor > 32767)
        throw std::invalid_argument("Arbol::SetNumRegla: not a 16-bit number");
    numRegla = valor;
}
