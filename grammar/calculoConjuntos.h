#pragma once

#include "conjunto.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

/// The FIRST, FOLLOW and PREDICT phases of a grammar build, over the rule
/// slots of a gramatica. One object serves one phase; the sets it reads and
/// writes belong to the grammar.
///
/// FIRST sets are built by passes over the rule groups (maximal runs of slots
/// with one left side): a group is stored when one of its alternatives
/// completes without waiting for a pending nonterminal, and the last
/// alternative that changes the group's pending flag decides. FOLLOW sets come
/// from a recursive search through the right sides; sets that are not stored
/// yet are searched again, and a group already entered in one search is not
/// entered twice.
class calculoConjuntos
{
public:
    /// izquierdas and derechas are the rule slots 0..1000 (slot 0 unused).
    calculoConjuntos(const QStringList& izquierdas, const QStringList& derechas,
                     QList<conjunto>& primeros, QList<conjunto>& siguientes,
                     QList<conjunto>& predict);

    /// Fills primeros, one set per group in order of completion. Returns "" or
    /// a message naming the groups that can never complete; primeros then
    /// holds the sets that did.
    QString creaPrimeros();
    /// Fills siguientes, one set per group in slot order. Needs every FIRST set.
    void creaSiguientes();
    /// Fills predict, one set per used slot in slot order. Needs every FIRST and
    /// FOLLOW set.
    void creaPredict();

private:
    void calculaPrimeros(const QString& texto, conjunto& s, bool recursivo, int g);
    void expandeGrupo(const QString& x, conjunto& s, bool marcaTrasCadaLlamada);
    void siguientesDe(const QString& n, conjunto& f, bool recursivo);
    void aniadeSiguientesDe(const QString& l, conjunto& f);
    const QList<int>& slotsQueMencionan(const QString& simbolo);

    const conjunto* entradaPrimeros(const QString& x) const;
    const conjunto* entradaSiguientes(const QString& x) const;
    void guardaPrimeros(const conjunto& c);
    void guardaSiguientes(const conjunto& c);
    bool quedanPendientes(const std::vector<char>& pendientes) const;

    const QStringList& leftRegla;
    const QStringList& rightRegla;
    QList<conjunto>& primeros;
    QList<conjunto>& siguientes;
    QList<conjunto>& predict;

    int reglaActual = 0;
    // Flags per slot 0..1000; slot 0 absorbs the writes of searches that
    // belong to no slot.
    std::vector<char> pendientePrimeros;
    std::vector<char> pendienteSiguientes;
    // First slots of the groups entered by one top-level FOLLOW search.
    QSet<int> visitados;
    // First slots of the groups whose alternatives are being expanded: a
    // group is not entered again while it is (a left-recursive cycle through
    // other nonterminals would never end).
    std::vector<char> enExpansion;

    // Lookups the procedures would otherwise do by scanning every slot.
    QList<int> slotsUsados;
    QHash<QString, int> primerSlot;
    QHash<QString, bool> vacioDirecto;
    QHash<QString, int> indicePrimeros;
    QHash<QString, int> indiceSiguientes;
    QHash<QString, QList<int>> menciones;
};
