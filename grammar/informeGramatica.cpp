/*
 * Turns a built gramatica into report text for three screen views and a file. The helpers at the
 * top read the stored SLR table and conflict record only within their own bounds. The view
 * builders share the rule, set, item and transition lines, and lineasArchivo reuses them. The goto
 * of state 0 on the start symbol and the accept of state 1 are not stored in the table, so they
 * are added here from the symbol columns. The stored table uses 1-based rows and columns, while
 * reports show 0-based states and columns.
 */
#include "grammar/informeGramatica.h"

#include "platform/ArchivoTexto.h"
#include "grammar/estadoAutomata.h"
#include "grammar/gramatica.h"
#include "grammar/textoRegla.h"

namespace {

// Joins the lines of the general view and ends each piece of the automaton view; lineasArchivo
// returns its lines without line ends.
const QString crlf = QStringLiteral("\r\n");
const QString separador(48, QLatin1Char('-'));
const QString barras(110, QLatin1Char('/'));
const QString sangria = QStringLiteral("    ");
const QString nota = QStringLiteral("(NOTA: El símbolo 'Ø' representa la cadena vacía)");

// These are the familia values of lineasConjuntos; any value other than Primeros or Siguientes
// gives the PREDICT lines.
enum { Primeros, Siguientes, Predict };

/// The rows and columns of the stored table that can be read.
int filasLeibles(const gramatica& g)
{
    // A table dimensioned by SetDimensionTablaSLR can disagree with the state count, so the
    // smaller count is read; with 5 states and a 3-row table, 3 rows are read. The result is 0
    // when the table is not dimensionada.
    const matrizSLR& t = g.tablaSLR();
    return t.dimensionada() ? qMin(int(g.listaEstados().size()), t.filas()) : 0;
}

int columnasLeibles(const gramatica& g)
{
    // The columns are limited the same way, by the column symbols and the table's columns.
    const matrizSLR& t = g.tablaSLR();
    return t.dimensionada() ? qMin(g.simbolosTabla().totalElementos(), t.columnas()) : 0;
}

int conflictoEn(const gramatica& g, int r, int j)
{
    // The conflict record is left unchanged by SetDimensionTablaSLR and can be smaller than the
    // table; a cell outside it reads as no conflict.
    const matrizSLR& c = g.tablaConflictos();
    if (!c.dimensionada() || r > c.filas() || j > c.columnas())
        return 0;
    return c.valor(r, j);
}

QString simboloInicial(const gramatica& g)
{
    return g.leftRegla(1);
}

/// The start item shown for states 0 and 1.
QString itemInicial(const gramatica& g, int numEstado)
{
    const QString s = simboloInicial(g);
    // The augmented start item is not among a state's items. For start symbol E, state 0 shows "E'
    // -> .E" and state 1 shows "E' -> E.".
    return numEstado == 0 ? s + QStringLiteral("' -> .") + s : s + QStringLiteral("' -> ") + s + u'.';
}

} // namespace

QString informeGramatica::lineaRegla(const gramatica& g, int i)
{
    // For slot 3 with left side A and right side "b C", this gives "3.\tA -> b C".
    return QString::number(i) + QStringLiteral(".\t") + g.leftRegla(i) + QStringLiteral(" -> ") + g.rightRegla(i);
}

QStringList informeGramatica::lineasConjuntos(const gramatica& g, int familia)
{
    QStringList lineas;
    if (familia == Primeros) {
        for (const conjunto& c : g.primeros())
            lineas << QStringLiteral("PRIMEROS(") + c.nombre() + QStringLiteral(") = {") + c.toStringConjunto() + u'}';
    } else if (familia == Siguientes) {
        for (const conjunto& c : g.siguientes())
            lineas << QStringLiteral("SIGUIENTES(") + c.nombre() + QStringLiteral(") = {") + c.toStringConjunto() + u'}';
    } else {
        // Set i belongs to rule slot i; the line names the rule.
        const QList<conjunto>& predict = g.predict();
        // PREDICT sets are kept one per used slot in slot order, so set i-1 (0-based) belongs to
        // slot i and names that rule.
        for (int i = 1; i <= predict.size(); ++i) {
            lineas << QStringLiteral("PREDICT(") + g.leftRegla(i) + QStringLiteral(" -> ") + g.rightRegla(i)
                          + QStringLiteral(")  =  {") + predict.at(i - 1).toStringConjunto() + u'}';
        }
    }
    return lineas;
}

// "left -> dotted right side". An empty rule shows the dot alone.
QString informeGramatica::textoItem(const gramatica& g, const estadoAutomata& e, int i)
{
    const int regla = e.getReglaEstado(i);
    const QString& derecha = g.rightRegla(regla);
    // An empty rule shows only "." instead of the ".Ø" that dameReglaString would give.
    const QString punteada = derecha == textoRegla::cadenaVacia()
                                 ? QStringLiteral(".")
                                 : gramatica::dameReglaString(derecha, e.getPosicionPunto(i));
    return g.leftRegla(regla) + QStringLiteral(" -> ") + punteada;
}

// The transition lines of a state: for state 0 the built-in goto on the start
// symbol first, then one line per symbol after a dot, in item order.
QStringList informeGramatica::lineasTransiciones(const gramatica& g, const estadoAutomata& e)
{
    QStringList lineas;
    // The built-in goto of state 0 is not an item transition, so it is added before the item
    // lines.
    if (e.getNumEstado() == 0)
        lineas << sangria + simboloInicial(g) + QStringLiteral(" -> 1");
    QStringList vistos;
    // Complete items have no transition. For each symbol after a dot, only the first item with
    // that symbol gives a line and its destination.
    for (int i = 1; i <= e.getNumReglas(); ++i) {
        const int destino = e.getEstadoAdyacente(i);
        if (destino == estadoAutomata::destinoReduccion)
            continue;
        const QString simbolo = g.dameSimboloSiguiente(e, i);
        if (vistos.contains(simbolo))
            continue;
        vistos << simbolo;
        lineas << sangria + simbolo + QStringLiteral(" -> ") + QString::number(destino);
    }
    return lineas;
}

QString informeGramatica::textoGeneral(const gramatica& g)
{
    QStringList lineas;
    lineas << QStringLiteral("Informe sobre la gramática actual:") << QString()
           << QStringLiteral("Reglas de la Gramática:") << QString();
    for (int i = 1; i <= g.numReglas(); ++i)
        lineas << lineaRegla(g, i);
    lineas << QString() << separador << QString() << QStringLiteral("Conjuntos Primeros:") << QString();
    lineas << lineasConjuntos(g, Primeros);
    lineas << QString() << separador << QString() << QStringLiteral("Conjuntos Siguientes:") << QString();
    lineas << lineasConjuntos(g, Siguientes);
    lineas << QString() << separador << QString() << QStringLiteral("Conjuntos Predict:") << QString();
    lineas << lineasConjuntos(g, Predict);
    lineas << QString() << QString()
           << QStringLiteral("Símbolos terminales: ") + g.terminales().toStringConjunto()
           << QStringLiteral("Símbolos no terminales: ") + g.noTerminales().toStringConjunto() << QString()
           << nota;
    // The join leaves the last line without an end, so CR LF is appended to it.
    return lineas.join(crlf) + crlf;
}

QList<informeGramatica::Tramo> informeGramatica::automata(const gramatica& g)
{
    QList<Tramo> tramos;
    for (const estadoAutomata& e : g.listaEstados()) {
        const int numero = e.getNumEstado();
        tramos << Tramo{QStringLiteral("Estado ") + QString::number(numero) + u':' + crlf, Negrita};
        // In state 1 the augmented item is complete (accept), so it is highlighted like the other
        // complete items.
        if (numero == 0 || numero == 1) {
            tramos << Tramo{sangria, Normal};
            tramos << Tramo{itemInicial(g, numero) + crlf, numero == 1 ? Resaltado : Normal};
        }
        for (int i = 1; i <= e.getNumReglas(); ++i) {
            const bool completo = e.getEstadoAdyacente(i) == estadoAutomata::destinoReduccion;
            tramos << Tramo{sangria, Normal};
            tramos << Tramo{textoItem(g, e, i) + crlf, completo ? Resaltado : Normal};
        }
        QString bloque;
        const QStringList transiciones = lineasTransiciones(g, e);
        if (!transiciones.isEmpty())
            bloque = QStringLiteral("Transiciones:") + crlf + transiciones.join(crlf) + crlf;
        // Every state ends with the separator; the transitions block comes before it only when
        // there are transitions.
        tramos << Tramo{bloque + separador + crlf, Normal};
    }
    return tramos;
}

QString informeGramatica::textoCelda(const gramatica& g, int r, int j)
{
    // In a nonterminal column the stored value is a goto and shows as a bare number. Elsewhere a
    // negative value is a reduce and a positive one a shift: -3 with recorded rule 5 shows "R3 /
    // R5", and 4 shows "D4".
    const int v = g.tablaSLR().valor(r, j);
    if (v == 0)
        return {};
    if (textoRegla::esNoTerminal(g.simbolosTabla().elementoAt(j)))
        return QString::number(v);
    QString texto = v < 1 ? QStringLiteral("R") + QString::number(-v) : QStringLiteral("D") + QString::number(v);
    const int c = conflictoEn(g, r, j);
    if (c != 0)
        texto += QStringLiteral(" / R") + QString::number(c);
    return texto;
}

QList<QStringList> informeGramatica::tabla(const gramatica& g)
{
    const int m = int(g.listaEstados().size());
    const int n = g.simbolosTabla().totalElementos();
    // The grid has at least n+1 columns, so every column symbol gets a cell after the state-number
    // column 0.
    const int columnas = qMax(g.terminales().totalElementos() + g.noTerminales().totalElementos() + 2, n + 1);
    QList<QStringList> celdas(m + 1, QStringList(columnas));
    for (int r = 1; r <= m; ++r)
        celdas[r][0] = QString::number(r - 1);
    const QString s = simboloInicial(g);
    for (int j = 1; j <= n; ++j) {
        const QString& simbolo = g.simbolosTabla().elementoAt(j);
        celdas[0][j] = simbolo;
        // The built-in entries go to row 1 (state 0) under the start symbol and row 2 (state 1)
        // under the end-of-input symbol, only when those rows exist.
        if (simbolo == s && m >= 1)
            celdas[1][j] = QStringLiteral("1");
        else if (simbolo == textoRegla::finEntrada() && m >= 2)
            celdas[2][j] = QStringLiteral("ACEPTAR");
    }
    const int filas = filasLeibles(g);
    const int cols = columnasLeibles(g);
    // Only nonzero stored cells within the readable area are written, so a built-in entry stays
    // unless a stored value lands in its cell.
    for (int r = 1; r <= filas; ++r) {
        for (int j = 1; j <= cols; ++j) {
            if (g.tablaSLR().valor(r, j) != 0)
                celdas[r][j] = textoCelda(g, r, j);
        }
    }
    return celdas;
}

QStringList informeGramatica::lineasArchivo(const gramatica& g)
{
    QStringList l;
    l << QStringLiteral("Informe sobre la gramática actual:") << QString() << QString();
    l << QStringLiteral("Reglas de la Gramática:") << QString();
    for (int i = 1; i <= g.numReglas(); ++i)
        l << lineaRegla(g, i);
    l << QString() << QString() << separador << QString() << QString();
    l << QStringLiteral("Conjuntos Primeros:") << QString() << lineasConjuntos(g, Primeros) << QString() << QString();
    l << separador << QString() << QString();
    l << QStringLiteral("Conjuntos Siguientes:") << QString() << lineasConjuntos(g, Siguientes) << QString()
      << QString();
    l << separador << QString();
    l << QStringLiteral("Conjuntos Predict:") << QString() << lineasConjuntos(g, Predict) << QString() << QString();
    l << nota << QString() << barras;

    l << QString() << QStringLiteral("Especificación del automata:") << QString() << QString();
    for (const estadoAutomata& e : g.listaEstados()) {
        const int numero = e.getNumEstado();
        l << QStringLiteral("Estado ") + QString::number(numero) + u':' << QString();
        if (numero == 0 || numero == 1)
            l << sangria + itemInicial(g, numero);
        for (int i = 1; i <= e.getNumReglas(); ++i)
            l << sangria + textoItem(g, e, i);
        const QStringList transiciones = lineasTransiciones(g, e);
        if (!transiciones.isEmpty())
            l << QStringLiteral("Transiciones:") << transiciones;
        l << separador << QString();
    }
    l << barras << QString() << QString();

    l << QStringLiteral("//Tabla SLR:") << QString()
      << QStringLiteral("//A continuación se hace un inciso acerca de qué símbolos pertenecen a")
      << QStringLiteral("//cada índice j (siendo la dimensión tipo [i][j]) de la tabla SLR detallada.") << QString();
    l << QStringLiteral("//Simbolos:");
    const int n = g.simbolosTabla().totalElementos();
    for (int j = 1; j <= n; ++j)
        l << QStringLiteral("columna %1 = ").arg(j - 1) + g.simbolosTabla().elementoAt(j);
    l << QString() << QStringLiteral("//Tabla: (Desplazamientos: números positivos. Reducciones: números negativos)");
    const QString s = simboloInicial(g);
    // The built-in entries are written with 0-based state rows: state 0 on the start symbol and
    // state 1 on end of input.
    for (int j = 1; j <= n; ++j) {
        const QString& simbolo = g.simbolosTabla().elementoAt(j);
        if (simbolo == s)
            l << sangria + QStringLiteral("tablaSLR[0][%1] = 1").arg(j - 1);
        else if (simbolo == textoRegla::finEntrada())
            l << sangria + QStringLiteral("tablaSLR[1][%1] = ACEPTAR").arg(j - 1);
    }
    const int filas = filasLeibles(g);
    const int cols = columnasLeibles(g);
    for (int r = 1; r <= filas; ++r) {
        for (int j = 1; j <= cols; ++j) {
            const int v = g.tablaSLR().valor(r, j);
            if (v == 0)
                continue;
            const QString celda = QStringLiteral("tablaSLR[%1][%2]").arg(r - 1).arg(j - 1);
            const int c = conflictoEn(g, r, j);
            // Goto cells and cells without a conflict print the encoded value as is (shift
            // positive, reduce negative). Conflict cells print the D/R form with the recorded rule
            // and no indentation.
            if (c == 0 || textoRegla::esNoTerminal(g.simbolosTabla().elementoAt(j))) {
                l << sangria + celda + QStringLiteral(" = ") + QString::number(v) + u';';
            } else {
                const QString accion = v > 0 ? QStringLiteral("D") + QString::number(v)
                                             : QStringLiteral("R") + QString::number(-v);
                l << celda + QStringLiteral("= ") + accion + QStringLiteral(" / R") + QString::number(c) + u';';
            }
        }
    }
    l << barras;
    return l;
}

void informeGramatica::normalizaCarpeta(QString& carpeta)
{
    // When the folder window is cancelled, the folder text is left empty after trimming and gets
    // no separator.
    carpeta = textoRegla::recorta(carpeta);
    if (carpeta.isEmpty())
        return;
    // The folder window gives "C:\" for a drive's root and no separator
    // otherwise; Qt reads "/" on every system.
    if (!carpeta.endsWith(u'/') && !carpeta.endsWith(u'\\'))
        carpeta += u'/';
}

QString informeGramatica::GuardaInforme(const gramatica& g, QString& carpeta)
{
    normalizaCarpeta(carpeta);
    // A cancelled folder window leaves no folder: nothing is written.
    if (carpeta.isEmpty())
        return {};
    // escribeLineas fills error with the system's reason when it returns false.
    QString error;
    if (!ArchivoTexto::escribeLineas(carpeta + nombreArchivo(), lineasArchivo(g), error))
        return error;
    return {};
}
