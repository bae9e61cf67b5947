#pragma once

#include "grammar/Direccion.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <memory>
#include <memory_resource>
#include <vector>

/// One node of a syntax tree. A leaf (a node without children) carries a
/// token's text, line and column; an interior node carries the rule that
/// built it: its left side, its right side and its number. A node of a rule
/// whose right side is the empty string has no children, so it is a leaf
/// with its rule data set.
///
/// Nodes are shared: a host may keep any node it obtained for as long as it
/// likes. Create them with Arbol::crea().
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
    Arbol(llave, std::pmr::memory_resource* memoria) : hijos(memoria) {}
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
    const QString& GetNomRegla() const { return textos ? textos.constData()->izquierda : sinTexto(); }
    /// Number of the rule that built the node; -1 when none.
    int GetNumRegla() const { return numRegla; }
    /// Right side of the rule that built the node.
    const QString& GetRegla() const { return textos ? textos.constData()->derecha : sinTexto(); }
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
    // node's child list is made its final size at once, and its rule number
    // is already a number. Its nodes and their child lists live in the
    // driver's node store.
    friend class analizadorSLR;
    /// A new node whose memory, and that of its child list, comes from
    /// memoria.
    static std::shared_ptr<Arbol> creaEn(std::pmr::memory_resource* memoria);

    Arbol* hijoEnDireccion(Direccion direccion) const;
    /// Moves the children to the end of destino; the node keeps none.
    void sueltaHijos(std::vector<std::shared_ptr<Arbol>>& destino);
    /// The rule number -1 and the texts empty.
    void vaciaDatos();

    std::pmr::vector<std::shared_ptr<Arbol>> hijos;
    QString lexema;
    /// The left and right sides of the node's rule; null while both are
    /// empty. The nodes a parse builds with one rule share one copy, which a
    /// setter copies before changing it.
    QSharedDataPointer<textosRegla> textos;
    int numRegla = -1;
    int linea = 0;
    int columna = 0;
};
