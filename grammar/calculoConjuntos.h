#pragma once

#include "grammar/conjunto.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <set>
#include <utility>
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
///
/// The FIRST passes keep their results and their order, but not their cost:
/// working every pending group out again in every pass, and expanding each
/// pending nonterminal afresh, grows with the cube of the rules on a chain of
/// rules written top-down. So the phase remembers, for each group it works
/// out and for each expansion of a pending nonterminal, which pending
/// nonterminals it looked at and which expansions it used. A group is worked
/// out again only when one of those changed since the last time, and an
/// expansion is kept until then; nothing else can change what either gives.
/// Expansions are kept for the nonterminals on no cycle of the "first symbol"
/// graph (a nonterminal leads to the nonterminals its first group can begin
/// with): there the result does not depend on what is being expanded around
/// it. Expansions of nonterminals on such a cycle (indirect left recursion)
/// are made in full each time.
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
    /// What expanding a pending nonterminal's first group adds to a set that
    /// does (conVacia) or does not hold "Ø" yet: the elements it inserts, in
    /// order, and whether it marks the group being worked out as pending.
    struct expansion
    {
        QStringList elementos;
        bool marca = false;
        bool valida = false;
    };
    /// One registration of a reader: a group being worked out (its slot) or
    /// an expansion (baseExpansiones + its index), at one of its generations.
    struct registro
    {
        int id;
        int generacion;
    };
    /// Who is working now: a group (grabando null) or an expansion being
    /// recorded.
    struct contexto
    {
        int id;
        expansion* grabando;
    };

    void calculaPrimeros(const QString& texto, conjunto& s, bool recursivo, int g);
    void expandeGrupo(const QString& x, conjunto& s, bool marcaTrasCadaLlamada);
    void marcaActual();
    void evaluaGrupo(conjunto& s);
    const conjunto* consultaPrimeros(const QString& x);
    void analizaGrafo();
    static int indiceExpansion(int k, bool conVacia) { return 2 * k + (conVacia ? 1 : 0); }
    const expansion& expansionDe(int k, bool conVacia);
    void grabaExpansion(int e);
    void registra(QList<registro>& lista);
    void avisa(const registro& r);
    void avisaGuardado(const QString& nombre);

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

    // What the FIRST passes remember (see the class comment). Ids of readers:
    // 1..1000 for groups, baseExpansiones + indiceExpansion for expansions.
    static constexpr int baseExpansiones = 1001;
    std::vector<expansion> expansiones;       // by indiceExpansion
    std::vector<int> generacion;              // by reader id
    std::vector<QList<registro>> usuarios;    // readers of each expansion
    QHash<QString, QList<registro>> lectores; // readers that found a name pending
    std::vector<char> sucio;                  // group to work out in the next visit
    std::vector<char> enCiclo;                // by first slot: on a cycle of the graph
    std::vector<int> rango;                   // by first slot: what it leads to ranks lower
    std::vector<contexto> contextos;
    std::set<std::pair<int, int>> porRegrabar; // (rank, expansion) to record again

    // Lookups the procedures would otherwise do by scanning every slot.
    QList<int> slotsUsados;
    QHash<QString, int> primerSlot;
    QHash<QString, bool> vacioDirecto;
    QHash<QString, int> indicePrimeros;
    QHash<QString, int> indiceSiguientes;
    QHash<QString, QList<int>> menciones;
};
