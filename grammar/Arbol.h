#pragma once

#include "grammar/Direccion.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <memory>
#include <memory_resource>
#include <vector>

class AlmacenArbol;

/// One node of a syntax tree. A leaf (a node without children) carries a
/// token's text, line and column; an interior node carries the rule that
/// built it: its left side, its right side and its number. A node of a rule
/// whose right side is the empty string has no children, so it is a leaf
/// with its rule data set.
///
/// Nodes are shared: a host may keep any node it obtained for as long as it
/// likes. Create them with Arbol::crea(). The nodes of a tree the parse
/// driver builds live in the tree's store (AlmacenArbol) instead: a pointer
/// to one of them keeps the whole store, and the nodes of one store hold
/// each other without counting.
class Arbol : public std::enable_shared_from_this<Arbol>
{
    struct llave
    {
        explicit llave() = default;
    };

public:
    /// A new node: no children, empty texts, rule number -1, line and column 0.
    static std::shared_ptr<Arbol> crea();
    explicit Arbol(llave) {}
    /// A node of almacen, whose child list takes its memory from memoria
    /// (the same store).
    Arbol(llave, AlmacenArbol* almacen, std::pmr::memory_resource* memoria) : hijos(memoria), almacen(almacen) {}
    ~Arbol();
    Arbol(const Arbol&) = delete;
    Arbol& operator=(const Arbol&) = delete;

    /// Column of the token; 0 until set.
    int GetColumna() const { return columna; }
    /// Text of the token.
    const QString& GetLexema() const { return lexema; }
    /// Whether the node has no children.
    bool GetEsHoja() const { return hijos.empty(); }
    /// Child numHijo (1 = leftmost); null when numHijo is above the number
    /// of children. Throws std::out_of_range when numHijo is below 1.
    std::shared_ptr<Arbol> GetHijo(int numHijo) const;
    /// The node reached by descending ordenDescendencia times along the first
    /// (Lumora_Izquierda) or last (Lumora_Derecha) child, stopping at a leaf;
    /// this node for 0 or less, or for another direction.
    std::shared_ptr<Arbol> GetNDescendienteEnDireccion(int ordenDescendencia, Direccion direccion);
    /// The leaf reached by descending as far as possible in one direction;
    /// this node for another direction.
    std::shared_ptr<Arbol> GetUltimoDescendienteEnDireccion(Direccion direccion);
    /// Pre-order search for an interior node built by rule numReglaBusqueda;
    /// never a leaf. Null when none.
    std::shared_ptr<Arbol> GetDescendienteConRegla(int numReglaBusqueda);
    /// Descends in one direction from this node until a node of rule
    /// numReglaBusqueda or a leaf; returns it when its rule matches (it may be
    /// a leaf), else null.
    std::shared_ptr<Arbol> GetDescendienteConReglaEnDireccion(int numReglaBusqueda, Direccion direccion);
    /// Line of the token; 0 until set.
    int GetLinea() const { return linea; }
    /// Number of children.
    int GetNumHijos() const { return int(hijos.size()); }
    /// Left side of the rule that built the node.
    const QString& GetNomRegla() const { return textosLeidos() ? textosLeidos()->izquierda : sinTexto(); }
    /// Number of the rule that built the node; -1 when none.
    int GetNumRegla() const { return numRegla; }
    /// Right side of the rule that built the node.
    const QString& GetRegla() const { return textosLeidos() ? textosLeidos()->derecha : sinTexto(); }
    /// The token's text in upper case.
    QString GetULexema() const { return lexema.toUpper(); }
    /// Clears this node and its whole subtree: every child is cleared and
    /// removed, the rule number becomes -1 and the texts empty. Line and
    /// column stay.
    void Inicializa();
    /// Sets the column.
    void SetColumna(int nColumna) { columna = nColumna; }
    /// Sets the token's text.
    void SetLexema(const QString& datoNodo) { lexema = datoNodo; }
    /// Adds hijo in front of every current child. Throws
    /// std::invalid_argument for a null node.
    void SetHijo(std::shared_ptr<Arbol> hijo);
    /// Adds hijo after every current child. Throws std::invalid_argument for a
    /// null node.
    void SetHijoIzquierda(std::shared_ptr<Arbol> hijo);
    /// Sets the line.
    void SetLinea(int nLinea) { linea = nLinea; }
    /// Sets the rule number from its text. Throws std::invalid_argument when
    /// the text is not a 16-bit number.
    void SetNumRegla(const QString& numeroRegla);
    /// Sets the rule's right side.
    void SetRegla(const QString& reglaNodo);
    /// Sets the rule's left side.
    void SetNomRegla(const QString& reglaNodo);

private:
    struct textosRegla : QSharedData
    {
        QString izquierda;
        QString derecha;
    };
    static const QString& sinTexto();

    // The parse driver fills the nodes of the trees it builds directly: a
    // node's child list is made at once, its rule number is already a number
    // and its rule texts are those of every node of the rule. Its nodes and
    // their child lists live in the tree's store.
    friend class analizadorSLR;
    friend class AlmacenArbol;

    /// The rule texts in use: the node's own, else those it shares.
    const textosRegla* textosLeidos() const { return textos ? textos.constData() : textosComunes; }
    /// The node's own rule texts, copied from the shared ones the first time.
    textosRegla& textosPropios();
    /// A pointer that keeps this node: for a node of a store, the store.
    std::shared_ptr<Arbol> compartido();
    /// A pointer that keeps child i (0-based).
    std::shared_ptr<Arbol> hijoCompartido(std::size_t i) const;
    /// The entry for hijo in this node's child list: a node of this node's
    /// own store is held without counting (the store keeps both).
    std::shared_ptr<Arbol> entradaPara(std::shared_ptr<Arbol> hijo);
    /// Whether an entry of a child list counts as a holder of its node.
    static bool cuenta(const std::shared_ptr<Arbol>& entrada) { return entrada.use_count() != 0; }
    /// An entry that points at nodo without holding it.
    static std::shared_ptr<Arbol> sinContar(Arbol* nodo) { return std::shared_ptr<Arbol>(std::shared_ptr<Arbol>(), nodo); }

    Arbol* hijoEnDireccion(Direccion direccion) const;
    /// Moves the children to the end of destino; the node keeps none.
    void sueltaHijos(std::vector<std::shared_ptr<Arbol>>& destino);
    /// The rule number -1 and the texts empty.
    void vaciaDatos();

    /// The children; an entry that does not count (no owner) is a node of
    /// this node's store.
    std::pmr::vector<std::shared_ptr<Arbol>> hijos;
    QString lexema;
    /// The node's own left and right sides of its rule, once a setter has
    /// changed them; null until then.
    QSharedDataPointer<textosRegla> textos;
    /// The rule texts the node shares with every node of its rule that the
    /// same parse built; its store keeps them. Null when none.
    const textosRegla* textosComunes = nullptr;
    /// The store the node lives in; null for a node of its own (crea).
    AlmacenArbol* almacen = nullptr;
    int numRegla = -1;
    int linea = 0;
    int columna = 0;
};
