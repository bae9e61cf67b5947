#pragma once

#include <QString>

/// One built-in glyph: the character it draws and its five dot rows from the
/// top, each five characters long, "x" for a lit dot and a blank for an unlit one.
struct Glifo
{
    const char16_t* caracter;
    const char* filas[5];
};

/// The dot-matrix display's 67 built-in glyphs, in lookup order. The first
/// entry is the empty text, which lights no dot.
class TablaGlifos
{
public:
    /// Number of glyphs in the table (67).
    static int cuenta();
    /// The glyph at a position of the table, from 0.
    static const Glifo& glifo(int indice);
    /// The first glyph whose character equals texto exactly (case matters),
    /// or nullptr when the table has none.
    static const Glifo* busca(const QString& texto);
    /// Whether a glyph lights the dot in columna and fila, both from 1 to 5.
    static bool encendido(const Glifo& glifo, int columna, int fila);
};
