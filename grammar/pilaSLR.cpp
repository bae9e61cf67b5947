#include "grammar/pilaSLR.h"

int pilaSLR::POP()
{
    if (pilaEstados.isEmpty())
        return 0;
    pilaLineas.removeLast();
    pilaColumnas.removeLast();
    return pilaEstados.takeLast();
}

void pilaSLR::PUSH(int estado, int linea, int columna)
{
    pilaEstados.append(estado);
    pilaLineas.append(linea);
    pilaColumnas.append(columna);
}

void pilaSLR::Vaciar()
{
    pilaEstados.clear();
    pilaLineas.clear();
    pilaColumnas.clear();
}
