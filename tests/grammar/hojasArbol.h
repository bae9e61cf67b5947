#pragma once

// The leaves of a syntax tree as one short text to compare, shared by the
// tests that parse texts into trees.
#include "grammar/Arbol.h"

#include <QString>
#include <QStringList>

namespace prueba {

/// The leaves left to right as "lexeme@line:column".
inline void hojas(const Arbol& nodo, QStringList& salida)
{
    if (nodo.GetEsHoja()) {
        if (nodo.GetNumRegla() < 0)
            salida << QStringLiteral("%1@%2:%3").arg(nodo.GetLexema()).arg(nodo.GetLinea()).arg(nodo.GetColumna());
        return;
    }
    for (int k = 1; k <= nodo.GetNumHijos(); ++k)
        hojas(*nodo.GetHijo(k), salida);
}

/// The leaves left to right, joined by single spaces.
inline QString textoHojas(const Arbol& raiz)
{
    QStringList salida;
    hojas(raiz, salida);
    return salida.join(u' ');
}

} // namespace prueba
