#include "grammar/ReservaNodos.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <system_error>

namespace {

constexpr std::size_t primerBloque = std::size_t(64) << 10;
constexpr std::size_t mayorBloque = std::size_t(8) << 20;
constexpr std::size_t paginaGrande = std::size_t(2) << 20;
/// From a block of this size on, the next one is prepared in advance.
constexpr std::size_t anticipo = std::size_t(512) << 10;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

/// A block of tamano bytes straight from the system. Blocks of whole huge
/// pages are placed on a huge-page boundary and asked to use huge pages, and
/// every block is touched at once in the kernel rather than page by page
/// through faults; both are hints the system may ignore.
char* bloqueDelSistema(std::size_t tamano)
{
    const bool grande = tamano % paginaGrande == 0;
    const std::size_t pedido = grande ? tamano + paginaGrande : tamano;
    void* p = mmap(nullptr, pedido, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    char* inicio = static_cast<char*>(p);
    if (grande) {
        const auto direccion = reinterpret_cast<std::uintptr_t>(inicio);
        const std::size_t delante = (paginaGrande - direccion % paginaGrande) % paginaGrande;
        if (delante)
            munmap(inicio, delante);
        inicio += delante;
        const std::size_t detras = pedido - delante - tamano;
        if (detras)
            munmap(inicio + tamano, detras);
        madvise(inicio, tamano, MADV_HUGEPAGE);
    }
    madvise(inicio, tamano, MADV_POPULATE_WRITE);
    return inicio;
}

} // namespace

ReservaNodos* ReservaNodos::crea()
{
    return new ReservaNodos;
}

ReservaNodos::~ReservaNodos()
{
    descartaSiguiente();
    for (const bloque& b : bloques)
        munmap(b.inicio, b.tamano);
}

void ReservaNodos::suelta()
{
    // The owner and every piece out are one holder each: the last frees it.
    if (tenedores.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void ReservaNodos::reinicia()
{
    // Blocks the last round did not reach go back to the system, so a long
    // text parsed once does not keep its memory through many short ones.
    descartaSiguiente();
    if (cursor) {
        while (bloques.size() > bloqueActual + 1) {
            reservados -= bloques.back().tamano;
            munmap(bloques.back().inicio, bloques.back().tamano);
            bloques.pop_back();
        }
    }
    bloqueActual = 0;
    cursor = fin = nullptr;
    if (!bloques.empty()) {
        cursor = bloques.front().inicio;
        fin = cursor + bloques.front().tamano;
    }
}

void ReservaNodos::pasaABloque(std::size_t indice, std::size_t bytes)
{
    // Blocks kept from an earlier round are used in order, skipping any too
    // small for this piece; past them each new block doubles the last one.
    while (indice < bloques.size() && bloques[indice].tamano < bytes)
        ++indice;
    if (indice == bloques.size()) {
        std::size_t tamano = bloques.empty() ? primerBloque : std::min(bloques.back().tamano * 2, mayorBloque);
        while (tamano < bytes)
            tamano *= 2;
        bloque nuevo{nullptr, 0};
        if (siguiente.valid()) {
            nuevo = siguiente.get();
            if (nuevo.tamano < bytes) {
                munmap(nuevo.inicio, nuevo.tamano);
                nuevo = {nullptr, 0};
            }
        }
        if (!nuevo.inicio)
            nuevo = {bloqueDelSistema(tamano), tamano};
        bloques.push_back(nuevo);
        reservados += nuevo.tamano;
        // A round that has come this far is a long text, likely to go on:
        // the block after this one is cleared by the system meanwhile.
        if (nuevo.tamano >= anticipo) {
            const std::size_t despues = std::min(nuevo.tamano * 2, mayorBloque);
            try {
                siguiente =
                    std::async(std::launch::async, [despues] { return bloque{bloqueDelSistema(despues), despues}; });
            } catch (const std::system_error&) {
                // No thread to be had: the next block is made when needed.
            }
        }
    }
    bloqueActual = indice;
    cursor = bloques[indice].inicio;
    fin = cursor + bloques[indice].tamano;
}

void ReservaNodos::descartaSiguiente()
{
    if (!siguiente.valid())
        return;
    try {
        const bloque b = siguiente.get();
        munmap(b.inicio, b.tamano);
    } catch (const std::bad_alloc&) {
        // The system had no room for it: nothing to give back.
    }
}

void* ReservaNodos::do_allocate(std::size_t bytes, std::size_t alineacion)
{
    for (;;) {
        if (cursor) {
            const auto direccion = reinterpret_cast<std::uintptr_t>(cursor);
            const std::size_t relleno = (alineacion - direccion % alineacion) % alineacion;
            if (relleno <= std::size_t(fin - cursor) && bytes <= std::size_t(fin - cursor) - relleno) {
                char* pieza = cursor + relleno;
                cursor = pieza + bytes;
                tenedores.fetch_add(1, std::memory_order_relaxed);
                return pieza;
            }
        }
        pasaABloque(cursor ? bloqueActual + 1 : 0, bytes + alineacion);
    }
}

void ReservaNodos::do_deallocate(void*, std::size_t, std::size_t)
{
    suelta();
}
