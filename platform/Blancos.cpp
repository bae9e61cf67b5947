/*
 * Two indices move inward past spaces only; an all-space text returns empty.
 */
#include "platform/Blancos.h"

QString Blancos::quita(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}
