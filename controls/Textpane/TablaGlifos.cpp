/*
 * Holds the built-in dot patterns in one constant array and answers four kinds of lookup on it:
 * how many entries there are, the entry at an index, the first entry whose character equals a
 * given text, and whether one dot of an entry is lit. A caller finds a glyph with busca and then
 * asks encendido for each of its 25 dots. Entries are scanned in array order, so order decides
 * which entry wins a lookup.
 */
#include "controls/Textpane/TablaGlifos.h"

#include <iterator>

namespace {

// Upper case, lower case, comma and full stop, then the digits.
constexpr Glifo tabla[] = {
    {u"", {"     ", "     ", "     ", "     ", "     "}},
    {u"A", {" xxx ", "x   x", "xxxxx", "x   x", "x   x"}},
    {u"B", {"xxxx ", "x   x", "xxxx ", "x   x", "xxxx "}},
    {u"C", {" xxxx", "x    ", "x    ", "x    ", " xxxx"}},
    {u"D", {"xxxx ", "x   x", "x   x", "x   x", "xxxx "}},
    {u"E", {"xxxxx", "x    ", "xxxx ", "x    ", "xxxxx"}},
    {u"F", {"xxxxx", "x    ", "xxxx ", "x    ", "x    "}},
    {u"G", {" xxxx", "x    ", "x  xx", "x   x", " xxxx"}},
    {u"H", {"x   x", "x   x", "xxxxx", "x   x", "x   x"}},
    {u"I", {" xxx ", "  x  ", "  x  ", "  x  ", " xxx "}},
    {u"J", {"  xxx", "   x ", "   x ", "x  x ", " xx  "}},
    {u"K", {"x   x", "x  x ", "xxx  ", "x  x ", "x   x"}},
    {u"L", {"x    ", "x    ", "x    ", "x    ", "xxxxx"}},
    {u"M", {"x   x", "xx xx", "x x x", "x x x", "x   x"}},
    {u"N", {"x   x", "xx  x", "x x x", "x  xx", "x   x"}},
    {u"\u00D1", {"xxxxx", "     ", "xx  x", "x x x", "x  xx"}},
    {u"O", {" xxx ", "x   x", "x   x", "x   x", " xxx "}},
    {u"P", {"xxxx ", "x   x", "xxxx ", "x    ", "x    "}},
    {u"Q", {" xxx ", "x   x", "x x x", "x  x ", " xx x"}},
    {u"R", {"xxxx ", "x   x", "xxxx ", "x  x ", "x   x"}},
    {u"S", {" xxxx", "x    ", " xxx ", "    x", "xxxx "}},
    {u"T", {"xxxxx", "  x  ", "  x  ", "  x  ", "  x  "}},
    {u"U", {"x   x", "x   x", "x   x", "x   x", " xxx "}},
    {u"V", {"x   x", "x   x", " x x ", " x x ", "  x  "}},
    {u"W", {"x   x", "x x x", "x x x", "xx xx", "x   x"}},
    {u"X", {"x   x", " x x ", "  x  ", " x x ", "x   x"}},
    {u"Y", {"x   x", " x x ", "  x  ", "  x  ", "  x  "}},
    {u"Z", {"xxxxx", "   x ", "  x  ", " x   ", "xxxxx"}},
    {u"a", {"     ", " xxx ", "x   x", "x   x", " xxxx"}},
    {u"b", {"x    ", "xxxx ", "x   x", "x   x", "xxxx "}},
    {u"c", {"     ", " xxxx", "x    ", "x    ", " xxxx"}},
    {u"d", {"    x", " xxxx", "x   x", "x   x", " xxxx"}},
    {u"e", {"     ", " xxx ", "xxxxx", "x    ", " xxxx"}},
    {u"f", {"  xx ", " x  x", " xx  ", " x   ", " x   "}},
    {u"g", {"     ", " xxxx", "x   x", " xxxx", "xxxx "}},
    {u"h", {"x    ", "xxxx ", "x   x", "x   x", "x   x"}},
    {u"i", {"     ", " xx  ", "  x  ", "  x  ", " xxx "}},
    {u"j", {"  x  ", "  x  ", "  x  ", "  x  ", "xx   "}},
    {u"k", {"x    ", "x  x ", "xxx  ", "x  x ", "x   x"}},
    {u"l", {"  x  ", "  x  ", "  x  ", "  x  ", "   xx"}},
    {u"m", {"     ", "xx x ", "x x x", "x x x", "x x x"}},
    {u"n", {"     ", "xxxx ", "x   x", "x   x", "x   x"}},
    {u"\u00F1", {"xxxxx", "     ", "xxxx ", "x   x", "x   x"}},
    {u"o", {"     ", " xxx ", "x   x", "x   x", " xxx "}},
    {u"p", {"     ", "xxxx ", "x   x", "xxxx ", "x    "}},
    {u"q", {"     ", " xxxx", "x   x", " xxxx", "    x"}},
    {u"r", {"     ", "x xx ", " x  x", " x   ", "xxx  "}},
    {u"s", {"     ", " xxxx", "xxxx ", "    x", "xxxx "}},
    {u"t", {"  x  ", " xxx ", "  x  ", "  x  ", "   x "}},
    {u"u", {"     ", "x   x", "x   x", "x   x", " xxxx"}},
    {u"v", {"     ", "x   x", "x   x", " x x ", "  x  "}},
    {u"w", {"     ", "x x x", "x x x", "x x x", "xx xx"}},
    {u"x", {"     ", "xx xx", "  x  ", "  x  ", "xx xx"}},
    {u"y", {"     ", "x   x", "x   x", " xxxx", " xxxx"}},
    {u"z", {"     ", "xxxxx", "  xx ", " x   ", "xxxxx"}},
    {u",", {"     ", "     ", "     ", "  xx ", "  x  "}},
    {u".", {"     ", "     ", "     ", " xx  ", " xx  "}},
    {u"1", {"  x  ", " xx  ", "  x  ", "  x  ", " xxx "}},
    {u"2", {" xxx ", "x   x", "  xx ", " x   ", "xxxxx"}},
    {u"3", {"xxxx ", "    x", " xxx ", "    x", "xxxx "}},
    {u"4", {"  xx ", " x x ", "x  x ", "xxxxx", "   x "}},
    {u"5", {"xxxxx", "x    ", "xxxx ", "    x", "xxxx "}},
    {u"6", {" xxxx", "x    ", "xxxx ", "x   x", " xxx "}},
    {u"7", {"xxxxx", "    x", "   x ", "  x  ", "  x  "}},
    {u"8", {" xxx ", "x   x", " xxx ", "x   x", " xxx "}},
    {u"9", {" xxx ", "x   x", " xxxx", "    x", " xxx "}},
    {u"0", {" xxx ", "x  xx", "x x x", "xx  x", " xxx "}},
};

} // namespace

// std::size takes the count from the array at compile time, so adding or removing entries needs no
// other change; the array has 67 entries.
int TablaGlifos::cuenta()
{
    return int(std::size(tabla));
}

// The array is indexed directly, so indice must lie from 0 to cuenta() - 1.
const Glifo& TablaGlifos::glifo(int indice)
{
    return tabla[indice];
}

const Glifo* TablaGlifos::busca(const QString& texto)
{
    // A linear scan in table order that returns the first match. Every entry holds the empty text
    // or one character, so a text of two or more characters never matches, and the empty text
    // matches the first entry instead of giving nullptr.
    for (const Glifo& g : tabla) {
        // The QStringView compares the UTF-16 contents, so the match is exact: "a" does not find
        // "A".
        if (texto == QStringView(g.caracter))
            return &g;
    }
    // Any character the array does not list, such as "!", ends here.
    return nullptr;
}

bool TablaGlifos::encendido(const Glifo& glifo, int columna, int fila)
{
    // Positions outside 1 to 5 read as unlit instead of indexing past the five rows.
    if (columna < 1 || columna > 5 || fila < 1 || fila > 5)
        return false;
    // Converts the 1-based positions to indices: for "A", fila 1 is " xxx ", so columna 1 reads
    // index 0, a blank (false), and columna 2 reads index 1, an "x" (true). Any character other
    // than "x" counts as unlit.
    return glifo.filas[fila - 1][columna - 1] == 'x';
}
