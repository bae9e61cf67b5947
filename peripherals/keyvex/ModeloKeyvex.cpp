#include "peripherals/keyvex/ModeloKeyvex.h"

ModeloKeyvex::ModeloKeyvex(QObject* padre)
    : QObject(padre)
{
}

qint16 ModeloKeyvex::leePuerto()
{
    int suma = 0;
    for (int i = 0; i < numColumnas; ++i)
        if (bits[size_t(i)])
            suma += 1 << i;
    return qint16(suma);
}

void ModeloKeyvex::escribePuerto(qint16)
{
}

void ModeloKeyvex::pulsaUno(int i)
{
    fija(i, true);
}

void ModeloKeyvex::pulsaCero(int i)
{
    fija(i, false);
}

void ModeloKeyvex::fija(int i, bool uno)
{
    // Always announced: the view re-latches the pressed button even when the
    // bit does not change.
    bits[size_t(i)] = uno;
    Q_EMIT columnaCambiada(i, uno);
}
