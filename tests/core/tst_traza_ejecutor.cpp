// The trace and the next-instruction panel on the real executor: for every
// opcode the panel's text before a step equals the trace text of that step,
// except where the executor only learns at run time what it shows; and the
// tree and grid rows a few real steps leave.
#include "platform/Hex.h"
#include "core/JuegoInstrucciones.h"
#include "tests/core/MaquinaPrueba.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "core/SiguienteInstruccion.h"
#include "core/TrazaEjecucion.h"

#include <QTest>

#include <memory>

namespace {

using L = EstadoMaquina::Lectura;

/// A machine whose executor writes into a TrazaEjecucion.
struct MaquinaTrazada {
    explicit MaquinaTrazada(ImagenCompartida& compartida)
        : m(compartida)
    {
        m.ejecutor.fijaGanchos(&traza);
        traza.grid().restauraGrid(ModeloGridTraza::registrosPorDefecto());
    }
    /// The text and class of the newest tree node.
    QString ultimoTexto() const
    {
        const QModelIndex raiz = arbol().index(arbol().rowCount() - 1, 0);
        return arbol().index(arbol().rowCount(raiz) - 1, 0, raiz).data().toString();
    }
    int ultimaClase() const
    {
        const QModelIndex raiz = arbol().index(arbol().rowCount() - 1, 0);
        return arbol().index(arbol().rowCount(raiz) - 1, 0, raiz).data(ModeloTraza::rolClase).toInt();
    }
    /// The Instrucción cell of the grid's newest row.
    QString ultimaFila() const { return traza.grid().textoCelda(traza.grid().filas() - 1, 6); }
    ModeloTraza& arbol() const { return traza.traza(); }

    MaquinaPrueba m;
    TrazaEjecucion traza{m.maquina};
};

} // namespace

class TstTrazaEjecutor : public QObject
{
    Q_OBJECT

    ImagenCompartida compartida;

private Q_SLOTS:
    void panelYTrazaCoinciden_data()
    {
        QTest::addColumn<int>("codigo");
        for (int c = 0; c < 256; ++c)
            QTest::addRow("%02X", c) << c;
    }
    void panelYTrazaCoinciden()
    {
        QFETCH(int, codigo);
        const Instruccion& ins = JuegoInstrucciones::instruccion(quint8(codigo));
        // Operand bytes that reach the edges: zero, all ones, INT 32 and 33,
        // ports free and connected.
        const int operandos[][2] = {{0x00, 0x00}, {0xFF, 0xFF}, {0x20, 0x01}, {0x21, 0x10}, {0x0A, 0x80}};
        MaquinaTrazada t(compartida);
        for (const auto& op : operandos) {
            for (bool conectado : {false, true}) {
                t.m.maquina.puertos.fill(Maquina::puertoLibre);
                if (conectado)
                    t.m.maquina.puertos[size_t(op[0])] = QStringLiteral("X1");
                t.m.carga(0x0300, {codigo, op[0], op[1]});
                t.m.estado.reinicia(QStringLiteral("0300"));
                t.m.fija(L::I_SPH, QStringLiteral("20h")); // the stack away from the code
                const InstruccionDecodificada panel = SiguienteInstruccion::decodifica(t.m.maquina, QStringLiteral("0300"));
                QVERIFY(t.m.paso());

                QString texto = panel.texto;
                int clase = panel.clase;
                const QString n = QString::number(op[0]);
                if (!ins.valida()) {
                    QCOMPARE(panel.texto, QStringLiteral("Cód. Erroneo"));
                    texto = QStringLiteral("Código erroneo (") + Hex::texto(quint32(codigo), 2) + QStringLiteral("h)");
                } else if (ins.operacion == Operacion::INT && op[0] > 32) {
                    QCOMPARE(panel.texto, QStringLiteral("INT ") + n);
                    texto = QStringLiteral("DESBORDAMIENTO INT");
                } else if (ins.operacion == Operacion::IN && !conectado) {
                    QCOMPARE(panel.texto, QStringLiteral("IN ") + n);
                    QCOMPARE(panel.clase, 18);
                    texto = QStringLiteral("(IN ") + n + u')';
                    clase = 20;
                } else if (ins.operacion == Operacion::OUT && !conectado) {
                    QCOMPARE(panel.texto, QStringLiteral("OUT ") + n);
                    QCOMPARE(panel.clase, 19);
                    texto = QStringLiteral("(OUT ") + n + u')';
                    clase = 21;
                }
                QCOMPARE(t.ultimoTexto(), texto);
                QCOMPARE(t.ultimaClase(), clase);
                QCOMPARE(t.ultimaFila(), texto);
                // The panel then shows what stands at the new PC.
                const InstruccionDecodificada siguiente =
                    SiguienteInstruccion::decodifica(t.m.maquina, t.m.lee(L::I_PC));
                QCOMPARE(t.traza.siguiente().texto(), siguiente.texto);
                QCOMPARE(t.traza.siguiente().clase(), siguiente.clase);
            }
        }
    }

    void primerPasoTrasReset()
    {
        MaquinaTrazada t(compartida);
        t.m.carga(0x0100, {0x64, 0x3F, 0x74, 0xFF, 0x00});
        t.m.estado.reinicia(QStringLiteral("0100"));
        t.m.fija(L::I_FZ, QStringLiteral("1"));
        t.traza.grid().restauraGrid({"PC", "A", "RF", "Instrucción"});
        t.arbol().setEstados(true);
        QVERIFY(t.m.paso());

        const QModelIndex raiz = t.arbol().index(0, 0);
        QCOMPARE(raiz.data().toString(), QStringLiteral("PC=0100h"));
        QCOMPARE(raiz.data(ModeloTraza::rolClave).toString(), QStringLiteral("R1"));
        const QModelIndex nodo = t.arbol().index(0, 0, raiz);
        QCOMPARE(nodo.data().toString(), QStringLiteral("MVI 3Fh, A"));
        QCOMPARE(nodo.data(ModeloTraza::rolClave).toString(), QStringLiteral("I0"));
        QCOMPARE(nodo.data(ModeloTraza::rolClase).toInt(), 5);
        QCOMPARE(t.arbol().index(0, 0, nodo).data().toString(), QStringLiteral("PC=0102h"));
        QCOMPARE(t.arbol().index(1, 0, nodo).data().toString(), QStringLiteral("A=3Fh"));
        QStringList fila;
        for (int c = 0; c < 4; ++c)
            fila << t.traza.grid().textoCelda(1, c);
        QCOMPARE(fila, QStringList({"0102h", "3Fh", "09h", "MVI 3Fh, A"}));
        QCOMPARE(t.traza.siguiente().texto(), QStringLiteral("JMP [0100h]"));
        QCOMPARE(t.traza.siguiente().clase(), 7);

        // The jump runs under the same root; after it the panel shows MVI again.
        QVERIFY(t.m.paso());
        QCOMPARE(t.arbol().rowCount(), 1);
        QCOMPARE(t.arbol().rowCount(raiz), 2);
        QCOMPARE(t.traza.siguiente().texto(), QStringLiteral("MVI 3Fh, A"));
    }

    void pasoFallidoNoPierdeLaRaiz()
    {
        // A step whose memory cannot be read opens its root and stops; the
        // next step goes on under that root.
        MaquinaTrazada t(compartida);
        t.m.empiezaEn(QStringLiteral("0000"));
        auto banco = t.m.maquina.baseDatosMemoria.suelta();
        QVERIFY(!t.m.paso());
        QCOMPARE(t.m.dialogos.registros.size(), 1);
        QCOMPARE(t.arbol().rowCount(), 1);
        t.m.maquina.baseDatosMemoria.reemplaza(std::move(banco));
        QVERIFY(t.m.paso());
        QCOMPARE(t.arbol().rowCount(), 1);
        QCOMPARE(t.arbol().rowCount(t.arbol().index(0, 0)), 1);
        QCOMPARE(t.ultimoTexto(), QStringLiteral("MOV B, A"));
    }
};

QTEST_GUILESS_MAIN(TstTrazaEjecutor)
#include "tst_traza_ejecutor.moc"
