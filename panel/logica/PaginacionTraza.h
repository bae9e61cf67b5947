#pragma once

#include <vector>

/// Where the rows of the printed trace go: rows of one height, top to
/// bottom, from the top of the first page. A row that would pass the
/// bottom of the page begins a new page at its top, so no row is printed
/// over another or cut at the edge. A page always holds at least one row,
/// even one taller than the page.
class PaginacionTraza
{
public:
    struct Posicion {
        int pagina; ///< 0 for the first page
        int arriba; ///< top of the row on its page
    };

    /// The place of each of `filas` rows, in order.
    static std::vector<Posicion> calcula(int filas, int altoFila, int altoPagina);
    /// The pages the rows need (1 for no rows: the document is never empty).
    static int paginas(const std::vector<Posicion>& posiciones);
};
