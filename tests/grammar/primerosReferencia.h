/*
 * Computes a FIRST set for each group of consecutive slots that share a left side, from the
 * parallel left and right side lists it holds by reference. calcula sweeps the pending groups pass
 * after pass, rebuilds each set from nothing through primerosDe, and stores the set once the
 * group's pending mark is clear. primerosDe walks a right side symbol by symbol. It takes sets
 * already stored through entrada and expands unfinished nonterminals through expande, which calls
 * primerosDe again with r set. All of these share actual, the group being worked on, and the
 * pending marks, which expansions and self references can set again.
 */
#pragma once

// The FIRST phase computed the plain way: every pending group is worked out
// again in every pass, and each pending nonterminal is expanded afresh. Slow
// on long chains, but simple enough to read against the rules; the grammar's
// own phase must give exactly the same sets in the same order.
#include "grammar/conjunto.h"
#include "grammar/textoRegla.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace prueba {

class primerosReferencia
{
public:
    /// izquierdas and derechas are the rule slots 0..1000 (slot 0 unused).
    primerosReferencia(const QStringList& izquierdas, const QStringList& derechas)
        : izq(izquierdas), der(derechas), pendiente(1001, 0), enExpansion(1001, 0)
    {
        for (int i = 1; i <= 1000; ++i) {
            // With left sides S, A, S in slots 1 to 3, each slot starts a group, so S gets two
            // groups and two separate sets.
            if (!izq.at(i).isEmpty() && (i == 1 || izq.at(i - 1) != izq.at(i)))
                pendiente[i] = 1;
        }
    }

    /// The sets in order of completion; false when a pass stores nothing.
    bool calcula(QList<conjunto>& primeros)
    {
        std::vector<conjunto> trabajo(1001);
        for (;;) {
            bool queda = false;
            for (int i = 1; i <= 1000; ++i)
                queda = queda || pendiente[i];
            if (!queda)
                break;
            bool guardado = false;
            for (actual = 1; actual <= 1000; ++actual) {
                if (!pendiente[actual])
                    continue;
                conjunto& s = trabajo[actual];
                s.borrarTodo();
                s.setNombre(izq.at(actual));
                for (int j = actual; j <= 1000 && izq.at(j) == izq.at(actual); ++j)
                    primerosDe(der.at(j), s, false, actual);
                // Only the mark left after the group's last rule counts; a later rule of the group
                // can set it again.
                if (!pendiente[actual]) {
                    lista.append(s);
                    guardado = true;
                }
            }
            // A pass that finishes no group would repeat unchanged, so the caller gets the sets
            // stored so far.
            if (!guardado) {
                primeros = lista;
                return false;
            }
        }
        primeros = lista;
        return true;
    }

private:
    const conjunto* entrada(const QString& x) const
    {
        for (const conjunto& c : lista) {
            if (c.nombre() == x)
                return &c;
        }
        return nullptr;
    }

    bool vacioDirecto(const QString& x) const
    {
        const QString& v = textoRegla::cadenaVacia();
        for (int i = 1; i <= 1000; ++i) {
            if (izq.at(i) == x && (der.at(i) == v || der.at(i).startsWith(v + u' ')))
                return true;
        }
        return false;
    }

    void expande(const QString& x, conjunto& s, bool marca)
    {
        int k = 0;
        for (int i = 1; i <= 1000 && k == 0; ++i) {
            if (izq.at(i) == x)
                k = i;
        }
        // Only x's first group is expanded, and a group already on the expansion path is skipped,
        // so A -> B with B -> A comes to an end.
        if (k == 0 || enExpansion[k])
            return;
        enExpansion[k] = 1;
        for (int j = k; j <= 1000 && izq.at(j) == x; ++j) {
            primerosDe(der.at(j), s, true, k);
            if (marca)
                pendiente[actual] = 1;
        }
        enExpansion[k] = 0;
    }

    void primerosDe(const QString& texto, conjunto& s, bool r, int g)
    {
        if (g != 0 && r && g == actual)
            return;
        const QString& vacia = textoRegla::cadenaVacia();
        QString resto = textoRegla::recorta(texto);
        bool completo = true;
        for (;;) {
            const qsizetype blanco = resto.indexOf(u' ');
            if (!textoRegla::esNoTerminal(resto)) {
                if (blanco < 0) {
                    s.insertar(resto);
                    break;
                }
                const QString x = textoRegla::recorta(resto.left(blanco));
                if (x != vacia) {
                    s.insertar(x);
                    break;
                }
                // Ø with more symbols after it is kept and the walk goes on: "Ø b" adds both Ø and
                // b.
                s.insertar(vacia);
                resto = textoRegla::recorta(resto.mid(blanco + 1));
                continue;
            }
            const QString x = blanco < 0 ? resto : textoRegla::recorta(resto.left(blanco));
            const conjunto* e = entrada(x);
            if (blanco < 0) {
                if (!e) {
                    // A last symbol that names its own group, as in L -> E L, adds nothing more.
                    if (g != 0 && x == izq.at(g)) {
                        if (r)
                            pendiente[actual] = 1;
                        return;
                    }
                    // The return skips the closing check, and at top level expande marks the
                    // current group pending after each rule it expands.
                    expande(x, s, !r);
                    return;
                }
                s.aniadeElementosConjunto(*e);
                break;
            }
            if (!e) {
                if (g != 0 && x == izq.at(g)) {
                    if (r)
                        pendiente[actual] = 1;
                    if (!s.contieneCadenaVacia())
                        return;
                    resto = textoRegla::recorta(resto.mid(blanco + 1));
                    continue;
                }
                completo = false;
                expande(x, s, r);
                // An unfinished symbol without a direct empty rule ends the walk and marks group g
                // pending.
                if (!vacioDirecto(x)) {
                    pendiente[g] = 1;
                    return;
                }
                resto = textoRegla::recorta(resto.mid(blanco + 1));
                continue;
            }
            s.aniadeElementosConjunto(*e);
            if (!e->contieneCadenaVacia())
                break;
            resto = textoRegla::recorta(resto.mid(blanco + 1));
        }
        // Only a top-level walk that needed no expansion to step past a symbol may finish the
        // group.
        if (g != 0 && g == actual && completo && !r)
            pendiente[g] = 0;
    }

    const QStringList& izq;
    const QStringList& der;
    std::vector<char> pendiente;
    std::vector<char> enExpansion;
    QList<conjunto> lista;
    int actual = 0;
};

} // namespace prueba
