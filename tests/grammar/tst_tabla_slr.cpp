// The SLR table: columns, every entry of small grammars worked out by hand,
// the built-in entries, conflicts, the accessors and a loaded table.
#include "grammar/gramatica.h"
#include "tests/grammar/gramaticasPrueba.h"
#include "grammar/pilaSLR.h"
#include "grammar/pilaTokens.h"

#include <QTest>

#include <stdexcept>

namespace {

// Shift-reduce conflict with the shift item first: recorded.
QStringList desplazamientoPrimero()
{
    // Rules are numbered in alternative order, so rule 2 is S -> i S; state 3 holds both the shift
    // on e and that complete item, and the conflict record keeps rule 2 under column e.
    return {"S -> i S e S | i S | o"};
}

// The dangling else with the complete item first: the shift overwrites the
// reduce and nothing is recorded.
QStringList reduccionPrimero()
{
    // Here rule 1 is S -> i S, so the reduce of rule 1 on e is written first and the shift to
    // state 4 then replaces it.
    return {"S -> i S | i S e S | o"};
}

// Rules 3 (A -> x) and 4 (B -> x) both complete in state 3, and FOLLOW of each holds only $, so
// that state's $ cell is claimed twice.
QStringList reduccionReduccion()
{
    return {"S -> A | B", "A -> x", "B -> x"};
}

// Naming function passed to toStringEsperados: the end marker gets a readable phrase, and any
// other token is quoted, so + becomes '+'.
QString nombreDeToken(const QString& token)
{
    return token == "$" ? QString("final del fichero") : "'" + token + "'";
}

// Runs the table over a list of tokens as the parse driver does.
bool analiza(const gramatica& g, QStringList tokens)
{
    // The driver's end token; GetCodigoToken maps "EOF" to the same column as $.
    tokens.append("EOF");
    pilaSLR pila;
    // State 0 sits at the bottom of the stack; each reduce looks up its goto from whatever state
    // the pops uncover.
    pila.PUSH(0, 0, 0);
    int i = 0;
    // The step cap stops a table that loops without consuming input from hanging the test; running
    // out of steps counts as rejection.
    for (int paso = 0; paso < 1000; ++paso) {
        // Unknown tokens have no column (-1), so "id - id" stops here at the '-'.
        const int columna = g.GetCodigoToken(tokens.at(i));
        if (columna < 0)
            return false;
        // A cell holds the accept value, 0 for an error, a positive state to shift to, or minus a
        // rule number to reduce. For "id" in the expression grammar: id shifts to 12, and $ there
        // reduces rule 6 (F -> id).
        const int accion = g.GetElementoTablaSLR(pila.cima(), columna);
        if (accion == gramatica::aceptar)
            return true;
        if (accion == 0)
            return false;
        if (accion > 0) {
            pila.PUSH(accion, 1, i + 1);
            ++i;
            continue;
        }
        // A reduce pops one state per element of the rule, none for an empty rule, then takes the
        // goto on the rule's left variable. Continuing "id": pop back to state 0, goto on F is 11,
        // reduce rule 4 to T gives 10, reduce rule 2 to E gives state 1, where $ accepts.
        const int regla = -accion;
        for (int k = 0; k < g.GetNumElementosRegla(regla); ++k)
            pila.POP();
        const int destino = g.GetElementoTablaSLR(pila.cima(), g.GetCodigoVariable(regla));
        // A goto cell of 0 or below means the table has no transition, so the input is rejected.
        if (destino <= 0)
            return false;
        pila.PUSH(destino, 0, 0);
    }
    return false;
}

} // namespace

class TstTablaSLR : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row text lists one state's non-zero cells as symbol:value in column order; columnas is
    // the symbol set joined with ", ", in these cases terminals, then $, then variables.
    void tabla_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("columnas");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("conflictos");

        // In state 4 (E + T complete) rule 1 is reduced on +, ) and $, the FOLLOW of E, while *
        // still shifts to state 5.
        QTest::addRow("expressions") << prueba::expresiones() << "+, *, (, ), id, $, E, T, F"
                                     << QStringList{
                                            "(:7 id:12 E:2 T:10 F:11",
                                            "+:3",
                                            "+:3",
                                            "(:7 id:12 T:4 F:11",
                                            "+:-1 *:5 ):-1 $:-1",
                                            "(:7 id:12 F:6",
                                            "+:-3 *:-3 ):-3 $:-3",
                                            "(:7 id:12 E:8 T:10 F:11",
                                            "+:3 ):9",
                                            "+:-5 *:-5 ):-5 $:-5",
                                            "+:-2 *:5 ):-2 $:-2",
                                            "+:-4 *:-4 ):-4 $:-4",
                                            "+:-6 *:-6 ):-6 $:-6",
                                        }
                                     << QStringList(13, QString());
        QTest::addRow("right-recursive list")
            << prueba::listaRecursivaDerecha() << "a, $, L"
            << QStringList{"a:2", "", "a:2 $:-2 L:3", "$:-1"} << QStringList(4, QString());
        // State 0 both shifts a and reduces the empty rule 2 on $, which is how empty input
        // reaches acceptance.
        QTest::addRow("empty rule") << prueba::conVacia() << "a, $, S"
                                    << QStringList{"a:2 $:-2", "", "a:2 $:-2 S:3", "$:-1"}
                                    << QStringList(4, QString());
        // The first complete item keeps the cell; the later one is recorded.
        QTest::addRow("reduce-reduce")
            << reduccionReduccion() << "x, $, S, A, B"
            << QStringList{"x:3 A:2 B:4", "", "$:-1", "$:-3", "$:-2"}
            << QStringList{"", "", "", "$:4", ""};
        // Row 3 keeps the shift on e, and the conflicts row records the displaced rule, 2, in that
        // column.
        QTest::addRow("shift-reduce, shift first")
            << desplazamientoPrimero() << "i, e, o, $, S"
            << QStringList{"i:2 o:6", "", "i:2 o:6 S:3", "e:4 $:-2", "i:2 o:6 S:5", "e:-1 $:-1", "e:-3 $:-3"}
            << QStringList{"", "", "", "e:2", "", "", ""};
        // The same rules in another order: row 3 ends with the shift on e, and rule 1 is reduced
        // only on $. Nothing is recorded, so the order of items decides whether this conflict is
        // reported.
        QTest::addRow("shift-reduce, reduce first")
            << reduccionPrimero() << "i, e, o, $, S"
            << QStringList{"i:2 o:6", "", "i:2 o:6 S:3", "e:4 $:-1", "i:2 o:6 S:5", "e:-2 $:-2", "e:-3 $:-3"}
            << QStringList(7, QString());
        // A has two FOLLOW sets, both holding x: the same reduce written twice
        // is no conflict.
        QTest::addRow("same reduce twice")
            << QStringList{"S -> A x", "A -> a", "S -> b", "A -> c"} << "x, a, b, c, $, S, A"
            << QStringList{"a:4 A:2", "", "x:3", "$:-1", "x:-2"} << QStringList(5, QString());
    }
    // After construye succeeds (an empty message), the column set, the row and column counts, and
    // every row of both the action table and the conflict table must match.
    void tabla()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, columnas);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, conflictos);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.construye(), QString());
        QCOMPARE(g.simbolosTabla().toStringConjunto(), columnas);
        QCOMPARE(g.GetDimensionFilasSLR(), filas.size());
        QCOMPARE(g.GetDimensionColumnasSLR(), g.GetNumSimbolos());
        for (int r = 0; r < filas.size(); ++r) {
            QCOMPARE(prueba::textoFila(g, r, g.tablaSLR()), filas.at(r));
            QCOMPARE(prueba::textoFila(g, r, g.tablaConflictos()), conflictos.at(r));
        }
    }

    void parses_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("aceptada");
        QTest::addRow("sum and product") << prueba::expresiones() << "id + id * id" << true;
        QTest::addRow("parentheses") << prueba::expresiones() << "( id + id ) * id" << true;
        QTest::addRow("left recursion") << prueba::expresiones() << "id + id + id" << true;
        QTest::addRow("dangling operator") << prueba::expresiones() << "id +" << false;
        QTest::addRow("two operands") << prueba::expresiones() << "id id" << false;
        // With no tokens, analiza sees only EOF; row 0 of this grammar has no $ cell.
        QTest::addRow("nothing") << prueba::expresiones() << "" << false;
        QTest::addRow("unknown token") << prueba::expresiones() << "id - id" << false;
        // Accepted through the empty rule's reduce on $ in state 0.
        QTest::addRow("empty rule, nothing") << prueba::conVacia() << "" << true;
        QTest::addRow("empty rule, three") << prueba::conVacia() << "a a a" << true;
        QTest::addRow("right recursion") << prueba::listaRecursivaDerecha() << "a a" << true;
        QTest::addRow("right recursion, nothing") << prueba::listaRecursivaDerecha() << "" << false;
    }
    void parses()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QString, entrada);
        QFETCH(bool, aceptada);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.construye(), QString());
        // SkipEmptyParts turns "" into an empty list rather than a list with one empty token.
        QCOMPARE(analiza(g, entrada.split(' ', Qt::SkipEmptyParts)), aceptada);
    }

    // GetElementoTablaSLR answers two cells that the stored table does not hold: the goto on the
    // start variable from state 0 reads 1, and $ in state 1 accepts (1000), while tablaSLR still
    // stores 2. tablaSLR().valor counts rows and columns from 1, so valor(1, 7) is state 0's E
    // column.
    void builtInEntries()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        QCOMPARE(g.construye(), QString());
        QCOMPARE(g.GetElementoTablaSLR(0, 6), 1);     // goto on E from state 0
        QCOMPARE(g.GetElementoTablaSLR(1, 5), 1000);  // accept on $ in state 1
        QCOMPARE(g.GetElementoTablaSLR(1, 0), 3);
        QCOMPARE(g.GetElementoTablaSLR(0, 2), 7);
        QCOMPARE(g.GetElementoTablaSLR(10, 0), -2);
        QCOMPARE(g.GetElementoTablaSLR(2, 5), 0);
        QCOMPARE(g.tablaSLR().valor(1, 7), 2);        // the stored cell stays
        QCOMPARE(g.tablaSLR().valor(2, 6), 0);
        // Indices past the 13 states or 9 columns, or negative ones, throw std::out_of_range
        // instead of reading 0.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetElementoTablaSLR(13, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetElementoTablaSLR(0, 9));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetElementoTablaSLR(0, -1));
    }

    // Token lookup is exact and case-sensitive; "EOF" and "$" both give end column 5.
    // GetCodigoVariable takes a rule number and returns its left variable's column: rule 1 (E)
    // gives 6, rule 4 (T) gives 7, rule 6 (F) gives 8.
    void codigos()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        g.construye();
        QCOMPARE(g.GetCodigoToken("EOF"), 5);
        QCOMPARE(g.GetCodigoToken("$"), 5);
        QCOMPARE(g.GetCodigoToken("id"), 4);
        QCOMPARE(g.GetCodigoToken("num"), -1);
        QCOMPARE(g.GetCodigoToken("Id"), -1);
        QCOMPARE(g.GetCodigoVariable(1), 6);
        QCOMPARE(g.GetCodigoVariable(4), 7);
        QCOMPARE(g.GetCodigoVariable(6), 8);
        QCOMPARE(g.GetCodigoVariable(7), -1); // a free slot
    }

    // Record fields in order: kind, state, column, symbol, the action kept in the cell, and the
    // rule whose action was set aside.
    void conflictDiagnostics_data()
    {
        QTest::addColumn<QStringList>("reglas");
        QTest::addColumn<QList<conflictoSLR>>("esperados");
        QTest::addRow("none") << prueba::expresiones() << QList<conflictoSLR>{};
        QTest::addRow("reduce-reduce")
            << reduccionReduccion()
            << QList<conflictoSLR>{{conflictoSLR::ReduccionReduccion, 3, 1, "$", -3, 4}};
        QTest::addRow("shift-reduce")
            << desplazamientoPrimero()
            << QList<conflictoSLR>{{conflictoSLR::DesplazamientoReduccion, 3, 1, "e", 4, 2}};
        QTest::addRow("overwritten reduce is not recorded") << reduccionPrimero() << QList<conflictoSLR>{};
        // Rules 4, 5 and 6 all complete on $ in state 3. The cell keeps -4 from A -> x, and the
        // single record names rule 6; rule 5 appears in none.
        QTest::addRow("three reduces, the last rule stays")
            << QStringList{"S -> A | B | C", "A -> x", "B -> x", "C -> x"}
            << QList<conflictoSLR>{{conflictoSLR::ReduccionReduccion, 3, 1, "$", -4, 6}};
    }
    void conflictDiagnostics()
    {
        QFETCH(QStringList, reglas);
        QFETCH(QList<conflictoSLR>, esperados);
        gramatica g;
        prueba::cargaReglas(g, reglas);
        QCOMPARE(g.construye(), QString());
        const QList<conflictoSLR> conflictos = g.conflictos();
        // Count and order of the records must match, and each field is compared on its own.
        QCOMPARE(conflictos.size(), esperados.size());
        for (int i = 0; i < conflictos.size(); ++i) {
            QCOMPARE(conflictos.at(i).tipo, esperados.at(i).tipo);
            QCOMPARE(conflictos.at(i).estado, esperados.at(i).estado);
            QCOMPARE(conflictos.at(i).columna, esperados.at(i).columna);
            QCOMPARE(conflictos.at(i).simbolo, esperados.at(i).simbolo);
            QCOMPARE(conflictos.at(i).accion, esperados.at(i).accion);
            QCOMPARE(conflictos.at(i).reglaRecogida, esperados.at(i).reglaRecogida);
        }
    }

    // A state's expected terminals are those with a non-zero cell, in column order, named by the
    // naming function and joined with ", ". Gotos on variables are left out, and so is $ in a
    // built table even where it has a reduce, as state 4 shows.
    void esperados_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("texto");
        QTest::addRow("state 0") << 0 << "'(', 'id'";
        QTest::addRow("state 4 never lists $") << 4 << "'+', '*', ')'";
        QTest::addRow("state 8") << 8 << "'+', ')'";
    }
    void esperados()
    {
        QFETCH(int, estado);
        QFETCH(QString, texto);
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        g.construye();
        QCOMPARE(g.toStringEsperados(estado, nombreDeToken), texto);
    }

    // The lexer names each expected terminal: its pseudo token, else its
    // readable form between quotes.
    void esperadosWithTheLexer()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::expresiones());
        g.construye();
        pilaTokens lexer;
        QCOMPARE(lexer.SetOperador("\\+", "+", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\*", "*", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\(", "(", false, ""), QString());
        QCOMPARE(lexer.SetOperador("\\)", ")", false, ""), QString());
        QCOMPARE(lexer.SetER("[a-z]+", "id", true, false, "identificador", 0, 0, -1), QString());
        // Operators come out quoted, while id is shown by the name given to SetER, unquoted.
        QCOMPARE(g.toStringEsperados(0, lexer), QString("'(', identificador"));
        QCOMPARE(g.toStringEsperados(4, lexer), QString("'+', '*', ')'"));
    }

    // State 3 of this grammar has only the $ reduce and state 1 has no cells, so both give an
    // empty text; state 4 is past the last row and throws.
    void esperadosOnlyOnEndIsEmpty()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::listaRecursivaDerecha());
        g.construye();
        QCOMPARE(g.toStringEsperados(3, nombreDeToken), QString());
        QCOMPARE(g.toStringEsperados(1, nombreDeToken), QString());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.toStringEsperados(4, nombreDeToken));
    }

    // A table loaded entry by entry, as a language module does, with the
    // column symbols registered in column order.
    void loadedTable()
    {
        gramatica g;
        g.SetRegla("S", "a");
        // Three states by three columns. The symbols registered afterwards fix the columns: a at
        // 0, $ at 1, S at 2.
        g.SetDimensionTablaSLR(3, 3);
        // SetElementoTablaSLR counts from 1 and GetElementoTablaSLR from 0, so the cell (1, 1) is
        // read back at (0, 0).
        g.SetElementoTablaSLR(1, 1, 2);
        g.SetElementoTablaSLR(3, 2, -1);
        g.SetElementoTablaSLR(2, 2, 1000);
        g.SetSimbolo("a");
        g.SetSimbolo("$");
        g.SetSimbolo("S");
        QCOMPARE(g.GetDimensionFilasSLR(), 3);
        QCOMPARE(g.GetDimensionColumnasSLR(), 3);
        QCOMPARE(g.GetElementoTablaSLR(0, 0), 2);
        // This cell was never set; it is the same built-in goto on the start variable from state 0
        // as in a built table.
        QCOMPARE(g.GetElementoTablaSLR(0, 2), 1);
        QCOMPARE(g.GetElementoTablaSLR(1, 1), 1000);
        QCOMPARE(g.GetElementoTablaSLR(2, 1), -1);
        // $ was registered second, so the end column is 1; rule 1's variable S sits in column 2.
        QCOMPARE(g.GetCodigoToken("EOF"), 1);
        QCOMPARE(g.GetCodigoVariable(1), 2);
        // "$" is a terminal of a loaded table, so its column is listed.
        QCOMPARE(g.toStringEsperados(2, nombreDeToken), QString("final del fichero"));
        // Row 4 is past three rows, and column 0 is below the 1-based range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.SetElementoTablaSLR(4, 1, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.SetElementoTablaSLR(1, 0, 1));
    }

    void tableBeforeAnyBuildIsAnError()
    {
        // Without SetDimensionTablaSLR or a build there is no table, and registering a symbol does
        // not make reads or the expected-token text succeed.
        gramatica g;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.SetElementoTablaSLR(1, 1, 1));
        g.SetSimbolo("a");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.GetElementoTablaSLR(0, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.toStringEsperados(0, nombreDeToken));
    }

    // Symbols registered before a build keep their place in front.
    void registeredSymbolsStayInFront()
    {
        gramatica g;
        prueba::cargaReglas(g, prueba::listaRecursivaDerecha());
        // The three build steps run separately so that a symbol can be registered between the
        // automaton and the table.
        QCOMPARE(g.creaConjuntos(), QString());
        QCOMPARE(g.creaAutomata(), QString());
        g.SetSimbolo("z");
        QCOMPARE(g.creaTablaSLR(), QString());
        // z keeps column 0 and pushes the grammar's symbols one column right; row 2 reads as in
        // the right-recursive case, with z empty.
        QCOMPARE(g.simbolosTabla().toStringConjunto(), QString("z, a, $, L"));
        QCOMPARE(g.GetDimensionColumnasSLR(), 4);
        QCOMPARE(prueba::textoFila(g, 2, g.tablaSLR()), QString("a:2 $:-2 L:3"));
    }
};

QTEST_APPLESS_MAIN(TstTablaSLR)
#include "tst_tabla_slr.moc"
