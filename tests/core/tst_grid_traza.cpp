// The trace grid: its columns from the followed registers, the cell of each
// header, the top-row rule, clearing and the item model.
#include "core/EstadoMaquina.h"
#include "core/Maquina.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "core/TrazaEjecucion.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

using L = EstadoMaquina::Lectura;

// Test bench: a machine, its readout state and a trace built on that machine, with references to
// the state and to the trace's grid so each test reaches them directly.
struct Banco {
    Maquina maquina;
    // Members are initialized in declaration order, so maquina must stay above this reference and
    // above traza, which is built from it.
    EstadoMaquina& estado = maquina.estado;
    TrazaEjecucion traza{maquina};
    ModeloGridTraza& grid = traza.grid();

    // One instruction as the trace sees it: antesDeCaptar before the fetch, then
    // instruccionEjecutada with the text and a class number, 15 unless given.
    void paso(const QString& texto, int clase = 15)
    {
        traza.antesDeCaptar();
        traza.instruccionEjecutada(texto, clase);
    }
    // Reads row f cell by cell across every current column; row 0 is the header row, whose cells
    // are the column names.
    QStringList fila(qint64 f) const
    {
        QStringList t;
        for (int c = 0; c < grid.columnas().size(); ++c)
            t << grid.textoCelda(f, c);
        return t;
    }
};

} // namespace

class TstGridTraza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnasPorDefecto()
    {
        Banco b;
        b.grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        const QStringList esperadas{"PC", "A", "B", "C", "D", "E", "Instrucción"};
        QCOMPARE(b.grid.columnas(), esperadas);
        QCOMPARE(b.fila(0), esperadas);
        // A fresh grid holds just the header row and no instruction rows.
        QCOMPARE(b.grid.filas(), 1);
        QCOMPARE(b.grid.columnCount(), 7);
        QCOMPARE(b.grid.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Instrucción"));
        // registrosSeguidos has nine slots whatever the toggles; slots without a column hold
        // "NULL".
        const std::array<QString, 9> seguidos{"PC", "A", "B", "C", "D", "E", "Instrucción", "NULL", "NULL"};
        QCOMPARE(b.grid.registrosSeguidos, seguidos);
    }

    void columnas_data()
    {
        QTest::addColumn<QStringList>("pulsados");
        QTest::addColumn<QStringList>("columnas");
        QTest::addRow("all nine") << QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción"}
                                  << QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción"};
        QTest::addRow("one") << QStringList{"Instrucción"} << QStringList{"Instrucción"};
        QTest::addRow("none") << QStringList{} << QStringList{};
        // A tenth toggle is dropped, since only nine slots exist.
        QTest::addRow("more than nine")
            << QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción", "X"}
            << QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción"};
    }
    void columnas()
    {
        QFETCH(QStringList, pulsados);
        QFETCH(QStringList, columnas);
        Banco b;
        b.grid.restauraGrid(pulsados);
        QCOMPARE(b.grid.columnas(), columnas);
        // Trace for the row "one": slot 0 holds "Instrucción" and slots 1 to 8 hold "NULL".
        for (int i = 0; i < 9; ++i)
            QCOMPARE(b.grid.registrosSeguidos[size_t(i)], i < columnas.size() ? columnas[i] : QStringLiteral("NULL"));
    }

    void celdas_data()
    {
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QStringList>("lecturas"); // PC A B C D E SPH SPL FZ FC FO FI
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("celdas");
        const QStringList normales{"0102h", "3Fh", "01h", "02h", "03h", "04h", "12h", "34h", "1", "0", "0", "1"};
        // RF is built from the four flags, each counting only when its text is exactly "1": FZ
        // weighs 8, FO 4, FC 2 and FI 1, so FZ=1 and FI=1 give 09h and all four give 0Fh.
        QTest::addRow("MVI with flags") << QStringList{"PC", "A", "RF", "Instrucción"} << normales
                                        << "MVI 3Fh, A" << QStringList{"0102h", "3Fh", "09h", "MVI 3Fh, A"};
        // SP takes the first two characters of SPH and of SPL and adds h: 12h and 34h give 1234h,
        // and "ABCDh" with "EFh" gives "ABEFh".
        QTest::addRow("every register")
            << QStringList{"PC", "SP", "A", "B", "C", "D", "E", "RF", "Instrucción"} << normales << "NOP"
            << QStringList{"0102h", "1234h", "3Fh", "01h", "02h", "03h", "04h", "09h", "NOP"};
        QTest::addRow("all flags")
            << QStringList{"RF"} << QStringList{"0000h", "00h", "00h", "00h", "00h", "00h", "00h", "00h", "1", "1", "1", "1"}
            << "STI" << QStringList{"0Fh"};
        // Headers are matched exactly: "X" and the lower-case "pc" both give empty cells.
        QTest::addRow("unknown header left empty")
            << QStringList{"X", "A", "pc"} << normales << "NOP" << QStringList{"", "3Fh", ""};
        QTest::addRow("flag not exactly 1 does not count")
            << QStringList{"RF", "SP"}
            << QStringList{"0000h", "00h", "00h", "00h", "00h", "00h", "ABCDh", "EFh", " 1", "1", "0", "x"}
            << "NOP" << QStringList{"02h", "ABEFh"};
        // PC and A are copied into their cells as they stand, without being put into normal form.
        QTest::addRow("unusual texts kept")
            << QStringList{"PC", "A"} << QStringList{"12", "3fh", "00h", "00h", "00h", "00h", "00h", "00h", "0", "0", "0", "1"}
            << "NOP" << QStringList{"12", "3fh"};
    }
    void celdas()
    {
        QFETCH(QStringList, columnas);
        QFETCH(QStringList, lecturas);
        QFETCH(QString, texto);
        QFETCH(QStringList, celdas);
        Banco b;
        b.grid.restauraGrid(columnas);
        const L orden[] = {L::I_PC, L::I_A, L::I_B, L::I_C, L::I_D, L::I_E,
                           L::I_SPH, L::I_SPL, L::I_FZ, L::I_FC, L::I_FO, L::I_FI};
        // The readouts are set between antesDeCaptar and instruccionEjecutada, and the new row
        // shows these values.
        b.traza.antesDeCaptar();
        for (int i = 0; i < 12; ++i)
            b.estado.fija(orden[i], lecturas[i]);
        b.traza.instruccionEjecutada(texto, 5);
        // One header row plus the row of the new instruction.
        QCOMPARE(b.grid.filas(), 2);
        QCOMPARE(b.fila(1), celdas);
        // Model row 0 is grid row 1: the item model leaves out the header row.
        for (int c = 0; c < celdas.size(); ++c)
            QCOMPARE(b.grid.index(0, c).data().toString(), celdas[c]);
        // The row keeps what the readouts held then.
        b.estado.reinicia(QStringLiteral("7777"));
        QCOMPARE(b.fila(1), celdas);
    }

    void filaSuperior_data()
    {
        QTest::addColumn<int>("instrucciones");
        QTest::addColumn<qint64>("superior");
        // With n rows counting the header, the top row stays 1 while n is at most 10 and is n - 9
        // after that: 11 rows give 2 and 101 rows give 92.
        QTest::addRow("9 rows") << 8 << qint64(1);
        QTest::addRow("10 rows") << 9 << qint64(1);
        QTest::addRow("11 rows") << 10 << qint64(2);
        QTest::addRow("12 rows") << 11 << qint64(3);
        QTest::addRow("101 rows") << 100 << qint64(92);
    }
    void filaSuperior()
    {
        QFETCH(int, instrucciones);
        QFETCH(qint64, superior);
        Banco b;
        b.grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        QSignalSpy cambio(&b.grid, &ModeloGridTraza::filaSuperiorCambiada);
        for (int i = 0; i < instrucciones; ++i)
            b.paso(QStringLiteral("NOP"));
        QCOMPARE(b.grid.filas(), instrucciones + 1);
        QCOMPARE(b.grid.filaSuperior(), superior);
        // The model index a view scrolls to shows that very row.
        QCOMPARE(b.grid.indiceSuperior().row(), int(superior - 1));
        // indiceFila maps a grid row to its model index, so the last grid row's index shows that
        // row's first cell.
        QCOMPARE(b.grid.indiceFila(b.grid.filas() - 1).data().toString(), b.grid.textoCelda(b.grid.filas() - 1, 0));
        // Row 0, the header, and any row past the end have no valid model index.
        QVERIFY(!b.grid.indiceFila(0).isValid());
        QVERIFY(!b.grid.indiceFila(b.grid.filas()).isValid());
        // filaSuperiorCambiada is emitted only once the top row moves off 1, and its last emission
        // carries the final top row.
        QCOMPARE(cambio.isEmpty(), superior == 1);
        if (!cambio.isEmpty())
            QCOMPARE(cambio.last().at(0).toLongLong(), superior);
    }

    void borrar()
    {
        Banco b;
        b.grid.restauraGrid({"PC", "Instrucción"});
        for (int i = 0; i < 12; ++i)
            b.paso(QStringLiteral("NOP"));
        // Twelve steps give 13 rows, so the top row is 13 - 9 = 4.
        QCOMPARE(b.grid.filaSuperior(), 4);
        // CLEAR of the grid: header and columns stay, the tree is untouched.
        b.grid.borraFilas();
        QCOMPARE(b.grid.filas(), 1);
        QCOMPARE(b.grid.filaSuperior(), 1);
        QCOMPARE(b.grid.columnas(), QStringList({"PC", "Instrucción"}));
        // The tree keeps one node per executed instruction, twelve here.
        QCOMPARE(b.traza.traza().numeroNodos(), 12);
        // A toggle change rebuilds the columns and discards the rows.
        b.paso(QStringLiteral("NOP"));
        b.grid.restauraGrid({"A"});
        QCOMPARE(b.grid.filas(), 1);
        QCOMPARE(b.grid.columnas(), QStringList({"A"}));
        // RESET and the tree's clear leave the grid alone.
        b.paso(QStringLiteral("NOP"));
        b.traza.borraTraza();
        b.estado.reinicia();
        // Clearing the tree and resetting the state leave both rows in place: the header and the
        // last instruction.
        QCOMPARE(b.grid.filas(), 2);
    }

    void gridDeshabilitado()
    {
        Banco b;
        b.grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        QSignalSpy cambio(&b.grid, &ModeloGridTraza::trazaSeriaCambiada);
        // While setTrazaSeria is true no grid row is added but the tree still takes the node; the
        // two calls give two trazaSeriaCambiada emissions.
        b.grid.setTrazaSeria(true);
        b.paso(QStringLiteral("NOP"));
        QCOMPARE(b.grid.filas(), 1);
        QCOMPARE(b.traza.traza().numeroNodos(), 1); // the tree goes on
        b.grid.setTrazaSeria(false);
        b.paso(QStringLiteral("NOP"));
        QCOMPARE(b.grid.filas(), 2);
        QCOMPARE(cambio.count(), 2);
    }

    void ambosDeshabilitados()
    {
        Banco b;
        b.grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        // With both the tree and the grid off, nothing is recorded anywhere and the instruction
        // counter stays at 0.
        b.traza.traza().setDeshabilitado(true);
        b.grid.setTrazaSeria(true);
        b.paso(QStringLiteral("NOP"));
        QCOMPARE(b.grid.filas(), 1);
        QCOMPARE(b.traza.traza().rowCount(), 0);
        QCOMPARE(b.traza.traza().contadorInstrucciones, 0);
    }

    void modeloCoherente()
    {
        Banco b;
        // The tester checks the model's invariants on each change it reports: row inserts, the
        // removals of borraFilas and the rebuild to zero columns.
        QAbstractItemModelTester tester(&b.grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        b.grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        for (int i = 0; i < 15; ++i)
            b.paso(QStringLiteral("ADD B"), 1);
        b.grid.borraFilas();
        b.paso(QStringLiteral("ADD B"), 1);
        b.grid.restauraGrid({});
        b.paso(QStringLiteral("ADD B"), 1);
        // After restauraGrid with no toggles a step still adds one model row, though it has no
        // columns.
        QCOMPARE(b.grid.rowCount(), 1);
        QCOMPARE(b.grid.columnCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstGridTraza)
#include "tst_grid_traza.moc"
