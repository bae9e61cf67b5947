/*
 * Empties all three parallel stacks together so that their heights stay equal.
 */
#include "grammar/pilaSLR.h"

void pilaSLR::Vaciar()
{
    pilaEstados.clear();
    pilaLineas.clear();
    pilaColumnas.clear();
}
