/*
 * Builds the report by scanning the SLR table row by row, bounded by both the table's size and the
 * grammar's state and symbol counts, and checking the separate conflict table cell by cell.
 */
#include "grammar/problemasGramatica.h"

#include "grammar/gramatica.h"
#include "grammar/informeGramatica.h"
#include "grammar/textoRegla.h"

QString problemasGramatica::MuestraProblemas(const gramatica& g)
{
    const QString crlf = QStringLiteral("\r\n");
    const matrizSLR& tabla = g.tablaSLR();
    const matrizSLR& conflictos = g.tablaConflictos();
    // Rows are limited to what both the state list and the table hold. An undimensioned table
    // yields no rows, so the report then says there are no problems.
    const int filas = tabla.dimensionada() ? qMin(int(g.listaEstados().size()), tabla.filas()) : 0;
    // Every column, the last nonterminal's goto column included: a row whose
    // only entry lies there is not empty.
    const int columnas = tabla.dimensionada() ? qMin(g.simbolosTabla().totalElementos(), tabla.columnas()) : 0;
    QString mensaje;
    for (int r = 1; r <= filas; ++r) {
        // Rows are 1-based, so row 2 is state 1. Its accept entry is not stored, and without this
        // skip it would be reported as empty.
        if (r == 2)
            continue;
        bool vacia = true;
        for (int j = 1; j <= columnas; ++j) {
            if (tabla.valor(r, j) == 0)
                continue;
            vacia = false;
            const bool terminal = !textoRegla::esNoTerminal(g.simbolosTabla().elementoAt(j));
            // The conflict table may be smaller or undimensioned, so its bounds are checked before
            // reading.
            const bool conflicto = conflictos.dimensionada() && r <= conflictos.filas()
                                   && j <= conflictos.columnas() && conflictos.valor(r, j) != 0;
            // Only terminal columns report conflicts; goto columns make the row count as non-empty
            // but are never reported.
            if (terminal && conflicto) {
                mensaje += QStringLiteral("Conflicto ") + informeGramatica::textoCelda(g, r, j)
                           + QStringLiteral(" en el estado ") + QString::number(r - 1) + QStringLiteral(", símbolo ")
                           + g.simbolosTabla().elementoAt(j) + u'.' + crlf;
            }
        }
        if (vacia) {
            // Row r is state r - 1; for example, row 5 prints state 4.
            const QString estado = QString::number(r - 1);
            mensaje += QStringLiteral("La fila ") + estado + QStringLiteral(" de la tabla SLR correspondiente al estado ")
                       + estado + QStringLiteral(" del automata no posee ni desplazamientos ni reducciones.") + crlf;
        }
    }
    if (mensaje.isEmpty())
        return QStringLiteral("La gramática carece de problema alguno.");
    return QStringLiteral("Problemas detectados:") + crlf + crlf + mensaje;
}
