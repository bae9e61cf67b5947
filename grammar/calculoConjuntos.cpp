#include "grammar/calculoConjuntos.h"

#include "grammar/textoRegla.h"

#include <functional>

namespace {
constexpr int ultimoSlot = 1000;

// What follows each appearance of the word n in a right side, trimmed, left
// to right; each search goes on in what followed the one before. The last
// one is empty when n ends the right side.
QStringList restosTras(const QString& derecha, const QString& n)
{
    QStringList restos;
    QString resto = derecha;
    for (;;) {
        const int p = textoRegla::estaEnRegla(resto, n);
        if (p == 0)
            return restos;
        resto = textoRegla::recorta(resto.mid(p - 1 + n.size()));
        restos.append(resto);
    }
}

} // namespace

calculoConjuntos::calculoConjuntos(const QStringList& izquierdas, const QStringList& derechas,
                                   QList<conjunto>& primeros, QList<conjunto>& siguientes,
                                   QList<conjunto>& predict)
    : leftRegla(izquierdas), rightRegla(derechas), primeros(primeros), siguientes(siguientes),
      predict(predict), pendientePrimeros(ultimoSlot + 1, 0), pendienteSiguientes(ultimoSlot + 1, 0),
      enExpansion(ultimoSlot + 1, 0), expansiones(2 * (ultimoSlot + 1)),
      generacion(baseExpansiones + 2 * (ultimoSlot + 1), 0), usuarios(2 * (ultimoSlot + 1)),
      sucio(ultimoSlot + 1, 1), enCiclo(ultimoSlot + 1, 0), rango(ultimoSlot + 1, 0)
{
    const QString& vacia = textoRegla::cadenaVacia();
    // The first slot of every group starts pending.
    for (int i = 1; i <= ultimoSlot; ++i) {
        const QString& izquierda = leftRegla.at(i);
        if (izquierda.isEmpty())
            continue;
        slotsUsados.append(i);
        if (i == 1 || leftRegla.at(i - 1) != izquierda) {
            pendientePrimeros[i] = 1;
            pendienteSiguientes[i] = 1;
        }
        if (!primerSlot.contains(izquierda))
            primerSlot.insert(izquierda, i);
        const QString& derecha = rightRegla.at(i);
        if (derecha == vacia || derecha.startsWith(vacia + QLatin1Char(' ')))
            vacioDirecto.insert(izquierda, true);
    }
    for (int i = 0; i < primeros.size(); ++i) {
        if (!indicePrimeros.contains(primeros.at(i).nombre()))
            indicePrimeros.insert(primeros.at(i).nombre(), i);
    }
    for (int i = 0; i < siguientes.size(); ++i) {
        if (!indiceSiguientes.contains(siguientes.at(i).nombre()))
            indiceSiguientes.insert(siguientes.at(i).nombre(), i);
    }
}

// --- FIRST -------------------------------------------------------------------

QString calculoConjuntos::creaPrimeros()
{
    analizaGrafo();
    std::vector<conjunto> trabajo(ultimoSlot + 1);
    while (quedanPendientes(pendientePrimeros)) {
        bool guardado = false;
        for (reglaActual = 1; reglaActual <= ultimoSlot; ++reglaActual) {
            // A group that nothing it read has changed for would give what it
            // gave last time: pending again.
            if (!pendientePrimeros[reglaActual] || !sucio[reglaActual])
                continue;
            conjunto& s = trabajo[reglaActual];
            evaluaGrupo(s);
            if (!pendientePrimeros[reglaActual]) {
                guardaPrimeros(s);
                guardado = true;
            }
        }
        // A pass that stores nothing leaves every flag as it found it, so the
        // next pass would repeat it exactly.
        if (!guardado) {
            QStringList grupos;
            for (int i = 1; i <= ultimoSlot; ++i) {
                if (pendientePrimeros[i] && !grupos.contains(leftRegla.at(i)))
                    grupos.append(leftRegla.at(i));
            }
            return QStringLiteral("No se pueden calcular los conjuntos primeros de: ")
                   + grupos.join(QStringLiteral(", "))
                   + QStringLiteral(". La gramática tiene un ciclo de derivación o una variable "
                                    "que no deriva ninguna cadena de terminales.");
        }
    }
    return {};
}

// Works out the group at reglaActual into s, remembering what it read.
void calculoConjuntos::evaluaGrupo(conjunto& s)
{
    sucio[reglaActual] = 0;
    ++generacion[reglaActual];
    s.borrarTodo();
    const QString& izquierda = leftRegla.at(reglaActual);
    s.setNombre(izquierda);
    contextos.push_back({reglaActual, nullptr});
    for (int j = reglaActual; j <= ultimoSlot && leftRegla.at(j) == izquierda; ++j)
        calculaPrimeros(rightRegla.at(j), s, false, reglaActual);
    contextos.pop_back();
}

// Adds FIRST of texto to s. g is the first slot of the group whose
// alternative texto is (0 for none); recursivo is set inside the expansion of
// a pending group.
void calculoConjuntos::calculaPrimeros(const QString& texto, conjunto& s, bool recursivo, int g)
{
    if (g != 0 && recursivo && g == reglaActual)
        return;
    const QString& vacia = textoRegla::cadenaVacia();
    QString resto = textoRegla::recorta(texto);
    bool completo = true;
    for (;;) {
        const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
        if (!textoRegla::esNoTerminal(resto)) {
            // A terminal or "Ø" comes first; "Ø" lets the next symbol in.
            if (blanco < 0) {
                s.insertar(resto);
                break;
            }
            const QString x = textoRegla::recorta(resto.left(blanco));
            if (x != vacia) {
                s.insertar(x);
                break;
            }
            s.insertar(vacia);
            resto = textoRegla::recorta(resto.mid(blanco + 1));
            continue;
        }
        if (blanco < 0) {
            // A single nonterminal.
            const QString x = resto;
            const conjunto* entrada = consultaPrimeros(x);
            if (!entrada) {
                if (g != 0 && x == leftRegla.at(g)) {
                    if (recursivo)
                        marcaActual();
                    return;
                }
                expandeGrupo(x, s, !recursivo);
                return;
            }
            s.aniadeElementosConjunto(*entrada);
            break;
        }
        // A nonterminal followed by more symbols.
        const QString x = textoRegla::recorta(resto.left(blanco));
        const conjunto* entrada = consultaPrimeros(x);
        if (!entrada) {
            if (g != 0 && x == leftRegla.at(g)) {
                // The group's own nonterminal: looked through only when what
                // has been gathered so far can be empty.
                if (recursivo)
                    marcaActual();
                if (!s.contieneCadenaVacia())
                    return;
                resto = textoRegla::recorta(resto.mid(blanco + 1));
                continue;
            }
            completo = false;
            expandeGrupo(x, s, recursivo);
            if (!vacioDirecto.value(x)) {
                pendientePrimeros[g] = 1;
                return;
            }
            resto = textoRegla::recorta(resto.mid(blanco + 1));
            continue;
        }
        s.aniadeElementosConjunto(*entrada);
        if (!entrada->contieneCadenaVacia())
            break;
        resto = textoRegla::recorta(resto.mid(blanco + 1));
    }
    if (g != 0 && g == reglaActual && completo && !recursivo)
        pendientePrimeros[g] = 0;
}

// Gathers FIRST of every alternative of x's first group into s while x is
// pending; the group being worked out is marked pending after each
// alternative when marcaTrasCadaLlamada is set.
void calculoConjuntos::expandeGrupo(const QString& x, conjunto& s, bool marcaTrasCadaLlamada)
{
    const int k = primerSlot.value(x, 0);
    if (k == 0)
        return;
    if (!enCiclo[k]) {
        // The same expansion, whoever asks for it: replay what it recorded.
        const bool conVacia = s.contieneCadenaVacia();
        const expansion& hecha = expansionDe(k, conVacia);
        if (!contextos.empty())
            registra(usuarios[indiceExpansion(k, conVacia)]);
        for (const QString& e : hecha.elementos)
            s.insertar(e);
        if (hecha.marca || marcaTrasCadaLlamada)
            marcaActual();
        return;
    }
    // Inside a cycle the expansion depends on what is being expanded around
    // it: done in full.
    if (enExpansion[k])
        return;
    enExpansion[k] = 1;
    for (int j = k; j <= ultimoSlot && leftRegla.at(j) == x; ++j) {
        calculaPrimeros(rightRegla.at(j), s, true, k);
        if (marcaTrasCadaLlamada)
            marcaActual();
    }
    enExpansion[k] = 0;
}

// Marks the group being worked out as pending, or notes it in the
// expansion being recorded, which marks whoever replays it.
void calculoConjuntos::marcaActual()
{
    if (!contextos.empty() && contextos.back().grabando)
        contextos.back().grabando->marca = true;
    else
        pendientePrimeros[reglaActual] = 1;
}

// The FIRST set of x; a reader that finds x pending is told when it is stored.
const conjunto* calculoConjuntos::consultaPrimeros(const QString& x)
{
    const conjunto* entrada = entradaPrimeros(x);
    if (!entrada && !contextos.empty())
        registra(lectores[x]);
    return entrada;
}

const calculoConjuntos::expansion& calculoConjuntos::expansionDe(int k, bool conVacia)
{
    const int e = indiceExpansion(k, conVacia);
    if (!expansiones[e].valida)
        grabaExpansion(e);
    return expansiones[e];
}

// Expands the first group of slot k's nonterminal into a set that holds "Ø"
// or not, recording what it adds and whether it marks.
void calculoConjuntos::grabaExpansion(int e)
{
    const int k = e / 2;
    const bool conVacia = e % 2 != 0;
    const int id = baseExpansiones + e;
    ++generacion[id];
    expansion nueva;
    conjunto s;
    if (conVacia)
        s.insertar(textoRegla::cadenaVacia());
    contextos.push_back({id, &nueva});
    const QString& x = leftRegla.at(k);
    for (int j = k; j <= ultimoSlot && leftRegla.at(j) == x; ++j)
        calculaPrimeros(rightRegla.at(j), s, true, k);
    contextos.pop_back();
    nueva.elementos = s.elementos();
    if (conVacia)
        nueva.elementos.removeFirst();
    nueva.valida = true;
    expansiones[e] = std::move(nueva);
}

// Registers the current reader (group or expansion) in lista.
void calculoConjuntos::registra(QList<registro>& lista)
{
    const int id = contextos.back().id;
    const registro r{id, generacion[id]};
    if (lista.isEmpty() || lista.last().id != r.id || lista.last().generacion != r.generacion)
        lista.append(r);
}

// Tells a reader that something it read changed: a group is worked out
// again at its next visit, an expansion is recorded again (in rank order).
void calculoConjuntos::avisa(const registro& r)
{
    if (generacion[r.id] != r.generacion)
        return; // the reader has been worked out again since
    if (r.id < baseExpansiones) {
        sucio[r.id] = 1;
        return;
    }
    const int e = r.id - baseExpansiones;
    if (expansiones[e].valida)
        porRegrabar.insert({rango[e / 2], e});
}

// The nonterminal got its first FIRST set: every reader that found it pending
// is told, and the expansions that change tell their own readers in turn,
// children before parents.
void calculoConjuntos::avisaGuardado(const QString& nombre)
{
    const QList<registro> avisados = lectores.take(nombre);
    for (const registro& r : avisados)
        avisa(r);
    while (!porRegrabar.empty()) {
        const int e = porRegrabar.begin()->second;
        porRegrabar.erase(porRegrabar.begin());
        if (entradaPrimeros(leftRegla.at(e / 2))) {
            // Its nonterminal is stored now: nobody expands it any more.
            expansiones[e] = expansion{};
            usuarios[e].clear();
            ++generacion[baseExpansiones + e];
            continue;
        }
        const expansion antes = expansiones[e];
        grabaExpansion(e);
        const expansion& ahora = expansiones[e];
        if (ahora.elementos != antes.elementos || ahora.marca != antes.marca) {
            const QList<registro> lista = std::exchange(usuarios[e], {});
            for (const registro& r : lista)
                avisa(r);
        }
    }
}

// The "first symbol" graph over the first groups: a nonterminal leads to each
// nonterminal that a walk through its first group's alternatives can meet
// before a terminal, the walk going past "Ø", the nonterminal itself and any
// nonterminal that might derive a text beginning with "Ø". It holds every
// expansion the FIRST passes can make, and more. Marks the groups that lie on
// a cycle of it and ranks the groups so that every group ranks above the
// groups it leads to outside its own cycle.
//
// An expansion of a group on no cycle cannot meet the groups being expanded
// around it, nor the group being worked out (each of those leads to it, so
// meeting one would close a cycle through it): what it gives depends on the
// stored sets alone, and it can be kept.
void calculoConjuntos::analizaGrafo()
{
    const QString& vacia = textoRegla::cadenaVacia();
    QSet<QString> puedeVaciar;
    for (bool cambia = true; cambia;) {
        cambia = false;
        for (int i : std::as_const(slotsUsados)) {
            const QString& izquierda = leftRegla.at(i);
            if (puedeVaciar.contains(izquierda))
                continue;
            for (const QString& simbolo : textoRegla::simbolos(rightRegla.at(i))) {
                if (simbolo == vacia || (textoRegla::esNoTerminal(simbolo) && puedeVaciar.contains(simbolo))) {
                    puedeVaciar.insert(izquierda);
                    cambia = true;
                    break;
                }
                if (!textoRegla::esNoTerminal(simbolo))
                    break;
            }
        }
    }

    std::vector<QList<int>> sucesores(ultimoSlot + 1);
    for (auto it = primerSlot.cbegin(); it != primerSlot.cend(); ++it) {
        const QString& x = it.key();
        const int k = it.value();
        for (int j = k; j <= ultimoSlot && leftRegla.at(j) == x; ++j) {
            for (const QString& simbolo : textoRegla::simbolos(rightRegla.at(j))) {
                if (simbolo == vacia)
                    continue;
                if (!textoRegla::esNoTerminal(simbolo))
                    break;
                if (simbolo == x)
                    continue;
                const int k2 = primerSlot.value(simbolo, 0);
                if (k2 != 0 && !sucesores[k].contains(k2))
                    sucesores[k].append(k2);
                if (!puedeVaciar.contains(simbolo))
                    break;
            }
        }
    }

    // Strongly connected components (Tarjan); they come out with every
    // component after the components it leads to.
    std::vector<int> indice(ultimoSlot + 1, -1);
    std::vector<int> bajo(ultimoSlot + 1, 0);
    std::vector<char> enPila(ultimoSlot + 1, 0);
    std::vector<int> pila;
    int siguienteIndice = 0;
    int siguienteRango = 0;
    const std::function<void(int)> visita = [&](int v) {
        indice[v] = bajo[v] = siguienteIndice++;
        pila.push_back(v);
        enPila[v] = 1;
        for (int w : std::as_const(sucesores[v])) {
            if (indice[w] < 0) {
                visita(w);
                bajo[v] = qMin(bajo[v], bajo[w]);
            } else if (enPila[w]) {
                bajo[v] = qMin(bajo[v], indice[w]);
            }
        }
        if (bajo[v] != indice[v])
            return;
        std::vector<int> componente;
        int w;
        do {
            w = pila.back();
            pila.pop_back();
            enPila[w] = 0;
            componente.push_back(w);
        } while (w != v);
        for (int c : componente) {
            enCiclo[c] = componente.size() > 1;
            rango[c] = siguienteRango;
        }
        ++siguienteRango;
    };
    for (int k : std::as_const(slotsUsados)) {
        if (primerSlot.value(leftRegla.at(k)) == k && indice[k] < 0)
            visita(k);
    }
}

// --- FOLLOW ------------------------------------------------------------------

void calculoConjuntos::creaSiguientes()
{
    while (quedanPendientes(pendienteSiguientes)) {
        for (reglaActual = 1; reglaActual <= ultimoSlot; ++reglaActual) {
            if (!pendienteSiguientes[reglaActual])
                continue;
            conjunto f;
            f.setNombre(leftRegla.at(reglaActual));
            if (reglaActual == 1)
                f.insertar(textoRegla::finEntrada());
            siguientesDe(leftRegla.at(reglaActual), f, false);
            if (!pendienteSiguientes[reglaActual])
                guardaSiguientes(f);
        }
    }
}

// Adds FOLLOW of the nonterminal n to f.
void calculoConjuntos::siguientesDe(const QString& n, conjunto& f, bool recursivo)
{
    const int k = primerSlot.value(n, 0);
    if (recursivo) {
        if (const conjunto* entrada = entradaSiguientes(n)) {
            f.aniadeElementosConjunto(*entrada);
            return;
        }
        if (visitados.contains(k))
            return;
    } else {
        visitados.clear();
    }
    visitados.insert(k);

    // Only slots whose right side holds n as a substring can have it as a
    // word; the copy keeps the list safe while recursion adds to the cache.
    const QList<int> candidatos = slotsQueMencionan(n);

    // What follows n inside a right side.
    for (int i : candidatos) {
        for (const QString& resto : restosTras(rightRegla.at(i), n)) {
            if (!resto.isEmpty()) {
                conjunto primerosResto;
                calculaPrimeros(resto, primerosResto, false, 0);
                f.aniadeElementosConjunto(primerosResto);
            }
        }
    }
    // Where n can end a rule of another nonterminal.
    for (int i : candidatos) {
        const QString& l = leftRegla.at(i);
        if (l == n)
            continue;
        for (const QString& resto : restosTras(rightRegla.at(i), n)) {
            if (resto.isEmpty()) {
                aniadeSiguientesDe(l, f);
                break;
            }
            conjunto primerosResto;
            calculaPrimeros(resto, primerosResto, false, 0);
            if (primerosResto.contieneCadenaVacia()) {
                aniadeSiguientesDe(l, f);
                break;
            }
        }
    }
    if (!recursivo)
        pendienteSiguientes[reglaActual] = 0;
    f.eliminaCadenaVacia();
}

void calculoConjuntos::aniadeSiguientesDe(const QString& l, conjunto& f)
{
    if (const conjunto* entrada = entradaSiguientes(l)) {
        f.aniadeElementosConjunto(*entrada);
        return;
    }
    conjunto g;
    siguientesDe(l, g, true);
    f.aniadeElementosConjunto(g);
}

const QList<int>& calculoConjuntos::slotsQueMencionan(const QString& simbolo)
{
    auto it = menciones.constFind(simbolo);
    if (it != menciones.constEnd())
        return *it;
    QList<int> lista;
    for (int i : std::as_const(slotsUsados)) {
        if (rightRegla.at(i).contains(simbolo))
            lista.append(i);
    }
    return *menciones.insert(simbolo, lista);
}

// --- PREDICT -----------------------------------------------------------------

void calculoConjuntos::creaPredict()
{
    conjunto primerosDerecha;
    for (reglaActual = 1; reglaActual <= ultimoSlot; ++reglaActual) {
        const QString& izquierda = leftRegla.at(reglaActual);
        if (izquierda.isEmpty())
            continue;
        conjunto p;
        p.setNombre(izquierda);
        primerosDerecha.borrarTodo();
        calculaPrimeros(rightRegla.at(reglaActual), primerosDerecha, false, reglaActual);
        p.aniadeElementosConjunto(primerosDerecha);
        if (primerosDerecha.contieneCadenaVacia()) {
            if (const conjunto* entrada = entradaSiguientes(izquierda))
                p.aniadeElementosConjunto(*entrada);
        }
        p.eliminaCadenaVacia();
        predict.append(p);
    }
}

// --- Lookups -----------------------------------------------------------------

const conjunto* calculoConjuntos::entradaPrimeros(const QString& x) const
{
    const auto it = indicePrimeros.constFind(x);
    return it == indicePrimeros.constEnd() ? nullptr : &primeros.at(*it);
}

const conjunto* calculoConjuntos::entradaSiguientes(const QString& x) const
{
    const auto it = indiceSiguientes.constFind(x);
    return it == indiceSiguientes.constEnd() ? nullptr : &siguientes.at(*it);
}

void calculoConjuntos::guardaPrimeros(const conjunto& c)
{
    primeros.append(c);
    if (!indicePrimeros.contains(c.nombre())) {
        indicePrimeros.insert(c.nombre(), int(primeros.size()) - 1);
        avisaGuardado(c.nombre());
    }
}

void calculoConjuntos::guardaSiguientes(const conjunto& c)
{
    siguientes.append(c);
    if (!indiceSiguientes.contains(c.nombre()))
        indiceSiguientes.insert(c.nombre(), int(siguientes.size()) - 1);
}

bool calculoConjuntos::quedanPendientes(const std::vector<char>& pendientes) const
{
    for (int i = 1; i <= ultimoSlot; ++i) {
        if (pendientes[i])
            return true;
    }
    return false;
}
