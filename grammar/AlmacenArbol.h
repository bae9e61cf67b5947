#pragma once

#include "grammar/Arbol.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

class ReservaNodos;

/// The nodes of the syntax trees that one parse driver builds, with their
/// child lists, in pieces of memory taken from a node store (ReservaNodos).
/// The nodes of the store are not counted one by one: a pointer to any of
/// them keeps the whole store, and they hold each other without counting. So
/// a tree of hundreds of thousands of nodes is built without an allocation
/// or a count per node, and taken down in one pass over the store. Once
/// nobody but its owner holds the store, the owner may empty it and hand out
/// the same memory again, which the system has already mapped.
class AlmacenArbol final : public std::pmr::memory_resource, public std::enable_shared_from_this<AlmacenArbol>
{
public:
    /// A new, empty store.
    static std::shared_ptr<AlmacenArbol> crea();
    ~AlmacenArbol() override;
    AlmacenArbol(const AlmacenArbol&) = delete;
    AlmacenArbol& operator=(const AlmacenArbol&) = delete;

    /// A new node of the store, as Arbol::crea makes one; its child list
    /// takes its memory from the store.
    Arbol* nuevoNodo()
    {
        if (nodosEnUltimo == nodosPorTramo)
            nuevoTramo();
        return new (tramosNodos.back() + nodosEnUltimo++) Arbol(Arbol::llave{}, this, this);
    }
    /// Keeps rule texts that nodes of the store share, for as long as the
    /// store lives or until it is emptied.
    void guardaTextos(const QSharedDataPointer<Arbol::textosRegla>& textos) { textosGuardados.push_back(textos); }
    /// Takes down every node and starts handing out the same memory again.
    /// Only while nobody but the owner holds the store.
    void vacia();
    /// Whether a node of another store, or one of its own, hangs under a node
    /// of this store: taking the store down then lets go of it.
    bool conHijosAjenos() const { return hijosAjenos; }
    /// Notes that a node not of this store was hung under one of its nodes.
    void marcaHijoAjeno() { hijosAjenos = true; }

private:
    AlmacenArbol();
    /// Takes the next piece for nodes.
    void nuevoTramo();
    static constexpr std::size_t nodosPorTramo = 256;

    void* do_allocate(std::size_t bytes, std::size_t alineacion) override;
    /// Child lists go back with the whole store.
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& otro) const noexcept override { return this == &otro; }

    /// Takes down every node and gives every piece back to the node store.
    void desmonta();

    struct pieza
    {
        void* inicio;
        std::size_t bytes;
        std::size_t alineacion;
    };
    /// A piece of the node store, noted so that it goes back.
    void* tomaPieza(std::size_t bytes, std::size_t alineacion);

    ReservaNodos* reserva;
    std::vector<pieza> piezas;
    /// The pieces that hold nodes, each nodosPorTramo of them, in order; the
    /// last holds nodosEnUltimo (nodosPorTramo while there is none).
    std::vector<Arbol*> tramosNodos;
    std::size_t nodosEnUltimo = nodosPorTramo;
    /// Where child lists are cut from.
    char* cursor = nullptr;
    char* fin = nullptr;
    std::vector<QSharedDataPointer<Arbol::textosRegla>> textosGuardados;
    bool hijosAjenos = false;
};
