#pragma once

#include <vector>

/// The parse stack of the SLR parse driver: states with the line and column
/// of the token that led to each. The three stacks always have equal height.
class pilaSLR
{
public:
    /// The top state; 0 when the stack is empty.
    int cima() const { return pilaEstados.empty() ? 0 : pilaEstados.back(); }
    /// The top entry's line; 0 when the stack is empty.
    int cimaLineas() const { return pilaLineas.empty() ? 0 : pilaLineas.back(); }
    /// The top entry's column; 0 when the stack is empty.
    int cimaColumnas() const { return pilaColumnas.empty() ? 0 : pilaColumnas.back(); }
    /// Whether the stack holds no entry.
    bool esVacia() const { return pilaEstados.empty(); }
    /// Removes the top entry and returns its state; 0 on an empty stack,
    /// which stays unchanged.
    int POP()
    {
        if (pilaEstados.empty())
            return 0;
        const int estado = pilaEstados.back();
        pilaEstados.pop_back();
        pilaLineas.pop_back();
        pilaColumnas.pop_back();
        return estado;
    }
    /// Puts a new top entry.
    void PUSH(int estado, int linea, int columna)
    {
        pilaEstados.push_back(estado);
        pilaLineas.push_back(linea);
        pilaColumnas.push_back(columna);
    }
    /// Removes every entry.
    void Vaciar();
    /// Number of entries.
    int altura() const { return int(pilaEstados.size()); }

private:
    std::vector<int> pilaEstados;
    std::vector<int> pilaLineas;
    std::vector<int> pilaColumnas;
};
