#pragma once

// Helpers shared by the grammar tests: load rules written as "L -> R" and
// render sets, states and table rows as short texts to compare.
#include "grammar/conjunto.h"
#include "grammar/estadoAutomata.h"
#include "grammar/gramatica.h"

#include <QString>
#include <QStringList>

namespace prueba {

/// Stores each "L -> R" text as one SetRegla call.
inline void cargaReglas(gramatica& g, const QStringList& reglas)
{
    for (const QString& regla : reglas) {
        const qsizetype flecha = regla.indexOf(QLatin1String("->"));
        g.SetRegla(regla.left(flecha).trimmed(), regla.mid(flecha + 2).trimmed());
    }
}

/// "E: $, +, ) | T: *, $" for a family of sets.
inline QString textoConjuntos(const QList<conjunto>& conjuntos)
{
    QStringList partes;
    for (const conjunto& c : conjuntos)
        partes.append(c.nombre() + QLatin1Char(':')
                      + (c.esVacio() ? QString() : QLatin1Char(' ') + c.toStringConjunto()));
    return partes.join(QLatin1String(" | "));
}

/// "(1,0)->2 (2,1)->-1" for the items of a state.
inline QString textoEstado(const estadoAutomata& e)
{
    QStringList partes;
    for (int i = 1; i <= e.getNumReglas(); ++i) {
        partes.append(QStringLiteral("(%1,%2)->%3")
                          .arg(e.getReglaEstado(i))
                          .arg(e.getPosicionPunto(i))
                          .arg(e.getEstadoAdyacente(i)));
    }
    return partes.join(QLatin1Char(' '));
}

/// "+:3 *:-2" for the stored entries of a state's row, in column order.
inline QString textoFila(const gramatica& g, int estado, const matrizSLR& tabla)
{
    QStringList partes;
    for (int c = 1; c <= tabla.columnas(); ++c) {
        const int v = tabla.valor(estado + 1, c);
        if (v != 0)
            partes.append(g.simbolosTabla().elementoAt(c) + QLatin1Char(':') + QString::number(v));
    }
    return partes.join(QLatin1Char(' '));
}

// Grammars worked through by hand in the tests.

inline QStringList expresiones()
{
    return {"E -> E + T | T", "T -> T * F | F", "F -> ( E ) | id"};
}

inline QStringList listaRecursivaDerecha()
{
    return {"L -> a L | a"};
}

inline QStringList conVacia()
{
    return {"S -> a S | Ø"};
}

} // namespace prueba
