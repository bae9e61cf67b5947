/*
 * Hands out sign keys and places signs beside lines.
 */
#include "textcontrol/logica/SignosError.h"

signoDebuger SignosError::pon(qint32 numLinea)
{
    qint32 k = 2;
    // With keys 2 and 3 taken, the new sign gets key 4.
    while (signosError.contains(k))
        ++k;
    const signoDebuger signo{k, 1, numLinea};
    signosError.insert(k, signo);
    return signo;
}

qint32 SignosError::posicionLinea(qint32 linea, qint32 primeraVisible, qint32 altoLinea, qint32 arribaTexto)
{
    return arribaTexto + qint32((qint64(linea) - 1 - primeraVisible) * altoLinea);
}
