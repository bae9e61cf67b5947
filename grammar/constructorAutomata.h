#pragma once

#include "grammar/estadoAutomata.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

/// The LR(0) automaton phase of a grammar build. States are built depth
/// first: state 0 is the closure of the start symbol's first group, state 1
/// (reserved) holds the start symbol's left-recursive items with the dot after
/// it, and states 2, 3, ... are numbered as they are discovered, first from
/// state 0, then from state 1. A kernel is looked up with a subset test: the
/// first state in the working list that holds every pair of the kernel, even
/// among other items, is taken as the same state. The working list keeps the
/// order in which states finish; the result is sorted by number.
class constructorAutomata
{
public:
    /// izquierdas and derechas are the rule slots 0..1000 (slot 0 unused);
    /// limiteEstados is the state count at which the build is refused.
    constructorAutomata(const QStringList& izquierdas, const QStringList& derechas, int limiteEstados);

    /// Fills lista with the states sorted by number and numEstados with the
    /// next free number. Returns "" or a message (too many items in a state,
    /// too many states); lista is then empty.
    QString creaAutomata(QList<estadoAutomata>& lista, int& numEstados);

private:
    struct estadoEnLista
    {
        estadoAutomata estado;
        qint64 orden = 0; // position in the working list; larger is later
    };

    void construyeTransiciones(const estadoAutomata& e);
    void aniadeReglaAEstado(const QString& x, estadoAutomata& e);
    void aniadeReglasImplicitasAEstado(const QList<parItem>& nucleo, estadoAutomata& e);
    bool aniadeItem(estadoAutomata& e, int regla, int punto, bool pendiente);
    QString dameSimboloSiguiente(int regla, int punto) const;
    int existeEstadoCon(const QList<parItem>& nucleo) const;
    int alaLista(const estadoAutomata& e);

    static quint32 clave(int regla, int punto) { return (quint32(regla) << 16) | quint32(punto & 0xFFFF); }

    const QStringList& leftRegla;
    const QStringList& rightRegla;
    const int limiteEstados;

    QList<QStringList> simbolosRegla;  // right side of each slot, split
    QHash<QString, int> primerSlot;

    std::vector<std::unique_ptr<estadoEnLista>> estados;
    QHash<quint32, QList<int>> estadosConPar;  // pair -> indices into estados
    qint64 siguienteOrden = 0;
    int numEstados = 0;
    QString mensaje;
};
