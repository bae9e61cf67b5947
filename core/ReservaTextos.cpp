/*
 * Interns texts: a hash maps each text to its index in a vector, so lookup by text and by number
 * are both direct.
 */
#include "core/ReservaTextos.h"

#include <stdexcept>

quint32 ReservaTextos::interna(const QString& texto)
{
    const auto it = numeros.constFind(texto);
    if (it != numeros.constEnd())
        return it.value();
    // Numbers are quint32, so the pool stops before an index would no longer fit.
    if (textos.size() >= 0xFFFFFFFFu)
        throw std::length_error("ReservaTextos: too many distinct texts");
    const quint32 numero = quint32(textos.size());
    textos.push_back(texto);
    numeros.insert(texto, numero);
    return numero;
}

void ReservaTextos::vacia()
{
    numeros.clear();
    textos.clear();
    textos.shrink_to_fit();
}
