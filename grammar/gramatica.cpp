/*
 * Holds a grammar's rules in fixed slots and builds from them, in order: a check for undefined
 * nonterminals, the FIRST, FOLLOW and PREDICT sets, the LR(0) automaton and the SLR action table.
 * construye runs these steps and stops at the first one that returns a message. Each set step
 * clears the sets that depend on it and runs only if the step before succeeded. The table stores
 * shifts as state numbers and reduces as negated rule slots; a second table records the rules of
 * reduces that found their cell taken. The public table getters use 0-based rows and columns over
 * the 1-based store.
 */
#include "grammar/gramatica.h"

#include "grammar/calculoConjuntos.h"
#include "grammar/constructorAutomata.h"
#include "grammar/pilaTokens.h"
#include "grammar/textoRegla.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

gramatica::gramatica()
{
    inicializaGramatica();
}

// --- Rule store and check ----------------------------------------------------

void gramatica::inicializaGramatica()
{
    numReglas_ = 0;
    // Slot 0 stays unused so that rule n lives at index n. An empty left side marks a free slot.
    leftRegla_ = QStringList(maxReglas + 1);
    rightRegla_ = QStringList(maxReglas + 1);
    inicializaConjuntos();
}

// Splits derecha on '|' and stores each trimmed alternative in the next slot under the same left
// side; for example, "a | b c" fills two slots. An empty derecha still stores one empty
// alternative, but a trailing '|' ends the loop without a slot. When the store fills, the
// alternatives already stored stay.
QString gramatica::SetRegla(const QString& izquierda, const QString& derecha, int numIdentificacion)
{
    Q_UNUSED(numIdentificacion);
    QString copia = derecha;
    do {
        QString alternativa;
        const qsizetype raya = copia.indexOf(QLatin1Char('|'));
        if (raya >= 0) {
            alternativa = textoRegla::recorta(copia.left(raya));
            copia = textoRegla::recorta(copia.mid(raya + 1));
        } else {
            alternativa = textoRegla::recorta(copia);
            copia.clear();
        }
        // The count stays at the last slot: a refused rule leaves room for
        // nothing, and the store accepts rules again after inicializaGramatica.
        if (numReglas_ >= maxReglas) {
            return QStringLiteral("La gramática no admite más de %1 reglas: la regla %2 -> %3 no se ha guardado.")
                .arg(maxReglas)
                .arg(izquierda, alternativa);
        }
        ++numReglas_;
        leftRegla_[numReglas_] = izquierda;
        rightRegla_[numReglas_] = alternativa;
    } while (!copia.isEmpty());
    return {};
}

// Empty symbols are ignored. inicializaConjuntos, which creaConjuntos runs first, clears all three
// lists.
void gramatica::SetSimbolo(const QString& simbolo)
{
    if (simbolo.isEmpty())
        return;
    simbolosTabla_.insertar(simbolo);
    if (textoRegla::esNoTerminal(simbolo))
        noTerminales_.insertar(simbolo);
    else
        terminales_.insertar(simbolo);
}

// Every slot's left side counts as defined, empty slots included. Each undefined nonterminal found
// overwrites the message, so only the last one in slot order is reported.
QString gramatica::chequeaGramatica() const
{
    QSet<QString> definidas;
    for (int i = 1; i <= maxReglas; ++i)
        definidas.insert(leftRegla_.at(i));
    QString mensaje;
    for (int i = 1; i <= maxReglas; ++i) {
        const QStringList simbolos = textoRegla::simbolos(rightRegla_.at(i));
        for (const QString& s : simbolos) {
            if (textoRegla::esNoTerminal(s) && !definidas.contains(s)) {
                mensaje = QStringLiteral("La variable ") + s
                          + QStringLiteral(" definida en la parte derecha de la regla ") + leftRegla_.at(i)
                          + QStringLiteral(" no está definida.");
            }
        }
    }
    return mensaje;
}

void gramatica::compruebaSlot(int n) const
{
    if (n < 1 || n > maxReglas)
        throw std::out_of_range("gramatica: rule slot out of range");
}

const QString& gramatica::leftRegla(int n) const
{
    compruebaSlot(n);
    return leftRegla_.at(n);
}

const QString& gramatica::rightRegla(int n) const
{
    compruebaSlot(n);
    return rightRegla_.at(n);
}

QString gramatica::GetLeftRegla(int n) const
{
    return textoRegla::recorta(leftRegla(n));
}

QString gramatica::GetRightRegla(int n) const
{
    return textoRegla::recorta(rightRegla(n));
}

// Counts slots from 1 up to the first empty left side, not numReglas_.
int gramatica::getNumReglas() const
{
    for (int i = 1; i <= maxReglas; ++i) {
        if (leftRegla_.at(i).isEmpty())
            return i - 1;
    }
    return maxReglas;
}

int gramatica::GetNumElementosRegla(int n) const
{
    return textoRegla::numElementos(rightRegla(n));
}

// --- Build pipeline ----------------------------------------------------------

QString gramatica::construye()
{
    // An empty slot 1 means there are no rules: nothing is built and the earlier results stay.
    if (leftRegla_.at(1).isEmpty())
        return {};
    QString mensaje = chequeaGramatica();
    if (mensaje.isEmpty())
        mensaje = creaConjuntos();
    if (mensaje.isEmpty())
        mensaje = creaAutomata();
    if (mensaje.isEmpty())
        mensaje = creaTablaSLR();
    return mensaje;
}

void gramatica::inicializaConjuntos()
{
    primeros_.clear();
    siguientes_.clear();
    predict_.clear();
    primerosHechos_ = false;
    siguientesHechos_ = false;
    terminales_.borrarTodo();
    noTerminales_.borrarTodo();
    simbolosTabla_.borrarTodo();
    numEstados_ = 0;
    listaEstados_.clear();
    mensajeAutomata_.clear();
}

QString gramatica::creaConjuntos()
{
    inicializaConjuntos();
    const QString mensaje = creaConjuntosPrimeros();
    if (!mensaje.isEmpty())
        return mensaje;
    creaConjuntosSiguientes();
    creaConjuntosPredict();
    return {};
}

// FOLLOW and PREDICT are derived from FIRST, so they are cleared here. primerosHechos_ lets the
// later steps refuse to run after a failed FIRST.
QString gramatica::creaConjuntosPrimeros()
{
    primeros_.clear();
    siguientes_.clear();
    predict_.clear();
    siguientesHechos_ = false;
    calculoConjuntos calculo(leftRegla_, rightRegla_, primeros_, siguientes_, predict_);
    const QString mensaje = calculo.creaPrimeros();
    primerosHechos_ = mensaje.isEmpty();
    return mensaje;
}

// Without a successful FIRST step, FOLLOW and PREDICT stay empty.
void gramatica::creaConjuntosSiguientes()
{
    siguientes_.clear();
    predict_.clear();
    siguientesHechos_ = false;
    if (!primerosHechos_)
        return;
    calculoConjuntos calculo(leftRegla_, rightRegla_, primeros_, siguientes_, predict_);
    calculo.creaSiguientes();
    siguientesHechos_ = true;
}

void gramatica::creaConjuntosPredict()
{
    predict_.clear();
    if (!siguientesHechos_)
        return;
    calculoConjuntos calculo(leftRegla_, rightRegla_, primeros_, siguientes_, predict_);
    calculo.creaPredict();
}

// Reads the rule text, not the FIRST sets. It is true when some right side of noTerminal is the
// empty-string symbol alone or begins with it followed by a space.
bool gramatica::contieneCadenaVacia(const QString& noTerminal) const
{
    const QString& vacia = textoRegla::cadenaVacia();
    for (int i = 1; i <= maxReglas; ++i) {
        if (leftRegla_.at(i) != noTerminal)
            continue;
        const QString& derecha = rightRegla_.at(i);
        if (derecha == vacia || derecha.startsWith(vacia + QLatin1Char(' ')))
            return true;
    }
    return false;
}

int gramatica::estaEnRegla(const QString& derecha, const QString& simbolo)
{
    return textoRegla::estaEnRegla(derecha, simbolo);
}

// Returns the 1-based position of the first FIRST set with this name, or 0 when none has it.
int gramatica::numItemPrimeros(const QString& noTerminal) const
{
    for (int i = 0; i < primeros_.size(); ++i) {
        if (primeros_.at(i).nombre() == noTerminal)
            return i + 1;
    }
    return 0;
}

int gramatica::numItemSiguientes(const QString& noTerminal) const
{
    for (int i = 0; i < siguientes_.size(); ++i) {
        if (siguientes_.at(i).nombre() == noTerminal)
            return i + 1;
    }
    return 0;
}

// --- Automaton ---------------------------------------------------------------

QString gramatica::creaAutomata()
{
    // A failed build leaves the state list empty and keeps the message, which creaTablaSLR later
    // returns unchanged.
    listaEstados_.clear();
    numEstados_ = 0;
    mensajeAutomata_.clear();
    constructorAutomata constructor(leftRegla_, rightRegla_, maxEstados);
    mensajeAutomata_ = constructor.creaAutomata(listaEstados_, numEstados_);
    return mensajeAutomata_;
}

// Returns the symbol right after the dot, or "" when the dot is at or past the end. For "E + T"
// with dot 1 it returns "+".
QString gramatica::dameSimboloSiguiente(const estadoAutomata& estado, int i) const
{
    const QStringList simbolos = textoRegla::simbolos(rightRegla(estado.getReglaEstado(i)));
    const int punto = estado.getPosicionPunto(i);
    return punto >= 0 && punto < simbolos.size() ? simbolos.at(punto) : QString();
}

QString gramatica::dameReglaString(const QString& derecha, int punto)
{
    return textoRegla::reglaConPunto(derecha, punto);
}

// --- SLR table ---------------------------------------------------------------

QString gramatica::creaTablaSLR()
{
    // Repeats the guards of construye so the table can be rebuilt alone.
    if (leftRegla_.at(1).isEmpty())
        return {};
    if (!mensajeAutomata_.isEmpty())
        return mensajeAutomata_;
    if (listaEstados_.size() >= maxEstados) {
        return QStringLiteral("El autómata de la gramática tiene %1 estados: la tabla SLR no admite %2 estados o más.")
            .arg(listaEstados_.size())
            .arg(maxEstados);
    }

    // Symbol lists, after whatever SetSimbolo registered.
    const QString& vacia = textoRegla::cadenaVacia();
    // Every left side becomes a nonterminal. A right-side symbol becomes a terminal when its first
    // character is below 'A' or above 'Z' and it is not the empty-string symbol.
    for (int i = 1; i <= maxReglas; ++i) {
        if (leftRegla_.at(i).isEmpty())
            continue;
        noTerminales_.insertar(leftRegla_.at(i));
        const QStringList simbolos = textoRegla::simbolos(rightRegla_.at(i));
        for (const QString& s : simbolos) {
            const char16_t c = s.at(0).unicode();
            if (c < u'A' || (c > u'Z' && s != vacia))
                terminales_.insertar(s);
        }
    }

    filasSLR_ = int(listaEstados_.size());
    // Gives one row per state and one column per terminal, the end-of-input marker and each
    // nonterminal; with 3 terminals and 2 nonterminals that is 6 columns.
    columnasSLR_ = noTerminales_.totalElementos() + 1 + terminales_.totalElementos();
    tablaSLR_.redimensiona(filasSLR_, columnasSLR_);
    tablaConflictos_.redimensiona(filasSLR_, columnasSLR_);

    // Columns are ordered as terminals, then the end marker, then nonterminals. insertar skips
    // symbols already present.
    for (const QString& s : terminales_.elementos())
        simbolosTabla_.insertar(s);
    simbolosTabla_.insertar(textoRegla::finEntrada());
    for (const QString& s : noTerminales_.elementos())
        simbolosTabla_.insertar(s);

    // Columns by symbol, and the FOLLOW sets by name (every set of a name).
    QHash<QString, int> columnas;
    for (int c = 1; c <= simbolosTabla_.totalElementos(); ++c)
        columnas.insert(simbolosTabla_.elementoAt(c), c);
    QHash<QString, QList<int>> siguientesPorNombre;
    for (int k = 0; k < siguientes_.size(); ++k)
        siguientesPorNombre[siguientes_.at(k).nombre()].append(k);

    for (int r = 1; r <= filasSLR_; ++r) {
        const estadoAutomata& estado = listaEstados_.at(r - 1);
        for (int j = 1; j <= estado.getNumReglas(); ++j) {
            const int destino = estado.getEstadoAdyacente(j);
            // For a reduce, rule q is written as -q under every FOLLOW symbol of its left side.
            // With q = 4 and FOLLOW = {")", "+"}, both cells get -4 when empty. A cell holding
            // another action keeps it, and tablaConflictos_ records 4; a later clash in the same
            // cell overwrites that record.
            if (destino == estadoAutomata::destinoReduccion) {
                const int q = estado.getReglaEstado(j);
                const QList<int> sets = siguientesPorNombre.value(leftRegla_.at(q));
                for (int k : sets) {
                    for (const QString& s : siguientes_.at(k).elementos()) {
                        const int c = columnas.value(s, 0);
                        if (c == 0)
                            continue;
                        const int actual = tablaSLR_.valor(r, c);
                        if (actual == 0)
                            tablaSLR_.setValor(r, c, -q);
                        else if (actual != -q) // the same reduce again is no conflict
                            tablaConflictos_.setValor(r, c, q);
                    }
                }
            } else {
                // A later shift overwrites whatever the cell held.
                const int c = columnas.value(dameSimboloSiguiente(estado, j), 0);
                // Items are visited in state order, so a shift written after a reduce replaces it
                // and records no conflict.
                if (c != 0)
                    tablaSLR_.setValor(r, c, destino);
            }
        }
    }
    return {};
}

// fila and columna are 0-based. Row 0 under the start symbol gives 1, the move to state 1, and row
// 1 under the end-of-input marker gives aceptar. A column past the symbol list throws
// std::out_of_range.
int gramatica::GetElementoTablaSLR(int fila, int columna) const
{
    const QString& simbolo = simbolosTabla_.elementoAt(columna + 1);
    if (fila == 0 && simbolo == leftRegla_.at(1))
        return 1;
    if (fila == 1 && simbolo == textoRegla::finEntrada())
        return aceptar;
    return tablaSLR_.valor(fila + 1, columna + 1);
}

int gramatica::columnaDe(const QString& simbolo) const
{
    // Returns a 0-based column, or -1 when the symbol is absent.
    return int(simbolosTabla_.elementos().indexOf(simbolo));
}

int gramatica::GetCodigoToken(const QString& token) const
{
    // The lexer's "EOF" maps to the end-of-input marker's column.
    return columnaDe(token == QLatin1String("EOF") ? textoRegla::finEntrada() : token);
}

int gramatica::GetCodigoVariable(int slot) const
{
    return columnaDe(leftRegla(slot));
}

// Sizes only the action table. tablaConflictos_ keeps its size, so conflictos() scans only where
// both tables overlap.
void gramatica::SetDimensionTablaSLR(int filas, int columnas)
{
    tablaSLR_.redimensiona(filas, columnas);
    filasSLR_ = filas;
    columnasSLR_ = columnas;
}

void gramatica::SetElementoTablaSLR(int fila, int columna, int valor)
{
    tablaSLR_.setValor(fila, columna, valor);
}

QString gramatica::toStringEsperados(int fila, const std::function<QString(const QString&)>& lexemasPorToken) const
{
    // For the 0-based state fila, lists the symbols with a nonzero action in the first n columns,
    // where creaTablaSLR places the terminals. Each symbol is converted to text by
    // lexemasPorToken.
    QStringList textos;
    const int n = terminales_.totalElementos();
    for (int c = 1; c <= n; ++c) {
        if (tablaSLR_.valor(fila + 1, c) != 0)
            textos.append(lexemasPorToken(simbolosTabla_.elementoAt(c)));
    }
    return textos.join(QStringLiteral(", "));
}

QString gramatica::toStringEsperados(int fila, const pilaTokens& lexer) const
{
    return toStringEsperados(fila, [&lexer](const QString& token) { return lexer.toStringLexemasPorToken(token); });
}

QList<conflictoSLR> gramatica::conflictos() const
{
    QList<conflictoSLR> lista;
    // Nothing is reported before the conflict table has been sized.
    if (!tablaConflictos_.dimensionada())
        return lista;
    const int filas = qMin(tablaConflictos_.filas(), tablaSLR_.filas());
    const int columnas = qMin(tablaConflictos_.columnas(), tablaSLR_.columnas());
    for (int r = 1; r <= filas; ++r) {
        for (int c = 1; c <= columnas; ++c) {
            const int regla = tablaConflictos_.valor(r, c);
            if (regla == 0)
                continue;
            conflictoSLR conflicto;
            conflicto.accion = tablaSLR_.valor(r, c);
            // The type follows the kept action's sign: a positive value is a state, so the clash
            // is shift against reduce.
            conflicto.tipo = conflicto.accion > 0 ? conflictoSLR::DesplazamientoReduccion
                                                  : conflictoSLR::ReduccionReduccion;
            conflicto.estado = r - 1;
            conflicto.columna = c - 1;
            // A column beyond the symbol list, possible after SetDimensionTablaSLR, gets an empty
            // symbol.
            conflicto.simbolo = c <= simbolosTabla_.totalElementos() ? simbolosTabla_.elementoAt(c) : QString();
            conflicto.reglaRecogida = regla;
            lista.append(conflicto);
        }
    }
    return lista;
}
