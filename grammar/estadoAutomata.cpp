/*
 * Stores a state's items in a list and keeps a hash from each (rule, dot) pair to its 1-based
 * position, so lookups by pair do not scan the items. SetRegla updates both together, and
 * setTransicion reaches items through the hash.
 */
#include "grammar/estadoAutomata.h"

#include <stdexcept>

// Every index from 1 to maxItems is accepted, even past the items held. Those positions give null,
// so the getters return 0 for them instead of throwing.
const estadoAutomata::item* estadoAutomata::itemAt(int i) const
{
    if (i < 1 || i > maxItems)
        throw std::out_of_range("estadoAutomata: subscript out of range");
    return i <= items_.size() ? &items_.at(i - 1) : nullptr;
}

int estadoAutomata::getEstadoAdyacente(int i) const
{
    const item* it = itemAt(i);
    return it ? it->destino : 0;
}

int estadoAutomata::getPosicionPunto(int i) const
{
    const item* it = itemAt(i);
    return it ? it->punto : 0;
}

int estadoAutomata::getReglaEstado(int i) const
{
    const item* it = itemAt(i);
    return it ? it->regla : 0;
}

void estadoAutomata::Inicializa()
{
    numEstado_ = -1;
    items_.clear();
    posiciones_.clear();
}

bool estadoAutomata::poseeConjuntoEstados(const QList<parItem>& pares) const
{
    for (const parItem& p : pares) {
        if (!poseeRegla(p.regla, p.punto))
            return false;
    }
    return true;
}

void estadoAutomata::SetRegla(int regla, int punto, bool pendiente)
{
    // The duplicate check comes before the size check, so re-adding an existing pair to a full
    // state does not throw.
    if (poseeRegla(regla, punto))
        return;
    if (lleno())
        throw std::out_of_range("estadoAutomata::SetRegla: subscript out of range");
    items_.append(item{regla, punto, pendiente ? destinoPendiente : destinoReduccion});
    posiciones_.insert(clave(regla, punto), int(items_.size()));
}

void estadoAutomata::setTransicion(const QList<parItem>& pares, int destino)
{
    for (const parItem& p : pares) {
        // Each pair holds the dot after the move, so the item the transition starts from has the
        // dot one place back. Pairs with no such item are skipped.
        const int i = posicionItem(p.regla, p.punto - 1);
        if (i > 0)
            items_[i - 1].destino = destino;
    }
}

int estadoAutomata::posicionItem(int regla, int punto) const
{
    return posiciones_.value(clave(regla, punto), 0);
}
