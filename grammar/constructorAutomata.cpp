#include "grammar/constructorAutomata.h"

#include "grammar/textoRegla.h"

#include <algorithm>

namespace {
constexpr int ultimoSlot = 1000;
}

constructorAutomata::constructorAutomata(const QStringList& izquierdas, const QStringList& derechas,
                                         int limiteEstados)
    : leftRegla(izquierdas), rightRegla(derechas), limiteEstados(limiteEstados)
{
    simbolosRegla.reserve(ultimoSlot + 1);
    for (int i = 0; i <= ultimoSlot; ++i) {
        simbolosRegla.append(textoRegla::simbolos(rightRegla.at(i)));
        if (i > 0 && !leftRegla.at(i).isEmpty() && !primerSlot.contains(leftRegla.at(i)))
            primerSlot.insert(leftRegla.at(i), i);
    }
}

QString constructorAutomata::creaAutomata(QList<estadoAutomata>& lista, int& numEstadosFinal)
{
    lista.clear();
    numEstadosFinal = 0;
    const QString& inicial = leftRegla.at(1);
    if (inicial.isEmpty())
        return {};

    estadoAutomata estado0;
    estado0.setNumEstado(0);
    aniadeReglaAEstado(inicial, estado0);
    numEstados = 2;
    if (mensaje.isEmpty())
        construyeTransiciones(estado0);

    if (mensaje.isEmpty()) {
        estadoAutomata estado1;
        estado1.setNumEstado(1);
        QList<parItem> nucleo;
        for (int i = 1; i <= ultimoSlot; ++i) {
            if (leftRegla.at(i) == inicial && !simbolosRegla.at(i).isEmpty()
                && simbolosRegla.at(i).first() == inicial)
                nucleo.append(parItem{i, 1});
        }
        if (!nucleo.isEmpty()) {
            aniadeReglasImplicitasAEstado(nucleo, estado1);
            if (mensaje.isEmpty())
                construyeTransiciones(estado1);
        } else {
            alaLista(estado1);
        }
    }
    if (!mensaje.isEmpty())
        return mensaje;

    // Sorted by number; among equal numbers the one earlier in the working
    // list comes first.
    std::vector<estadoEnLista*> orden;
    orden.reserve(estados.size());
    for (const auto& e : estados)
        orden.push_back(e.get());
    std::sort(orden.begin(), orden.end(), [](const estadoEnLista* a, const estadoEnLista* b) {
        const int na = a->estado.getNumEstado();
        const int nb = b->estado.getNumEstado();
        return na != nb ? na < nb : a->orden < b->orden;
    });
    lista.reserve(qsizetype(orden.size()));
    for (const estadoEnLista* e : orden)
        lista.append(e->estado);
    numEstadosFinal = numEstados;
    return {};
}

// Adds a copy of e to the working list and, depth first, every state reachable
// from it; the copy moves to the end of the list when it is finished.
void constructorAutomata::construyeTransiciones(const estadoAutomata& e)
{
    const int indice = alaLista(e);
    const int n = e.getNumReglas();

    // The kernel reached on each symbol: the items with that symbol after the
    // dot, in item order, with the dot moved one on. Items whose target is
    // already set rebuild the same kernel, so it is gathered once.
    QStringList siguientes;
    QHash<QString, QList<parItem>> nucleos;
    siguientes.reserve(n);
    for (int j = 1; j <= n; ++j) {
        const int regla = e.getReglaEstado(j);
        const int punto = e.getPosicionPunto(j);
        const QString x = dameSimboloSiguiente(regla, punto);
        siguientes.append(x);
        nucleos[x].append(parItem{regla, punto + 1});
    }

    for (int i = 1; i <= n; ++i) {
        estadoAutomata& a = estados[indice]->estado;
        if (a.getEstadoAdyacente(i) == estadoAutomata::destinoReduccion)
            continue;
        const QList<parItem> nucleo = nucleos.value(siguientes.at(i - 1));
        const int existente = existeEstadoCon(nucleo);
        if (existente != -1) {
            a.setTransicion(nucleo, existente);
            continue;
        }
        if (numEstados >= limiteEstados - 1) {
            mensaje = QStringLiteral("El autómata de la gramática alcanza los %1 estados: "
                                     "la tabla SLR no admite %1 estados o más.")
                          .arg(limiteEstados);
            return;
        }
        a.setTransicion(nucleo, numEstados);
        estadoAutomata nuevo;
        nuevo.setNumEstado(numEstados);
        ++numEstados;
        aniadeReglasImplicitasAEstado(nucleo, nuevo);
        if (!mensaje.isEmpty())
            return;
        construyeTransiciones(nuevo);
        if (!mensaje.isEmpty())
            return;
    }
    estados[indice]->orden = siguienteOrden++;
}

// Closure step: the items of x's first group with the dot at 0, each followed
// at once by the closure items it brings in.
void constructorAutomata::aniadeReglaAEstado(const QString& x, estadoAutomata& e)
{
    const int primero = primerSlot.value(x, 0);
    if (primero == 0)
        return;
    for (int j = primero; j <= ultimoSlot && leftRegla.at(j) == x; ++j) {
        if (e.poseeRegla(j, 0))
            continue;
        const QString& derecha = rightRegla.at(j);
        if (derecha == textoRegla::cadenaVacia()) {
            if (!aniadeItem(e, j, 0, false))
                return;
            continue;
        }
        if (!aniadeItem(e, j, 0, true))
            return;
        if (textoRegla::esNoTerminal(derecha)) {
            aniadeReglaAEstado(simbolosRegla.at(j).first(), e);
            if (!mensaje.isEmpty())
                return;
        }
    }
}

// The kernel of a new state, each pair followed by its closure.
void constructorAutomata::aniadeReglasImplicitasAEstado(const QList<parItem>& nucleo, estadoAutomata& e)
{
    for (const parItem& par : nucleo) {
        const QString siguiente = dameSimboloSiguiente(par.regla, par.punto);
        if (siguiente.isEmpty()) {
            if (!aniadeItem(e, par.regla, par.punto, false))
                return;
            continue;
        }
        if (!aniadeItem(e, par.regla, par.punto, true))
            return;
        const int i = e.posicionItem(par.regla, par.punto);
        const QString simbolo = dameSimboloSiguiente(e.getReglaEstado(i), e.getPosicionPunto(i));
        if (textoRegla::esNoTerminal(simbolo)) {
            aniadeReglaAEstado(simbolo, e);
            if (!mensaje.isEmpty())
                return;
        }
    }
}

bool constructorAutomata::aniadeItem(estadoAutomata& e, int regla, int punto, bool pendiente)
{
    if (!e.poseeRegla(regla, punto) && e.lleno()) {
        mensaje = QStringLiteral("El estado %1 del autómata tendría más de %2 items.")
                      .arg(e.getNumEstado())
                      .arg(estadoAutomata::maxItems);
        return false;
    }
    e.SetRegla(regla, punto, pendiente);
    return true;
}

QString constructorAutomata::dameSimboloSiguiente(int regla, int punto) const
{
    const QStringList& simbolos = simbolosRegla.at(regla);
    return punto >= 0 && punto < simbolos.size() ? simbolos.at(punto) : QString();
}

// Number of the first state in the working list that holds every pair of the
// kernel; -1 if none.
int constructorAutomata::existeEstadoCon(const QList<parItem>& nucleo) const
{
    if (nucleo.isEmpty()) {
        // Every state holds an empty kernel: the first one in the list.
        const estadoEnLista* primero = nullptr;
        for (const auto& e : estados) {
            if (!primero || e->orden < primero->orden)
                primero = e.get();
        }
        return primero ? primero->estado.getNumEstado() : -1;
    }
    const estadoEnLista* mejor = nullptr;
    const QList<int> candidatos = estadosConPar.value(clave(nucleo.first().regla, nucleo.first().punto));
    for (int indice : candidatos) {
        const estadoEnLista* e = estados[indice].get();
        if (mejor && e->orden > mejor->orden)
            continue;
        if (e->estado.poseeConjuntoEstados(nucleo))
            mejor = e;
    }
    return mejor ? mejor->estado.getNumEstado() : -1;
}

int constructorAutomata::alaLista(const estadoAutomata& e)
{
    auto nuevo = std::make_unique<estadoEnLista>();
    nuevo->estado.copia(e);
    nuevo->orden = siguienteOrden++;
    for (int i = 1; i <= e.getNumReglas(); ++i) {
        estadosConPar[clave(e.getReglaEstado(i), e.getPosicionPunto(i))].append(int(estados.size()));
    }
    estados.push_back(std::move(nuevo));
    return int(estados.size()) - 1;
}
