/*
 * Prints the trace grid with a `QPainter` on a `QPrinter`. Twip sizes are first turned into
 * printer dots at the printer's resolution. `PaginacionTraza` then gives each row a page and a
 * top. The row loop starts a new page whenever a row's page differs from the previous row's.
 */
#include "panel/ImpresionTraza.h"

#include "core/ModeloGridTraza.h"
#include "panel/logica/PaginacionTraza.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr int twipsPorPulgada = 1440;

} // namespace

bool ImpresionTraza::imprime(const ModeloGridTraza& grid, const QFont& fuente, int altoFilaTwips,
                             QPrinter& impresora)
{
    QPainter p;
    // If the printer cannot be opened, nothing is drawn and false is returned.
    if (!p.begin(&impresora))
        return false;
    const int ppp = impresora.resolution();
    // There are 1440 twips to the inch. At 600 dpi, a 1100-twip column is 1100·600/1440 = 458
    // dots, after integer division.
    const int anchoColumna = ModeloGridTraza::anchoColumna * ppp / twipsPorPulgada;
    // The row height is kept at least 1 dot, so a tiny twip height never gives zero-height rows to
    // the paging.
    const int altoFila = std::max(1, altoFilaTwips * ppp / twipsPorPulgada);
    // The page height is the printable area in dots, which is what the paging is measured against.
    const int altoPagina = impresora.pageLayout().paintRectPixels(ppp).height();

    const qint64 filas = grid.filas();
    const int columnas = int(grid.columnas().size());
    const auto posiciones = PaginacionTraza::calcula(int(filas), altoFila, altoPagina);
    QFont normal(fuente);
    normal.setBold(false);
    QFont negrita(fuente);
    negrita.setBold(true);
    int pagina = 0;
    for (qint64 f = 0; f < filas; ++f) {
        const PaginacionTraza::Posicion& pos = posiciones[size_t(f)];
        // `pagina` starts at 0, so rows on the first page never trigger `newPage`.
        if (pos.pagina != pagina) {
            impresora.newPage();
            pagina = pos.pagina;
        }
        // Only row 0, the header, is bold. Both fonts are copies of the grid's font with the
        // weight forced.
        p.setFont(f == 0 ? negrita : normal);
        for (int c = 0; c < columnas; ++c)
            p.drawText(QRect(c * anchoColumna, pos.arriba, anchoColumna * (c + 1 == columnas ? 4 : 1), altoFila),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, grid.textoCelda(f, c));
    }
    // The result of `end` is returned, so a failure that shows only when the job is finished also
    // gives false.
    return p.end();
}
