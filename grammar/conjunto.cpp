#include "conjunto.h"

#include "textoRegla.h"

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
    const qsizetype i = elementos_.indexOf(valor);
    if (i >= 0)
        elementos_.removeAt(i);
}

void conjunto::borrarTodo()
{
    elementos_.clear();
    nombre_.clear();
}

bool conjunto::contieneCadenaVacia() const
{
    return elementos_.contains(textoRegla::cadenaVacia());
}

const QString& conjunto::elementoAt(int i) const
{
    if (i < 1 || i > elementos_.size())
        throw std::out_of_range("conjunto::elementoAt: subscript out of range");
    return elementos_.at(i - 1);
}

void conjunto::eliminaCadenaVacia()
{
    elementos_.removeAll(textoRegla::cadenaVacia());
}

void conjunto::insertar(const QString& valor)
{
    if (!elementos_.contains(valor))
        elementos_.append(valor);
}
