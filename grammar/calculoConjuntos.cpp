#include "calculoConjuntos.h"

#include "textoRegla.h"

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
      enExpansion(ultimoSlot + 1, 0)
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
    std::vector<conjunto> trabajo(ultimoSlot + 1);
    while (quedanPendientes(pendientePrimeros)) {
        bool guardado = false;
        for (reglaActual = 1; reglaActual <= ultimoSlot; ++reglaActual) {
            if (!pendientePrimeros[reglaActual])
                continue;
            conjunto& s = trabajo[reglaActual];
            s.borrarTodo();
            const QString& izquierda = leftRegla.at(reglaActual);
            s.setNombre(izquierda);
            for (int j = reglaActual; j <= ultimoSlot && leftRegla.at(j) == izquierda; ++j)
                calculaPrimeros(rightRegla.at(j), s, false, reglaActual);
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
            const conjunto* entrada = entradaPrimeros(x);
            if (!entrada) {
                if (g != 0 && x == leftRegla.at(g)) {
                    if (recursivo)
                        pendientePrimeros[reglaActual] = 1;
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
        const conjunto* entrada = entradaPrimeros(x);
        if (!entrada) {
            if (g != 0 && x == leftRegla.at(g)) {
                // The group's own nonterminal: looked through only when what
                // has been gathered so far can be empty.
                if (recursivo)
                    pendientePrimeros[reglaActual] = 1;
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
// pending; the current group is marked pending after each alternative when
// marcaTrasCadaLlamada is set.
void calculoConjuntos::expandeGrupo(const QString& x, conjunto& s, bool marcaTrasCadaLlamada)
{
    const int k = primerSlot.value(x, 0);
    if (k == 0 || enExpansion[k])
        return;
    enExpansion[k] = 1;
    for (int j = k; j <= ultimoSlot && leftRegla.at(j) == x; ++j) {
        calculaPrimeros(rightRegla.at(j), s, true, k);
        if (marcaTrasCadaLlamada)
            pendientePrimeros[reglaActual] = 1;
    }
    enExpansion[k] = 0;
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
    if (!indicePrimeros.contains(c.nombre()))
        indicePrimeros.insert(c.nombre(), int(primeros.size()) - 1);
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
