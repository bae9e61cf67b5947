/*
 * Keeps the eight lamps of the Lampex output port. `escribePuerto` turns a written value into the
 * lamps, `reset` switches them all off, and `fija` is the only place a lamp changes, emitting
 * `lamparaCambiada` just for real changes.
 */
#include "peripherals/lampex/ModeloLampex.h"

ModeloLampex::ModeloLampex(QObject* padre)
    : QObject(padre)
{
}

qint16 ModeloLampex::leePuerto()
{
    return 0;
}

void ModeloLampex::escribePuerto(qint16 valor)
{
    // The value is split from bit 7 down by subtracting each weight it still covers. For example,
    // 5 lights lamps 2 and 0. For 300 every step subtracts, so all eight light, and a negative
    // value lights none.
    int resto = valor;
    for (int i = numLamparas - 1; i >= 0; --i) {
        const int peso = 1 << i;
        if (resto >= peso) {
            fija(i, true);
            resto -= peso;
        } else {
            fija(i, false);
        }
    }
}

void ModeloLampex::reset()
{
    for (int i = 0; i < numLamparas; ++i)
        fija(i, false);
}

void ModeloLampex::fija(int i, bool encendido)
{
    // Writing the same state again emits nothing, so repeated writes of one value do not repaint
    // the lamps.
    if (lamparas[size_t(i)] == encendido)
        return;
    lamparas[size_t(i)] = encendido;
    Q_EMIT lamparaCambiada(i, encendido);
}
