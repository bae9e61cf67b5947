#pragma once

#include <QHash>
#include <QList>

/// A (rule, dot) pair: the rule slot and the number of right-side symbols
/// before the dot.
struct parItem
{
    int regla = 0;
    int punto = 0;
    friend bool operator==(const parItem&, const parItem&) = default;
};

/// One state of the LR(0) automaton: its number and its items in the order
/// they were added. Each item has a rule, a dot position and a target:
/// -1 for a complete item (a reduce), -2 while its transition is not set,
/// otherwise the state reached on the symbol after the dot.
class estadoAutomata
{
public:
    /// Most items one state can hold.
    static constexpr int maxItems = 1000;
    /// Target of a complete item.
    static constexpr int destinoReduccion = -1;
    /// Target of an item whose transition is not set yet.
    static constexpr int destinoPendiente = -2;

    /// A new state: number -1, no items.
    estadoAutomata() = default;

    /// Takes otro's number and items.
    void copia(const estadoAutomata& otro) { *this = otro; }
    /// Target of item i (1..1000); 0 for an unused item.
    int getEstadoAdyacente(int i) const;
    /// The state's number.
    int getNumEstado() const { return numEstado_; }
    /// Number of items held.
    int getNumReglas() const { return int(items_.size()); }
    /// Dot position of item i (1..1000); 0 for an unused item.
    int getPosicionPunto(int i) const;
    /// Rule slot of item i (1..1000); 0 for an unused item.
    int getReglaEstado(int i) const;
    /// Number -1, no items.
    void Inicializa();
    /// Whether every pair is the rule and dot of some item (true for none).
    bool poseeConjuntoEstados(const QList<parItem>& pares) const;
    /// Whether some item has this rule and dot.
    bool poseeRegla(int regla, int punto) const { return posicionItem(regla, punto) > 0; }
    /// Sets the state's number.
    void setNumEstado(int numero) { numEstado_ = numero; }
    /// Appends an item unless one with this rule and dot exists; its target is
    /// -2 when pendiente, else -1. Throws std::out_of_range when the state
    /// already holds maxItems items.
    void SetRegla(int regla, int punto, bool pendiente);
    /// For each pair in order, the first item with its rule and the dot one
    /// less gets the target.
    void setTransicion(const QList<parItem>& pares, int destino);

    /// 1-based position of the item with this rule and dot, 0 if none.
    int posicionItem(int regla, int punto) const;
    /// Whether the state holds maxItems items.
    bool lleno() const { return items_.size() >= maxItems; }

private:
    struct item
    {
        int regla;
        int punto;
        int destino;
    };
    const item* itemAt(int i) const;
    static quint32 clave(int regla, int punto) { return (quint32(regla) << 16) ^ quint32(punto); }

    int numEstado_ = -1;
    QList<item> items_;
    QHash<quint32, int> posiciones_; // (rule, dot) -> 1-based item position
};
