/*
 * Manages the tree store's memory. Nodes are constructed in place in 256-node pieces, and child
 * lists are cut sequentially from 16384-byte pieces; every piece comes from ReservaNodos and is
 * recorded in piezas. desmonta destroys the nodes in creation order, drops the kept rule texts and
 * returns each recorded piece. The destructor then calls suelta on the node store, while vacia
 * calls reinicia on it.
 */
#include "grammar/AlmacenArbol.h"

#include "grammar/ReservaNodos.h"

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t bytesPorTramoListas = std::size_t(16) << 10;

} // namespace

std::shared_ptr<AlmacenArbol> AlmacenArbol::crea()
{
    return std::shared_ptr<AlmacenArbol>(new AlmacenArbol);
}

AlmacenArbol::AlmacenArbol() : reserva(ReservaNodos::crea()) {}

AlmacenArbol::~AlmacenArbol()
{
    desmonta();
    reserva->suelta();
}

void* AlmacenArbol::tomaPieza(std::size_t bytes, std::size_t alineacion)
{
    void* p = reserva->allocate(bytes, alineacion);
    piezas.push_back({p, bytes, alineacion});
    return p;
}

void AlmacenArbol::nuevoTramo()
{
    tramosNodos.push_back(static_cast<Arbol*>(tomaPieza(nodosPorTramo * sizeof(Arbol), alignof(Arbol))));
    nodosEnUltimo = 0;
}

void* AlmacenArbol::do_allocate(std::size_t bytes, std::size_t alineacion)
{
    // A list longer than a piece gets a piece of its own.
    if (bytes + alineacion > bytesPorTramoListas)
        return tomaPieza(bytes, alineacion);
    for (;;) {
        if (cursor) {
            const auto direccion = reinterpret_cast<std::uintptr_t>(cursor);
            // Padding up to the next multiple: an address ending in 6 with alignment 8 needs
            // (8-6)%8 = 2 bytes, and an aligned address needs (8-0)%8 = 0.
            const std::size_t relleno = (alineacion - direccion % alineacion) % alineacion;
            // Subtracting relleno only after checking it against the space left keeps the unsigned
            // sizes from wrapping.
            if (relleno <= std::size_t(fin - cursor) && bytes <= std::size_t(fin - cursor) - relleno) {
                char* lista = cursor + relleno;
                cursor = lista + bytes;
                return lista;
            }
        }
        // The unused tail of the previous piece is abandoned, but that piece stays recorded, so
        // desmonta still returns it.
        cursor = static_cast<char*>(tomaPieza(bytesPorTramoListas, alignof(std::max_align_t)));
        fin = cursor + bytesPorTramoListas;
    }
}

void AlmacenArbol::desmonta()
{
    // In the order they were made; a node lets go only of what it holds
    // apart from the store.
    for (std::size_t t = 0; t < tramosNodos.size(); ++t) {
        const std::size_t cuantos = t + 1 == tramosNodos.size() ? nodosEnUltimo : nodosPorTramo;
        for (std::size_t i = 0; i < cuantos; ++i)
            tramosNodos[t][i].~Arbol();
    }
    tramosNodos.clear();
    // Setting the count to nodosPorTramo makes the next nuevoNodo take a fresh piece. A null
    // cursor below does the same for child lists.
    nodosEnUltimo = nodosPorTramo;
    textosGuardados.clear();
    for (const pieza& p : piezas)
        reserva->deallocate(p.inicio, p.bytes, p.alineacion);
    piezas.clear();
    cursor = fin = nullptr;
    hijosAjenos = false;
}

void AlmacenArbol::vacia()
{
    desmonta();
    reserva->reinicia();
}
