// The program table: registration, selection, deletion and what the panels
// and the PC box show.
#include "core/EstadoMaquina.h"
#include "panel/logica/TablaProgramas.h"

#include <QTest>

namespace {

// One call to registra held as data: the name, then the other four fields in the order registra
// takes its remaining arguments.
struct Programa {
    QString nombre;
    quint16 a;
    quint32 n;
    quint16 d;
    quint32 dd;
};

} // namespace

// Drives a TablaProgramas on its own, with a bare EstadoMaquina and no window. Each test reads the
// rows in programas, the four panel texts, the enable flags and the PC that the table writes into
// the state.
class TstTablaProgramas : public QObject
{
    Q_OBJECT

    QStringList paneles(const TablaProgramas& t)
    {
        // Panels in the order code start, code end, data start, data end. This is the same order
        // as columns 1 to 4 of a programas row, so one can be compared with the other.
        return {t.panel(TablaProgramas::DirINSTInicial), t.panel(TablaProgramas::DirINSTFinal),
                t.panel(TablaProgramas::DirDATOSInicial), t.panel(TablaProgramas::DirDATOSFinal)};
    }

private Q_SLOTS:
    void alEmpezar()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        t.limpia();
        QVERIFY(t.entradas().isEmpty());
        // Even with no program, every panel shows four zero digits rather than an empty text.
        QCOMPARE(paneles(t), QStringList({"0000", "0000", "0000", "0000"}));
        QVERIFY(!t.listaHabilitada());
        QVERIFY(!t.botonesHabilitados());
        // PC is moved off zero first, so that a reset to 0000 would show as a change.
        e.set_PC("1234");
        t.actualizaDatosProgramaActual();
        QCOMPARE(e.get_PC(), QString("1234")); // an empty list leaves PC alone
    }

    void direccionesFinales_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("dd");
        QTest::addColumn<QStringList>("fila");
        // Each end is start + length - 1 in four uppercase hex digits: 9000 + 16 - 1 = 900F, and
        // 0500 + 4 - 1 = 0503.
        QTest::addRow("code and data") << 0x9000 << 16 << 0x0500 << 4
                                       << QStringList({"9000", "900F", "0500", "0503"});
        // The end is taken modulo 10000h: F000 + 2000 - 1 = 10FFF, which shows as 0FFF.
        QTest::addRow("code wraps past FFFF") << 0xF000 << 0x2000 << 0 << 0
                                              << QStringList({"F000", "0FFF", "0000", "0000"});
        QTest::addRow("one byte at FFFF") << 0xFFFF << 1 << 0 << 0 << QStringList({"FFFF", "FFFF", "0000", "0000"});
        // A length of zero shows the end equal to the start, not start - 1.
        QTest::addRow("empty code and data") << 0x0100 << 0 << 0x0200 << 0
                                             << QStringList({"0100", "0100", "0200", "0200"});
        // A length of 65536 only fits because n is a quint32. It spans 0000 to FFFF.
        QTest::addRow("whole memory") << 0 << 65536 << 0 << 65536 << QStringList({"0000", "FFFF", "0000", "FFFF"});
    }
    void direccionesFinales()
    {
        QFETCH(int, a);
        QFETCH(int, n);
        QFETCH(int, d);
        QFETCH(int, dd);
        QFETCH(QStringList, fila);
        EstadoMaquina e;
        TablaProgramas t(e);
        QCOMPARE(t.registra("P.EJC", quint16(a), quint32(n), quint16(d), quint32(dd)),
                 TablaProgramas::Registro::Registrado);
        // Column 0 of a row holds the name, and columns 1 to 4 hold the addresses.
        QCOMPARE(t.programas[0][0], QString("P.EJC"));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(t.programas[0][size_t(c + 1)], fila[c]);
        t.seleccionaTrasCarga("P.EJC");
        QCOMPARE(paneles(t), fila);
        QCOMPARE(e.get_PC(), fila[0]);
        // I_PC is the PC text with an "h" appended.
        QCOMPARE(e.get_I_PC(), fila[0] + "h");
        QVERIFY(t.listaHabilitada());
    }

    void nombreRepetidoConservaDirecciones()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        t.registra("A", 0x1000, 4, 0, 0);
        // A repeated name is refused without touching the row: the panels still show A's first
        // range, 1000 to 1003.
        QCOMPARE(t.registra("A", 0x2000, 8, 0x300, 1), TablaProgramas::Registro::YaListado);
        QCOMPARE(t.entradas(), QStringList({"A"}));
        t.seleccionaTrasCarga("A");
        QCOMPARE(paneles(t), QStringList({"1000", "1003", "0000", "0000"}));
        // Names are compared with case.
        QCOMPARE(t.registra("a", 0x2000, 8, 0x300, 1), TablaProgramas::Registro::Registrado);
    }

    void trigesimoTerceroRechazado()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(t.registra(QString("P%1").arg(i), quint16(i), 1, 0, 0), TablaProgramas::Registro::Registrado);
        // With all 32 rows taken, admite still accepts a listed name, because a repeat needs no
        // new row. It refuses only new names.
        QVERIFY(!t.admite("OTRO"));
        QVERIFY(t.admite("P5"));
        QCOMPARE(t.registra("OTRO", 0, 1, 0, 0), TablaProgramas::Registro::TablaLlena);
        QCOMPARE(t.entradas().size(), 32);
        QCOMPARE(t.programas[31][0], QString("P31"));
    }

    void borrarYCargar()
    {
        // A, B, C loaded, A deleted, D loaded: B, C, D, each with its own row.
        EstadoMaquina e;
        TablaProgramas t(e);
        const QList<Programa> programas = {{"A", 0x1000, 2, 0, 0}, {"B", 0x2000, 3, 0x500, 2},
                                           {"C", 0x3000, 1, 0, 0}, {"D", 0x4000, 5, 0x600, 1}};
        for (int i = 0; i < 3; ++i) {
            t.habilitaBotones();
            t.registra(programas[i].nombre, programas[i].a, programas[i].n, programas[i].d, programas[i].dd);
            t.seleccionaTrasCarga(programas[i].nombre);
        }
        // Showing A and updating makes A the current program, so eliminaSeleccionado removes A and
        // not the last one loaded.
        t.fijaTextoMostrado("A");
        t.actualizaDatosProgramaActual();
        t.eliminaSeleccionado();
        QCOMPARE(t.entradas(), QStringList({"B", "C"}));
        QCOMPARE(t.textoMostrado(), QString("B")); // the first remaining entry
        // B's 3 code bytes end at 2002, and its 2 data bytes end at 0501.
        QCOMPARE(paneles(t), QStringList({"2000", "2002", "0500", "0501"}));
        QCOMPARE(e.get_PC(), QString("2000"));
        t.registra("D", 0x4000, 5, 0x600, 1);
        t.seleccionaTrasCarga("D");
        QCOMPARE(t.entradas(), QStringList({"B", "C", "D"}));
        QCOMPARE(t.programas[2][0], QString("D"));
        // After the deletion the rows are packed: D takes row 2 right after C, with no gap left
        // where A was.
        QVERIFY(t.programas[3][0].isEmpty());
        t.fijaTextoMostrado("C");
        t.actualizaDatosProgramaActual();
        QCOMPARE(paneles(t), QStringList({"3000", "3000", "0000", "0000"}));
        QCOMPARE(e.get_PC(), QString("3000"));
    }

    void borrarElUltimo()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        t.habilitaBotones();
        t.registra("A", 0x0100, 2, 0, 0);
        t.seleccionaTrasCarga("A");
        t.eliminaSeleccionado();
        QVERIFY(t.entradas().isEmpty());
        QCOMPARE(paneles(t), QStringList({"0000", "0000", "0000", "0000"}));
        // Deleting the last entry zeroes the panels, but PC keeps A's start.
        QCOMPARE(e.get_PC(), QString("0100")); // kept when the list empties
        QVERIFY(!t.listaHabilitada());
        QVERIFY(!t.botonesHabilitados());
        QVERIFY(t.programas[0][0].isEmpty());
    }

    void borrarTodos()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        t.habilitaBotones();
        t.registra("A", 0x0100, 2, 0, 0);
        t.registra("B", 0x0200, 2, 0, 0);
        t.seleccionaTrasCarga("B");
        t.eliminaTodos();
        QVERIFY(t.entradas().isEmpty());
        QVERIFY(t.programas[0][0].isEmpty() && t.programas[1][0].isEmpty());
        QCOMPARE(paneles(t), QStringList({"0000", "0000", "0000", "0000"}));
        QVERIFY(!t.botonesHabilitados());
        // PC keeps B's start, the last program selected before everything was deleted.
        QCOMPARE(e.get_PC(), QString("0200"));
    }

    void textoQueNoEsPrograma()
    {
        EstadoMaquina e;
        TablaProgramas t(e);
        t.registra("A", 0x0100, 2, 0x0300, 1);
        t.seleccionaTrasCarga("A");
        t.fijaTextoMostrado("Z");
        t.actualizaDatosProgramaActual();
        // A shown text that matches no entry leaves the panels at the last program's addresses. It
        // does empty PC, though, and I_PC then reads as zero.
        QCOMPARE(paneles(t), QStringList({"0100", "0101", "0300", "0300"}));
        QCOMPARE(e.get_PC(), QString());
        QCOMPARE(e.get_I_PC(), QString("0000h"));
    }
};

// The table needs no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TstTablaProgramas)
#include "tst_tabla_programas.moc"
