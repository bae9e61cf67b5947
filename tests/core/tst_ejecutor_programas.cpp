// Small programs run step by step, and what a failing memory image does to
// a step.
#include "core/ErrorMemoria.h"
#include "tests/core/MaquinaPrueba.h"
#include "tests/core/SesionMatada.h"

#include <QTest>

#include <sys/resource.h>

namespace {

using L = EstadoMaquina::Lectura;

/// What a step must leave on the panel.
struct Paso {
    const char* texto;
    const char* pc;  // I_PC
    const char* caja; // the PC box
    const char* a;
    const char* b;
    const char* spl;
    const char* fz;
};

} // namespace

class TstEjecutorProgramas : public QObject
{
    Q_OBJECT

    ImagenCompartida imagen;

    /// Steps through the table, checking each step's panel.
    void recorre(MaquinaPrueba& m, const std::vector<Paso>& pasos)
    {
        int n = 0;
        for (const Paso& p : pasos) {
            ++n;
            QVERIFY2(m.paso(), qPrintable(QString::number(n)));
            const QString ante = QStringLiteral("step %1 (%2): ").arg(n).arg(QString::fromUtf8(p.texto));
            QCOMPARE(ante + m.ganchos.texto, ante + QString::fromUtf8(p.texto));
            QCOMPARE(ante + m.lee(L::I_PC), ante + p.pc);
            QCOMPARE(ante + m.lee(L::PC), ante + p.caja);
            QCOMPARE(ante + m.lee(L::I_A), ante + p.a);
            QCOMPARE(ante + m.lee(L::I_B), ante + p.b);
            QCOMPARE(ante + m.lee(L::I_SPL), ante + p.spl);
            QCOMPARE(ante + m.lee(L::I_FZ), ante + p.fz);
        }
    }

private Q_SLOTS:
    void bucleConLlamada()
    {
        // Count A down from 3, calling a routine that copies A to B through
        // the stack and stores it, until A reaches zero.
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x64, 0x03,       // MVI 03h, A
                         0x7A, 0x0F, 0x02, // CALL [0210h]
                         0xA0,             // DER A
                         0x72, 0x0B, 0x01, // JZ [010Ch]
                         0x74, 0x01, 0x01, // JMP [0102h]
                         0xFF});           // NOP
        m.carga(0x0210, {0x55,             // PUSH A
                         0x5B,             // POP B
                         0x71, 0x00, 0x30, // STA 3000h
                         0x7B});           // RET
        m.empiezaEn(QStringLiteral("0100"));
        std::vector<Paso> pasos = {{"MVI 03h, A", "0102h", "0102", "03h", "00h", "00h", "0"}};
        const char* const valores[] = {"03h", "02h", "01h"};
        const char* const siguientes[] = {"02h", "01h", "00h"};
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            const char* a = valores[vuelta];
            const char* b = vuelta == 0 ? "00h" : valores[vuelta - 1];
            const char* fin = siguientes[vuelta];
            const char* fz = "0";
            pasos.push_back({"CALL [0210h]", "0210h", "0210h", a, b, "02h", fz});
            pasos.push_back({"PUSH A", "0211h", "0211", a, b, "03h", fz});
            pasos.push_back({"POP B", "0212h", "0212", a, a, "02h", fz});
            pasos.push_back({"STA 3000h", "0215h", "0215", a, a, "02h", fz});
            // The box keeps the address after RET until the next fetch.
            pasos.push_back({"RET", "0105h", "0216", a, a, "00h", fz});
            const char* fzFin = vuelta == 2 ? "1" : "0";
            pasos.push_back({"DER A", "0106h", "0106", fin, a, "00h", fzFin});
            if (vuelta < 2) {
                pasos.push_back({"JZ [010Ch]", "0109h", "0109", fin, a, "00h", "0"});
                pasos.push_back({"JMP [0102h]", "0102h", "0102h", fin, a, "00h", "0"});
            } else {
                pasos.push_back({"JZ [010Ch]", "010Ch", "010Ch", fin, a, "00h", "1"});
            }
        }
        pasos.push_back({"NOP", "010Dh", "010D", "00h", "01h", "00h", "1"});
        recorre(m, pasos);
        QCOMPARE(m.celda(0x3000), quint8(0x01));
        // Return address 0104h, low byte first; then the last pushed A.
        QCOMPARE(m.celda(0x0000), quint8(0x04));
        QCOMPARE(m.celda(0x0001), quint8(0x01));
        QCOMPARE(m.celda(0x0002), quint8(0x01));
    }

    void interrupcionYRetorno()
    {
        MaquinaPrueba m(imagen);
        m.carga(0x000A, {0xFF, 0x04});              // vector 5: 0500h
        m.carga(0x0100, {0x81, 0x54, 0x05, 0xFF}); // LFA, INT 5, NOP
        m.carga(0x0500, {0xAB, 0x4A, 0x7C});       // CLI, XRA A, IRET
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_FC, QStringLiteral("1"));
        recorre(m, {{"LFA", "0101h", "0101", "02h", "00h", "00h", "0"},
                    {"INT 5", "0500h", "0102", "02h", "00h", "03h", "0"},
                    {"CLI", "0501h", "0501", "02h", "00h", "03h", "0"},
                    {"XRA A", "0502h", "0502", "00h", "00h", "03h", "1"},
                    {"IRET", "0103h", "0503", "00h", "00h", "00h", "0"},
                    {"NOP", "0104h", "0104", "00h", "00h", "00h", "0"}});
        // IRET gave back the flags INT pushed: FC and FI.
        QCOMPARE(m.lee(L::I_FC), QStringLiteral("1"));
        QCOMPARE(m.lee(L::I_FI), QStringLiteral("1"));
    }

    void interrupcionDesbordadaEjecutaSuOperando()
    {
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x54, 0x21}); // INT 33, whose operand is ANA C
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_A, QStringLiteral("0Fh"));
        m.fija(L::I_C, QStringLiteral("3Ch"));
        recorre(m, {{"DESBORDAMIENTO INT", "0101h", "0101", "0Fh", "00h", "03h", "0"},
                    {"ANA C", "0102h", "0102", "0Ch", "00h", "03h", "0"}});
    }

    void pilaSinLimites()
    {
        // Pops below 0000h wrap to the top of memory.
        MaquinaPrueba m(imagen);
        m.carga(0xFFFF, {0x42});
        m.carga(0xFFFE, {0x99});
        m.carga(0x0100, {0x5B, 0x5C, 0x55}); // POP B, POP C, PUSH A
        m.empiezaEn(QStringLiteral("0100"));
        recorre(m, {{"POP B", "0101h", "0101", "00h", "42h", "FFh", "0"},
                    {"POP C", "0102h", "0102", "00h", "42h", "FEh", "0"},
                    {"PUSH A", "0103h", "0103", "00h", "42h", "FFh", "0"}});
        QCOMPARE(m.lee(L::I_SPH), QStringLiteral("FFh"));
        QCOMPARE(m.lee(L::I_C), QStringLiteral("99h"));
        QCOMPARE(m.celda(0xFFFE), quint8(0x00));
    }

    void edicionEntrePasosCuenta()
    {
        // No register is remembered between steps: an edit of a readout is
        // what the next instruction reads.
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x4B, 0x4B}); // INR A, INR A
        m.empiezaEn(QStringLiteral("0100"));
        QVERIFY(m.paso());
        m.fija(L::I_A, QStringLiteral("7Fh"));
        m.fija(L::PC, QStringLiteral("0100"));
        QVERIFY(m.paso());
        QCOMPARE(m.lee(L::I_A), QStringLiteral("80h"));
        QCOMPARE(m.lee(L::I_PC), QStringLiteral("0101h"));
    }

    // --- A failing memory image ---------------------------------------------

    void sinImagenElPasoSeDetiene()
    {
        MaquinaPrueba m(imagen);
        m.empiezaEn(QStringLiteral("0100"));
        m.maquina.baseDatosMemoria.cierra();
        QVERIFY(!m.paso());
        QCOMPARE(m.dialogos.registros.size(), 1);
        const auto& r = m.dialogos.registros.first();
        QCOMPARE(r.icono, IconoMensaje::Critico);
        QCOMPARE(r.titulo, QStringLiteral("ERROR"));
        QCOMPARE(r.texto, QStringLiteral("No hay ninguna imagen de memoria abierta"));
        // No trace entry and no next-instruction panel for a broken step.
        QCOMPARE(m.ganchos.llamadas, QStringList({"antes"}));
        // The shared image goes back for the next test.
        m.maquina.baseDatosMemoria.abre(m.ruta);
    }

    void valorNoHexadecimalNoLlegaALaImagen()
    {
        MaquinaPrueba m(imagen);
        m.carga(0x0100, {0x55}); // PUSH A
        m.empiezaEn(QStringLiteral("0100"));
        m.fija(L::I_A, QStringLiteral("ZZh"));
        m.carga(0x0000, {0x77});
        QVERIFY(!m.paso());
        QCOMPARE(m.dialogos.registros.size(), 1);
        QVERIFY(m.dialogos.registros.first().texto.contains(QStringLiteral("ZZ")));
        QCOMPARE(m.celda(0x0000), quint8(0x77));
        QCOMPARE(m.lee(L::I_SPL), QStringLiteral("00h")); // SP not advanced
    }

    void fallaLaEscrituraDelDisco()
    {
        // In a child process the file size limit makes the disk refuse a
        // write while a loop stores to ever new cells. The step stops with
        // the failure's message, and the image reopens whole with every
        // store that had succeeded.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        const int codigo = codigoEnHijo([&] {
            int codigo = 0;
            DialogosSimulados dialogos;
            Maquina maquina;
            maquina.baseDatosMemoria.abre(ruta);
            EstadoMaquina& estado = maquina.estado;
            Ejecutor& ejecutor = maquina.ejecutor;
            maquina.escribeMemoria(QStringLiteral("0100"), QStringLiteral("90")); // STAX
            maquina.escribeMemoria(QStringLiteral("0101"), QStringLiteral("2F")); // INR E
            maquina.escribeMemoria(QStringLiteral("0102"), QStringLiteral("74")); // JMP [0100h]
            maquina.escribeMemoria(QStringLiteral("0103"), QStringLiteral("FF"));
            maquina.escribeMemoria(QStringLiteral("0104"), QStringLiteral("00"));
            estado.fija(EstadoMaquina::PC, QStringLiteral("0100"));
            estado.fija(EstadoMaquina::I_A, QStringLiteral("5Ah"));
            estado.fija(EstadoMaquina::I_D, QStringLiteral("40h"));
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            const rlim_t antes = limite.rlim_cur;
            limite.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &limite);
            int pasos = 0;
            bool bien = true;
            while (pasos < 30000 && (bien = ejecutor.ejecutaInstruccion()))
                ++pasos;
            if (!bien)
                dialogos.muestra(Generico::avisoError(ejecutor.error())); // as the main window shows it
            limite.rlim_cur = antes;
            setrlimit(RLIMIT_FSIZE, &limite);
            // The refused store is the one at D:E; the cells before it hold 5A.
            const int refusada = 0x4000 + int(estado.texto(EstadoMaquina::I_LL).left(2).toInt(nullptr, 16));
            if (bien)
                return 2; // never refused
            if (dialogos.registros.size() != 1
                || !dialogos.registros.first().texto.contains(QStringLiteral("No se puede escribir"))
                || dialogos.registros.first().titulo != QStringLiteral("ERROR"))
                codigo = 3;
            maquina.baseDatosMemoria.cierra();
            BancoMemoria reabierta(ruta); // refuses an image that is not whole
            for (int d = 0x4000; codigo == 0 && d < refusada; ++d)
                if (reabierta.lee(quint16(d)) != 0x5A)
                    codigo = 4;
            if (codigo == 0 && reabierta.lee(quint16(refusada)) != 0x00)
                codigo = 5;
            return codigo;
        });
        QCOMPARE(codigo, 0);
        BancoMemoria reabierta(ruta);
        QCOMPARE(reabierta.lee(0x0100), quint8(0x90));
    }
};

QTEST_GUILESS_MAIN(TstEjecutorProgramas)
#include "tst_ejecutor_programas.moc"
