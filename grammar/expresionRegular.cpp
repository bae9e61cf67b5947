/*
 * Fills a token definition. SetExpReg compiles the pattern with case folding when the language is
 * not case sensitive, and leaves nomToken empty for an auxiliary expression.
 */
#include "grammar/expresionRegular.h"

expresionRegular::expresionRegular()
{
    expReg.setGlobal(true);
}

void expresionRegular::SetExpReg(const QString& expresionNueva, const QString& nombre, bool esToken, bool sensible,
                                 const QString& pseudo, qint16 tipoNuevo, qint16 baseNueva, const QString& legible)
{
    expReg.setPattern(expresionNueva);
    expReg.setIgnoreCase(!sensible);
    expresion = expresionNueva;
    nomER = nombre;
    nomToken = esToken ? nombre : QString();
    pseudoToken = pseudo;
    pseudoTmp = legible;
    tipo = tipoNuevo;
    base = baseNueva;
}
