/*
 * Keeps each set twice, as an ordered list for positions and printing and as a hash set for
 * membership tests. Every mutator changes both, so they hold the same elements. Only borrarTodo
 * also clears the name.
 */
#include "grammar/conjunto.h"

#include "grammar/textoRegla.h"

#include <stdexcept>

void conjunto::aniadeElementosConjunto(const conjunto& otro)
{
    // Copy first: otro may be this set.
    const QStringList nuevos = otro.elementos_;
    for (const QString& e : nuevos)
        insertar(e);
}

void conjunto::borrar(const QString& valor)
{
    // The hash answers a missing value without scanning the list. insertar keeps a single copy, so
    // indexOf finds the only element to remove.
    if (!indice_.remove(valor))
        return;
    elementos_.removeAt(elementos_.indexOf(valor));
}

void conjunto::borrarTodo()
{
    elementos_.clear();
    indice_.clear();
    nombre_.clear();
}

bool conjunto::contieneCadenaVacia() const
{
    return indice_.contains(textoRegla::cadenaVacia());
}

const QString& conjunto::elementoAt(int i) const
{
    if (i < 1 || i > elementos_.size())
        throw std::out_of_range("conjunto::elementoAt: subscript out of range");
    return elementos_.at(i - 1);
}

void conjunto::eliminaCadenaVacia()
{
    if (indice_.remove(textoRegla::cadenaVacia()))
        elementos_.removeAll(textoRegla::cadenaVacia());
}

void conjunto::insertar(const QString& valor)
{
    if (indice_.contains(valor))
        return;
    indice_.insert(valor);
    elementos_.append(valor);
}
