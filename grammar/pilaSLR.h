#pragma once

#include <QList>

/// The parse stack of the SLR parse driver: states with the line and column
/// of the token that led to each. The three stacks always have equal height.
class pilaSLR
{
public:
    /// The top state; 0 when the stack is empty.
    int cima() const { return pilaEstados.isEmpty() ? 0 : pilaEstados.last(); }
    /// The top entry's line; 0 when the stack is empty.
    int cimaLineas() const { return pilaLineas.isEmpty() ? 0 : pilaLineas.last(); }
    /// The top entry's column; 0 when the stack is empty.
    int cimaColumnas() const { return pilaColumnas.isEmpty() ? 0 : pilaColumnas.last(); }
    /// Whether the stack holds no entry.
    bool esVacia() const { return pilaEstados.isEmpty(); }
    /// Removes the top entry and returns its state; 0 on an empty stack,
    /// which stays unchanged.
    int POP();
    /// Puts a new top entry.
    void PUSH(int estado, int linea, int columna);
    /// Removes every entry.
    void Vaciar();
    /// Number of entries.
    int altura() const { return int(pilaEstados.size()); }

private:
    QList<int> pilaEstados;
    QList<int> pilaLineas;
    QList<int> pilaColumnas;
};
