#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

/// An ordered set of grammar symbols without duplicates, named after the
/// nonterminal it belongs to. Symbol lists, FIRST, FOLLOW and PREDICT sets
/// are all made of it; elements keep their insertion order, which reports
/// print.
class conjunto
{
public:
    /// The nonterminal the set belongs to; "" for a new set.
    const QString& nombre() const { return nombre_; }
    /// Sets the nonterminal the set belongs to.
    void setNombre(const QString& nombre) { nombre_ = nombre; }

    /// Inserts every element of otro, in its order.
    void aniadeElementosConjunto(const conjunto& otro);
    /// Removes the first element equal to valor; nothing when none is.
    void borrar(const QString& valor);
    /// Removes every element and clears the name.
    void borrarTodo();
    /// Whether some element is the empty-string symbol.
    bool contieneCadenaVacia() const;
    /// Element i, 1-based. Throws std::out_of_range outside 1..count.
    const QString& elementoAt(int i) const;
    /// Removes every empty-string symbol, keeping the others in order.
    void eliminaCadenaVacia();
    /// Whether the set has no element.
    bool esVacio() const { return elementos_.isEmpty(); }
    /// Appends valor unless an equal element is present.
    void insertar(const QString& valor);
    /// Whether some element equals valor (exact, case-sensitive).
    bool perteneceA(const QString& valor) const { return indice_.contains(valor); }
    /// The elements in order joined by ", "; "" for an empty set.
    QString toStringConjunto() const { return elementos_.join(QStringLiteral(", ")); }
    /// Number of elements.
    int totalElementos() const { return int(elementos_.size()); }

    /// The elements in insertion order.
    const QStringList& elementos() const { return elementos_; }

private:
    QString nombre_;
    QStringList elementos_;
    // The same elements, for lookups that do not grow with the set (FIRST
    // and PREDICT sets of wide grammars hold hundreds of symbols).
    QSet<QString> indice_;
};
