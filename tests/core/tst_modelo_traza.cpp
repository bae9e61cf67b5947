// The trace tree: roots per run, instruction nodes, register nodes, the
// switches, clearing, keys beyond the old counter widths and the item model.
#include "core/EstadoMaquina.h"
#include "core/Maquina.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "core/SiguienteInstruccion.h"
#include "core/TrazaEjecucion.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using L = EstadoMaquina::Lectura;

/// A machine and the trace hooks over it.
struct Banco {
    // Members are initialised in declaration order, so maquina must come before the reference into
    // it, and traza before the tree reference it yields.
    Maquina maquina;
    EstadoMaquina& estado = maquina.estado;
    TrazaEjecucion traza{maquina};
    ModeloTraza& arbol = traza.traza();

    // Each bench starts with the grid restored to its default register set.
    Banco() { traza.grid().restauraGrid(ModeloGridTraza::registrosPorDefecto()); }

    /// One step as the executor makes it, without the next-instruction panel:
    /// the root hook, then the readouts change, then the node hook.
    void paso(const QString& texto, int clase, const QList<QPair<L, QString>>& cambios = {})
    {
        traza.antesDeCaptar();
        // Readouts are set through the machine state between the two hooks, so the root keeps the
        // value read before the step and register nodes read the new ones.
        for (const auto& c : cambios)
            estado.fija(c.first, c.second);
        traza.instruccionEjecutada(texto, clase);
    }
    QModelIndex raiz(int fila) const { return arbol.index(fila, 0); }
    QModelIndex nodo(int raizFila, int fila) const { return arbol.index(fila, 0, raiz(raizFila)); }
    // Collects the display text of each child of padre; an invalid index lists the roots.
    QStringList hijos(const QModelIndex& padre) const
    {
        QStringList t;
        for (int i = 0; i < arbol.rowCount(padre); ++i)
            t << arbol.index(i, 0, padre).data().toString();
        return t;
    }
};

} // namespace

class TstModeloTraza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void primerPasoTrasReset()
    {
        Banco b;
        // After the reset PC reads 0100h; the step moves it to 0102h, but the root already took
        // its text in antesDeCaptar.
        b.estado.reinicia(QStringLiteral("0100"));
        b.paso(QStringLiteral("MVI 3Fh, A"), 5, {{L::I_A, "3Fh"}, {L::I_PC, "0102h"}});

        QCOMPARE(b.arbol.rowCount(), 1);
        const QModelIndex r = b.raiz(0);
        QCOMPARE(r.data().toString(), QStringLiteral("PC=0100h"));
        // Root keys count from R1 and instruction keys from I0; a root comes expanded, an
        // instruction node does not.
        QCOMPARE(r.data(ModeloTraza::rolClave).toString(), QStringLiteral("R1"));
        QCOMPARE(r.data(ModeloTraza::rolClase).toInt(), ModeloTraza::claseRaiz);
        QCOMPARE(r.data(ModeloTraza::rolExpandido).toBool(), true);
        QCOMPARE(b.arbol.rowCount(r), 1);
        const QModelIndex n = b.nodo(0, 0);
        QCOMPARE(n.data().toString(), QStringLiteral("MVI 3Fh, A"));
        QCOMPARE(n.data(ModeloTraza::rolClave).toString(), QStringLiteral("I0"));
        QCOMPARE(n.data(ModeloTraza::rolClase).toInt(), 5);
        QCOMPARE(n.data(ModeloTraza::rolExpandido).toBool(), false);
        QCOMPARE(b.arbol.rowCount(n), 0); // no register nodes unless chosen
        QCOMPARE(b.arbol.contadorTraza, 1);
        QCOMPARE(b.arbol.contadorInstrucciones, 1);
        QVERIFY(b.arbol.nodoTrazaAbierto);
    }

    void nodosDeRegistros()
    {
        Banco b;
        b.arbol.setEstados(true);
        b.paso(QStringLiteral("POP A"), 13,
               {{L::I_A, "12h"}, {L::I_B, "01h"}, {L::I_C, "02h"}, {L::I_D, "03h"}, {L::I_E, "04h"},
                {L::I_SPH, "00h"}, {L::I_SPL, "10h"}, {L::I_PC, "0001h"}, {L::I_FZ, "1"}, {L::I_FC, "0"},
                {L::I_FO, "1"}, {L::I_FI, "0"}});
        const QModelIndex n = b.nodo(0, 0);
        // Register children come in a fixed order, PC, A to E, FZ, FC, FO, FI, then SP joined from
        // its two halves: 00h and 10h give 0010h.
        QCOMPARE(b.hijos(n), QStringList({"PC=0001h", "A=12h", "B=01h", "C=02h", "D=03h", "E=04h", "FZ=1",
                                          "FC=0", "FO=1", "FI=0", "SP=0010h"}));
        const QModelIndex registro = b.arbol.index(1, 0, n);
        // Register rows carry neither class nor key and are flagged as never having children;
        // their parent is the instruction node, whose parent is the root.
        QVERIFY(!registro.data(ModeloTraza::rolClase).isValid());
        QVERIFY(!registro.data(ModeloTraza::rolClave).isValid());
        QVERIFY(b.arbol.flags(registro) & Qt::ItemNeverHasChildren);
        QCOMPARE(registro.parent(), n);
        QCOMPARE(n.parent(), b.raiz(0));
    }

    void estadosConTextosInusuales()
    {
        // Whatever a readout holds is what its node shows.
        Banco b;
        b.arbol.setEstados(true);
        b.paso(QStringLiteral("NOP"), 15,
               {{L::I_A, "zz"}, {L::I_FZ, ""}, {L::I_SPH, "7Fh"}, {L::I_SPL, "a0h"}, {L::I_PC, "00FFh"}});
        b.paso(QStringLiteral("NOP"), 15, {{L::I_A, "05h"}, {L::I_FZ, "0"}, {L::I_SPL, "A0h"}});
        // Readouts are shown as held: zz and an empty FZ pass unchanged, SP joins 7Fh and a0h as
        // 7Fa0h, and readouts never set keep the fresh machine's values.
        QCOMPARE(b.hijos(b.nodo(0, 0)),
                 QStringList({"PC=00FFh", "A=zz", "B=00h", "C=00h", "D=00h", "E=00h", "FZ=", "FC=0", "FO=0",
                              "FI=1", "SP=7Fa0h"}));
        // The second node sees only what the second step changed; SPH stays 7Fh, so SP reads
        // 7FA0h.
        QCOMPARE(b.hijos(b.nodo(0, 1)),
                 QStringList({"PC=00FFh", "A=05h", "B=00h", "C=00h", "D=00h", "E=00h", "FZ=0", "FC=0", "FO=0",
                              "FI=1", "SP=7FA0h"}));
    }

    void estadosSoloDondeSeEligieron()
    {
        Banco b;
        b.paso(QStringLiteral("NOP"), 15);
        b.arbol.setEstados(true);
        b.paso(QStringLiteral("NOP"), 15);
        b.arbol.setEstados(false);
        b.paso(QStringLiteral("NOP"), 15);
        // States are taken only on steps made while the switch is on; turning it off leaves the
        // middle node's eleven register rows in place.
        QCOMPARE(b.arbol.rowCount(b.nodo(0, 0)), 0);
        QCOMPARE(b.arbol.rowCount(b.nodo(0, 1)), 11);
        QCOMPARE(b.arbol.rowCount(b.nodo(0, 2)), 0);
    }

    void unaRaizPorEjecucion()
    {
        Banco b;
        b.estado.reinicia(QStringLiteral("0200"));
        b.paso(QStringLiteral("NOP"), 15, {{L::I_PC, "0201h"}});
        b.paso(QStringLiteral("NOP"), 15, {{L::I_PC, "0202h"}});
        // RESET (or an edit of PC) closes the root: the next step opens R2.
        b.estado.reinicia(QStringLiteral("0300"));
        // With the flag cleared, the next root hook opens R2 and reads PC from the new reset,
        // 0300h; instruction keys run on across roots, so STI is I2.
        b.arbol.nodoTrazaAbierto = false;
        b.paso(QStringLiteral("STI"), 8, {{L::I_PC, "0301h"}});

        QCOMPARE(b.arbol.rowCount(), 2);
        QCOMPARE(b.hijos(QModelIndex()), QStringList({"PC=0200h", "PC=0300h"}));
        QCOMPARE(b.raiz(1).data(ModeloTraza::rolClave).toString(), QStringLiteral("R2"));
        QCOMPARE(b.arbol.rowCount(b.raiz(0)), 2);
        QCOMPARE(b.nodo(0, 1).data(ModeloTraza::rolClave).toString(), QStringLiteral("I1"));
        QCOMPARE(b.nodo(1, 0).data(ModeloTraza::rolClave).toString(), QStringLiteral("I2"));
        QCOMPARE(b.nodo(1, 0).data().toString(), QStringLiteral("STI"));
        QCOMPARE(b.arbol.contadorTraza, 2);
        QCOMPARE(b.arbol.contadorInstrucciones, 3);
    }

    void arbolDeshabilitado()
    {
        Banco b;
        // The spy counts deshabilitadoCambiado emissions, one for each setDeshabilitado call in
        // this test.
        QSignalSpy cambio(&b.arbol, &ModeloTraza::deshabilitadoCambiado);
        b.paso(QStringLiteral("NOP"), 15);
        QVERIFY(b.arbol.nodoTrazaAbierto);
        QVERIFY(b.arbol.estadosHabilitado());

        b.arbol.setDeshabilitado(true);
        QCOMPARE(cambio.count(), 1);
        QVERIFY(!b.arbol.nodoTrazaAbierto); // switching off closes the root
        QVERIFY(!b.arbol.estadosHabilitado());
        // While disabled the tree neither grows nor counts, yet each step still adds one grid row.
        const qint64 grid = b.traza.grid().filas();
        b.paso(QStringLiteral("CLI"), 8);
        b.paso(QStringLiteral("STI"), 8);
        QCOMPARE(b.arbol.rowCount(), 1);
        QCOMPARE(b.arbol.rowCount(b.raiz(0)), 1);
        QCOMPARE(b.arbol.contadorTraza, 1);
        QCOMPARE(b.arbol.contadorInstrucciones, 1);
        QVERIFY(!b.arbol.nodoTrazaAbierto);
        QCOMPARE(b.traza.grid().filas(), grid + 2); // the grid goes on

        b.arbol.setDeshabilitado(false);
        QVERIFY(b.arbol.estadosHabilitado());
        b.paso(QStringLiteral("NOP"), 15);
        QCOMPARE(b.arbol.rowCount(), 2); // a fresh root
        // The instruction counter resumes where it stopped, so the first node after re-enabling is
        // I1.
        QCOMPARE(b.nodo(1, 0).data(ModeloTraza::rolClave).toString(), QStringLiteral("I1"));
        QCOMPARE(cambio.count(), 2);
    }

    void borraTraza()
    {
        Banco b;
        b.paso(QStringLiteral("NOP"), 15);
        b.paso(QStringLiteral("NOP"), 15);
        const qint64 filasGrid = b.traza.grid().filas();
        b.traza.borraTraza();
        // Clearing empties the tree, resets both counters, closes the root and blanks the
        // next-instruction panel to empty text and class 0, so the next step starts again at R1
        // and I0.
        QCOMPARE(b.arbol.rowCount(), 0);
        QCOMPARE(b.arbol.numeroNodos(), 0);
        QCOMPARE(b.arbol.contadorTraza, 0);
        QCOMPARE(b.arbol.contadorInstrucciones, 0);
        QVERIFY(!b.arbol.nodoTrazaAbierto);
        QCOMPARE(b.traza.grid().filas(), filasGrid); // the grid keeps its rows
        QCOMPARE(b.traza.siguiente().texto(), QString());
        QCOMPARE(b.traza.siguiente().clase(), 0);

        b.paso(QStringLiteral("NOP"), 15);
        QCOMPARE(b.raiz(0).data(ModeloTraza::rolClave).toString(), QStringLiteral("R1"));
        QCOMPARE(b.nodo(0, 0).data(ModeloTraza::rolClave).toString(), QStringLiteral("I0"));
    }

    void contadoresSinDesbordamiento()
    {
        // Keys go on past 32767 roots and 2^31 instructions.
        Banco b;
        // Opening a root increments contadorTraza before naming it, so 32767 becomes R32768, while
        // a node takes the instruction counter before incrementing it: the two nodes get
        // 2147483647 and 2147483648, leaving 2147483649 in a 64-bit counter.
        b.arbol.contadorTraza = 32767;
        b.arbol.contadorInstrucciones = 2147483647;
        b.paso(QStringLiteral("NOP"), 15);
        b.paso(QStringLiteral("NOP"), 15);
        QCOMPARE(b.raiz(0).data(ModeloTraza::rolClave).toString(), QStringLiteral("R32768"));
        QCOMPARE(b.nodo(0, 1).data(ModeloTraza::rolClave).toString(), QStringLiteral("I2147483648"));
        QCOMPARE(b.arbol.contadorInstrucciones, Q_INT64_C(2147483649));
    }

    void nodoSinRaizAbreUna()
    {
        // The open-root flag says a root exists but the tree is empty: the
        // node still gets a root rather than being lost.
        Banco b;
        b.arbol.nodoTrazaAbierto = true;
        b.estado.fija(L::I_PC, QStringLiteral("0005h"));
        b.paso(QStringLiteral("NOP"), 15);
        QCOMPARE(b.arbol.rowCount(), 1);
        // The new root reads PC from the state as it stands at the step, 0005h.
        QCOMPARE(b.raiz(0).data().toString(), QStringLiteral("PC=0005h"));
        QCOMPARE(b.arbol.rowCount(b.raiz(0)), 1);
    }

    void modeloCoherente()
    {
        Banco b;
        // The tester, attached before any step, checks each insertion and reset against the
        // item-model rules and fails the test through QtTest on any breach.
        auto tester = std::make_unique<QAbstractItemModelTester>(
            &b.arbol, QAbstractItemModelTester::FailureReportingMode::QtTest);
        b.paso(QStringLiteral("NOP"), 15);
        b.arbol.setEstados(true);
        b.paso(QStringLiteral("ADD B"), 1);
        // A root left without nodes (a step that failed after the root).
        b.arbol.nodoTrazaAbierto = false;
        // Clearing the flag first lets antesDeCaptar open root 2; clearing it again makes the
        // following step open root 3, so root 2 keeps no children.
        b.traza.antesDeCaptar();
        b.arbol.nodoTrazaAbierto = false;
        b.paso(QStringLiteral("SUB B"), 2);
        b.paso(QStringLiteral("CMP B"), 3);
        QCOMPARE(b.arbol.rowCount(), 3);
        QCOMPARE(b.arbol.rowCount(b.raiz(1)), 0);
        QCOMPARE(b.arbol.rowCount(b.raiz(2)), 2);
        QCOMPARE(b.nodo(2, 1).parent(), b.raiz(2));
        // CMP B ran with states on, so it has eleven register rows; row 10, SP, reports
        // instruction row 1 as its parent.
        QCOMPARE(b.arbol.index(10, 0, b.nodo(2, 1)).parent().row(), 1);
        // Keys run over all roots: NOP is I0, ADD I1, SUB I2 and CMP I3.
        QCOMPARE(b.nodo(2, 1).data(ModeloTraza::rolClave).toString(), QStringLiteral("I3"));
        // An empty root yields an invalid index for any row.
        QVERIFY(!b.arbol.index(1, 0, b.raiz(1)).isValid());
        // Clearing and stepping again with the tester still attached checks a full reset followed
        // by fresh inserts.
        b.traza.borraTraza();
        b.paso(QStringLiteral("NOP"), 15);
    }

    void muchosNodosConTextosRepetidos()
    {
        Banco b;
        // Even steps add JZ with class 7 and odd ones DER C with class 2, all under one root, so
        // row 998 is JZ and row 999 DER C.
        for (int i = 0; i < 1000; ++i)
            b.paso(i % 2 ? QStringLiteral("DER C") : QStringLiteral("JZ [0100h]"), i % 2 ? 2 : 7);
        QCOMPARE(b.arbol.numeroNodos(), 1000);
        QCOMPARE(b.nodo(0, 998).data().toString(), QStringLiteral("JZ [0100h]"));
        QCOMPARE(b.nodo(0, 999).data().toString(), QStringLiteral("DER C"));
        QCOMPARE(b.nodo(0, 999).data(ModeloTraza::rolClase).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TstModeloTraza)
#include "tst_modelo_traza.moc"
