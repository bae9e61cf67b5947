/*
 * Gives each trace row a page and a top offset by stacking rows of one height until the next row
 * would pass the page height.
 */
#include "panel/logica/PaginacionTraza.h"

#include <cstddef>

std::vector<PaginacionTraza::Posicion> PaginacionTraza::calcula(int filas, int altoFila, int altoPagina)
{
    std::vector<Posicion> posiciones;
    posiciones.reserve(std::size_t(filas > 0 ? filas : 0));
    int pagina = 0;
    int arriba = 0;
    for (int f = 0; f < filas; ++f) {
        // Rows of 30 on pages of 100 start at 0, 30 and 60; the fourth opens page 1. A row taller
        // than the page still takes a page alone.
        if (arriba > 0 && arriba + altoFila > altoPagina) {
            ++pagina;
            arriba = 0;
        }
        posiciones.push_back({pagina, arriba});
        arriba += altoFila;
    }
    return posiciones;
}

int PaginacionTraza::paginas(const std::vector<Posicion>& posiciones)
{
    // No rows still counts as one page.
    return posiciones.empty() ? 1 : posiciones.back().pagina + 1;
}
