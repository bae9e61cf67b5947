#pragma once

class ModeloGridTraza;
class QFont;
class QPrinter;

/// The printed trace: the trace grid's rows, the header row in bold and the
/// others regular, in the grid's font. Every column is as wide as the
/// grid's columns (1100 twips) and every row as high as its header row;
/// texts start at the left of their column. Rows that pass the bottom of a
/// page continue at the top of a new page. No title, date or page number.
class ImpresionTraza
{
public:
    /// Prints on the printer (or a PDF file set up as one). Returns false
    /// when the printer refuses the job; nothing is printed then.
    static bool imprime(const ModeloGridTraza& grid, const QFont& fuente, int altoFilaTwips, QPrinter& impresora);
};
