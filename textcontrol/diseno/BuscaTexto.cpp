/*
 * Finds plain text within a range. busca clamps the range and asks QString::indexOf for each next
 * occurrence. With PalabraCompleta, it rejects matches whose neighbours are letters, digits or
 * underscores, resuming one position after each rejected start.
 */
#include "textcontrol/diseno/BuscaTexto.h"

#include <algorithm>

namespace {

bool esDePalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

qint32 BuscaTexto::busca(const QString& texto, const QString& cadena, qint32 comienzo, qint32 final, qint32 opciones)
{
    if (cadena.isEmpty())
        return -1;
    const qint32 longitud = qint32(texto.size());
    const qint32 desde = std::max<qint32>(comienzo, 0);
    const qint32 hasta = std::min<qint32>(final, longitud);
    const Qt::CaseSensitivity caso = (opciones & Mayusculas) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qint32 n = qint32(cadena.size());
    // For example, whole-word "ab" in "xab ab": the match at 1 follows 'x' and is rejected, p
    // becomes 2, and the match at 4 is returned.
    for (qint32 p = desde; p + n <= hasta;) {
        const qint32 encontrado = qint32(texto.indexOf(cadena, p, caso));
        // A match that ends past hasta ends the search, since any later match would end further
        // on.
        if (encontrado < 0 || encontrado + n > hasta)
            return -1;
        // Neighbours are checked in the whole text, not the range, so a match at the range's edge
        // that touches a letter outside it is rejected.
        const bool palabra = !(opciones & PalabraCompleta)
                             || ((encontrado == 0 || !esDePalabra(texto[encontrado - 1]))
                                 && (encontrado + n == longitud || !esDePalabra(texto[encontrado + n])));
        if (palabra)
            return encontrado;
        p = encontrado + 1;
    }
    return -1;
}
