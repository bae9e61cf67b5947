#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory_resource>
#include <vector>

/// Memory for the nodes of the syntax trees that one parse driver builds
/// (its tree store, AlmacenArbol, takes its pieces from here). A long text
/// makes hundreds of thousands of small nodes at once; taking them one by
/// one from the general allocator, each on a page the process has never
/// touched, costs far more than the parse itself. The store takes large
/// blocks (the big ones on huge pages, touched in one go) and hands out
/// pieces by moving a pointer; a returned piece is only counted. Once a
/// round has grown large, the next block is prepared on another thread
/// while the current one fills, so the parse does not wait for the system
/// to clear its pages.
///
/// The store lives while its owner holds it or any piece is out. When every
/// piece has come back the owner may start handing out the same blocks
/// again, which the system has already mapped.
class ReservaNodos final : public std::pmr::memory_resource
{
public:
    /// A new store held by its caller, who lets go with suelta().
    static ReservaNodos* crea();

    /// The owner lets go; the store goes when the last piece comes back
    /// (at once when none is out).
    void suelta();
    /// Whether no piece is out: only the owner still holds the store.
    bool libre() const { return tenedores.load(std::memory_order_acquire) == 1; }
    /// Hands out the blocks again from the start; the blocks the last round
    /// did not reach are given back. Only while libre().
    void reinicia();
    /// Bytes of the blocks taken so far.
    std::size_t bytesReservados() const { return reservados; }

    ReservaNodos(const ReservaNodos&) = delete;
    ReservaNodos& operator=(const ReservaNodos&) = delete;

private:
    ReservaNodos() = default;
    ~ReservaNodos() override;

    void* do_allocate(std::size_t bytes, std::size_t alineacion) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alineacion) override;
    bool do_is_equal(const std::pmr::memory_resource& otro) const noexcept override { return this == &otro; }

    /// Makes block number indice usable, taking it from the system if needed,
    /// for a piece of at least bytes bytes.
    void pasaABloque(std::size_t indice, std::size_t bytes);

    struct bloque
    {
        char* inicio;
        std::size_t tamano;
    };
    /// Takes the block being prepared, if any, giving it back to the system
    /// when it is not wanted.
    void descartaSiguiente();

    std::vector<bloque> bloques;
    /// The block being prepared on another thread, when one is.
    std::future<bloque> siguiente;
    std::size_t bloqueActual = 0;
    char* cursor = nullptr;
    char* fin = nullptr;
    std::size_t reservados = 0;
    /// The owner plus every piece that is out. Pieces may come back on any
    /// thread that drops the last reference to a node.
    std::atomic<long> tenedores{1};
};
