// RESET, Step and Run: the run loop's stop test, its event processing and
// its delay, driven by a stand-in instruction and a stand-in clock.
#include "core/ErrorMemoria.h"
#include "core/EstadoMaquina.h"
#include "tests/core/ImagenEnBlanco.h"
#include "panel/logica/MandosMaquina.h"
#include "core/ModeloTraza.h"
#include "core/PantallaModelo.h"
#include "panel/logica/TablaProgramas.h"
#include "core/TrazaEjecucion.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// A machine whose every instruction is one byte long: each step records
/// the address it ran and moves PC on by one.
struct Banco : ImagenEnBlanco {
    // Aliases the machine's register state so each test can set and read PC, FIN and the shown
    // registers directly.
    EstadoMaquina& estado = maquina.estado;
    // The program table reads the same state; once a program is registered and selected, RESET
    // starts PC at that program's address instead of 0000.
    TablaProgramas tabla{estado};
    TrazaEjecucion traza{maquina};
    PantallaModelo pantalla;
    // The controls get a pointer to the trace record, which is how RESET closes an open trace node
    // while keeping its counter.
    MandosMaquina mandos{maquina, tabla, &traza.traza()};
    QList<QString> ejecutadas;
    // Milliseconds as the controls see them through fijaReloj; only event-processing passes move
    // it forward, so every timing below is exact.
    qint64 reloj = 0;
    int pasadas = 0;            // event-processing passes
    QList<int> esperas;         // what each pass was allowed to wait
    std::function<void()> alProcesar; // what "the user" does during a pass

    Banco()
    {
        // A display is attached so RESET can write its two banner rows and a run can redraw the
        // screen from memory when it starts.
        maquina.fijaPantalla(&pantalla);
        // Failures are shown as the main window shows them.
        QObject::connect(&mandos, &MandosMaquina::fallo, &mandos,
                         [this](const QString& mensaje) { dialogos.muestra(Generico::avisoError(mensaje)); });
        // Each step takes the first four characters of I_PC, dropping the trailing "h", records
        // that address and moves PC to the next one; returning true marks a completed step.
        mandos.fijaPaso([this] {
            const QString pc = estado.get_I_PC().left(4);
            ejecutadas << pc;
            estado.set_PC(Generico::direccionSiguiente(pc));
            return true;
        });
        // The clock only changes inside event passes, so a delay can only end after enough passes
        // have run.
        mandos.fijaReloj([this] { return reloj; });
        // Each pass adds one millisecond, so a delay loop that waits on the clock always ends: a
        // 10 ms delay takes 11 passes.
        mandos.fijaProcesaEventos([this](int espera) {
            ++pasadas;
            esperas << espera;
            reloj += 1; // every pass takes a millisecond
            if (alProcesar)
                alProcesar();
        });
    }

    // The two dialogs, asked and answered as the main window does.
    void dialogoFin() { dialogos.muestra(mandos.respondeFin(dialogos.pregunta(mandos.preguntaFin()))); }
    // The question is recorded first, and any error message from the answer second, which is why
    // the dialog tests read registros[0] and registros[1].
    void dialogoRetardo() { dialogos.muestra(mandos.respondeRetardo(dialogos.pregunta(mandos.preguntaRetardo()))); }
};

} // namespace

// Each slot builds its own Banco, so no state carries over between tests or data rows.
class TstMandosMaquina : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no program selected, RESET zeroes the registers, puts PC at 0000 and FIN at FFFF, sets
    // ALU to "?" and FI to 1, and writes the banner.
    void resetSinPrograma()
    {
        Banco m;
        m.estado.set_I_A("12h");
        m.estado.set_I_FZ("1");
        m.estado.set_I_ALU("+");
        m.estado.set_FIN("0005");
        m.estado.set_PC("4444");
        m.traza.traza().nodoTrazaAbierto = true;
        m.traza.traza().contadorTraza = 3;
        // FFE2 is cleared by RESET and FFE1 is left alone, which the two memory checks below tell
        // apart.
        m.maquina.escribeMemoria("FFE2", "41");
        m.maquina.escribeMemoria("FFE1", "42");
        m.mandos.RESET();
        // Every register readout is paired with its text after RESET; eight-bit readouts show two
        // digits and "h", sixteen-bit ones four digits and "h".
        const QList<QPair<EstadoMaquina::Lectura, QString>> esperado = {
            {EstadoMaquina::PC, "0000"},         {EstadoMaquina::I_PC, "0000h"}, {EstadoMaquina::FIN, "FFFF"},
            {EstadoMaquina::I_A, "00h"},         {EstadoMaquina::I_B, "00h"},    {EstadoMaquina::I_C, "00h"},
            {EstadoMaquina::I_D, "00h"},         {EstadoMaquina::I_E, "00h"},    {EstadoMaquina::I_SPH, "00h"},
            {EstadoMaquina::I_SPL, "00h"},       {EstadoMaquina::I_RI, "00h"},   {EstadoMaquina::I_LH, "00h"},
            {EstadoMaquina::I_LL, "00h"},        {EstadoMaquina::I_MEM, "00h"},  {EstadoMaquina::I_BUS_DATOS, "00h"},
            {EstadoMaquina::I_BUS_DIRECCIONES, "0000h"}, {EstadoMaquina::I_ALU, "?"}, {EstadoMaquina::I_FZ, "0"},
            {EstadoMaquina::I_FC, "0"},          {EstadoMaquina::I_FO, "0"},     {EstadoMaquina::I_FI, "1"},
        };
        for (const auto& [lectura, texto] : esperado)
            QCOMPARE(m.estado.texto(lectura), texto);
        QVERIFY(!m.traza.traza().nodoTrazaAbierto);
        QCOMPARE(m.traza.traza().contadorTraza, 3); // the counters survive
        QCOMPARE(m.maquina.leeMemoria("FFE2"), QString("00"));
        QCOMPARE(m.maquina.leeMemoria("FFE1"), QString("42"));
        QCOMPARE(m.pantalla.fila(1), QString("    Vescora    "));
        QCOMPARE(m.pantalla.fila(2), QString("  Version 1.4  "));
    }

    // The table's selected program at 0x0100 takes precedence over the PC of 0200 set before
    // RESET.
    void resetConPrograma()
    {
        Banco m;
        m.tabla.registra("P", 0x0100, 4, 0, 0);
        m.tabla.seleccionaTrasCarga("P");
        m.estado.set_PC("0200");
        m.mandos.RESET();
        QCOMPARE(m.estado.get_PC(), QString("0100"));
        QCOMPARE(m.estado.get_I_PC(), QString("0100h"));
    }

    // A single step runs the instruction at 0000 and never enters event processing, unlike a run.
    void pasoAPaso()
    {
        Banco m;
        m.mandos.pasoAPaso();
        QCOMPARE(m.ejecutadas, QList<QString>({"0000"}));
        QCOMPARE(m.pasadas, 0); // a step processes no events
        QCOMPARE(m.estado.get_I_PC(), QString("0001h"));
    }

    // A run stops when PC reaches FIN after a step. 0000 to 0005 runs 0000 to 0004, which is five
    // steps. 00FA against "00ff" also runs five steps, so FIN is compared without regard to case.
    // Starting at 0005 with FIN 0006 runs once. FFFE, FFFF and 0000 run before stopping at 0001.
    void pruebaDeParada_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("ejecutadas");
        QTest::addColumn<QString>("pcFinal");
        QTest::addRow("stops before the stop address") << "0000" << "0005" << 5 << "0005h";
        QTest::addRow("lower-case stop address") << "00FA" << "00ff" << 5 << "00FFh";
        QTest::addRow("already at the stop address runs one first") << "0005" << "0006" << 1 << "0006h";
        QTest::addRow("wraps past FFFF") << "FFFE" << "0001" << 3 << "0001h";
    }
    void pruebaDeParada()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        QFETCH(int, ejecutadas);
        QFETCH(QString, pcFinal);
        Banco m;
        m.estado.set_PC(inicio);
        m.estado.set_FIN(fin);
        // Each run must emit exactly one start signal and one end signal, whichever row stops it.
        QSignalSpy iniciada(&m.mandos, &MandosMaquina::ejecucionIniciada);
        QSignalSpy terminada(&m.mandos, &MandosMaquina::ejecucionTerminada);
        m.mandos.ejecutar();
        QCOMPARE(m.ejecutadas.size(), ejecutadas);
        QCOMPARE(m.estado.get_I_PC(), pcFinal);
        // The address the run stops at is never itself run.
        QVERIFY(!m.ejecutadas.contains(pcFinal.left(4)));
        QCOMPARE(iniciada.size(), 1);
        QCOMPARE(terminada.size(), 1);
        QVERIFY(!m.mandos.enEjecucion());
        QVERIFY(!m.mandos.detenerPedido());
    }

    void yaEnLaDireccionFinal()
    {
        // PC equals FIN before the run: one instruction runs, then the test
        // looks at the new PC and the run goes on to the next stop.
        Banco m;
        m.estado.set_PC("0005");
        m.estado.set_FIN("0005");
        // With no delay each instruction costs two passes, so stopping on the 40th pass leaves at
        // least 20 instructions run.
        int vueltas = 0;
        m.alProcesar = [&] {
            if (++vueltas == 40)
                m.mandos.pideDetener();
        };
        m.mandos.ejecutar();
        QCOMPARE(m.ejecutadas.first(), QString("0005"));
        QVERIFY(m.ejecutadas.size() >= 20);
    }

    // Memory byte FFE2 is set after the display row holds other text; the first cell showing "A"
    // proves ejecutar redraws from memory before running. FIN 0001 limits the run to one step.
    void pantallaRedibujadaAlEmpezar()
    {
        Banco m;
        m.maquina.escribeMemoria("FFE2", "41");
        m.pantalla.SetTexto(1, "xxx");
        m.estado.set_FIN("0001");
        m.mandos.ejecutar();
        QCOMPARE(m.pantalla.celda(1, 1), QString("A"));
    }

    void retardoCero()
    {
        // Delay 0: two passes of event processing per instruction.
        Banco m;
        m.estado.set_FIN("0003");
        m.mandos.ejecutar();
        QCOMPARE(m.ejecutadas.size(), 3);
        // Three instructions at two passes each make six passes, and none of them is allowed to
        // wait.
        QCOMPARE(m.pasadas, 6);
        QVERIFY(std::all_of(m.esperas.begin(), m.esperas.end(), [](int e) { return e == 0; }));
    }

    // A delay of 10 takes 11 one-millisecond passes, with 11 ms elapsed. A delay of zero or below
    // takes a single pass, with 1 ms elapsed.
    void retardo_data()
    {
        QTest::addColumn<int>("retardo");
        QTest::addColumn<int>("pasadas");
        QTest::addColumn<qint64>("transcurrido");
        QTest::addRow("zero") << 0 << 1 << qint64(1);
        QTest::addRow("negative means no wait") << -50 << 1 << qint64(1);
        QTest::addRow("ten ms") << 10 << 11 << qint64(11);
    }
    void retardo()
    {
        QFETCH(int, retardo);
        QFETCH(int, pasadas);
        QFETCH(qint64, transcurrido);
        Banco m;
        m.mandos.retardoInstrucciones = retardo;
        // The clock starts at 1000, so the elapsed time is measured from the moment retardar
        // starts and not from zero.
        m.reloj = 1000;
        m.mandos.retardar();
        QCOMPARE(m.pasadas, pasadas);
        QCOMPARE(m.reloj - 1000, transcurrido);
        QVERIFY(m.reloj - 1000 >= qMax(retardo, 0));
        // The first pass may wait for the whole delay at once.
        if (retardo > 0)
            QCOMPARE(m.esperas.first(), retardo); // allowed to sleep until the delay ends
    }

    void detenerDuranteElRetardo()
    {
        // Stop pressed in the middle of a delay: the delay still runs to its
        // end, then the run ends without a further instruction.
        Banco m;
        // After the first instruction the 100 ms delay starts at clock 0. The stop request arrives
        // at clock 50, yet the clock must still reach 100 before the run ends.
        m.mandos.retardoInstrucciones = 100;
        m.alProcesar = [&] {
            if (m.reloj == 50)
                m.mandos.pideDetener();
        };
        m.mandos.ejecutar();
        QCOMPARE(m.ejecutadas.size(), 1);
        QVERIFY(m.reloj >= 100);
    }

    void resetDuranteLaEjecucion()
    {
        // RESET between two instructions: the run goes on from the new PC.
        Banco m;
        // Selecting P gives RESET a start address of 0100.
        m.tabla.registra("P", 0x0100, 4, 0, 0);
        m.tabla.seleccionaTrasCarga("P");
        m.estado.set_PC("0000");
        int vueltas = 0;
        m.alProcesar = [&] {
            ++vueltas;
            if (vueltas == 3)
                m.mandos.RESET(); // also sets FIN to FFFF
            if (vueltas == 9)
                m.mandos.pideDetener();
        };
        m.mandos.ejecutar();
        // With no delay, pass 3 falls right after 0001 runs, so RESET moves PC from 0002 to 0100.
        // Pass 9 comes after 0102 has run, so the run ends there.
        QCOMPARE(m.ejecutadas, QList<QString>({"0000", "0001", "0100", "0101", "0102"}));
    }

    // A memory error thrown by the third step ends the run at once. Banco's connection shows the
    // message through the dialogs, titled "ERROR".
    void falloDeMemoriaDetiene()
    {
        Banco m;
        int n = 0;
        // This step replaces Banco's, so ejecutadas stays empty and n counts the steps instead.
        m.mandos.fijaPaso([&] {
            if (++n == 3)
                throw ErrorMemoria("fallo de prueba");
            return true;
        });
        m.mandos.ejecutar();
        QCOMPARE(n, 3);
        QCOMPARE(m.dialogos.registros.size(), 1);
        QCOMPARE(m.dialogos.registros[0].texto, QString("fallo de prueba"));
        QCOMPARE(m.dialogos.registros[0].titulo, QString("ERROR"));
        QVERIFY(!m.mandos.enEjecucion());
    }

    // A step that returns false ends the run, and the controls show nothing themselves.
    void pasoIncompletoDetiene()
    {
        // The executor reports a failed step (it has shown the message).
        Banco m;
        int n = 0;
        // The first call returns true because 1 is less than 2; the second returns false, so
        // exactly two steps run.
        m.mandos.fijaPaso([&] { return ++n < 2; });
        m.mandos.ejecutar();
        QCOMPARE(n, 2);
        QVERIFY(m.dialogos.registros.isEmpty());
    }

    // Closing cuts a 1000 ms delay short at clock 20. A later ejecutar then runs nothing.
    void cierreDuranteLaEjecucion()
    {
        Banco m;
        m.mandos.retardoInstrucciones = 1000;
        m.alProcesar = [&] {
            if (m.reloj == 20)
                m.mandos.abandona();
        };
        m.mandos.ejecutar();
        QCOMPARE(m.ejecutadas.size(), 1);
        QVERIFY(m.reloj < 1000); // the delay is not waited out
        m.mandos.ejecutar();     // nothing runs once the program is closing
        QCOMPARE(m.ejecutadas.size(), 1);
    }

    // The answer is read as a number: 2.5 rounds to 2 and 1e3 gives 1000. Text that is not a
    // number, or a value past 32 bits, keeps the previous 7 and adds an error message. An empty
    // answer or a cancel keeps 7 without a message.
    void dialogoRetardo_data()
    {
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<int>("retardo");
        QTest::addColumn<bool>("mensaje");
        QTest::addRow("whole number") << std::optional<QString>("250") << 250 << false;
        QTest::addRow("negative") << std::optional<QString>("-5") << -5 << false;
        QTest::addRow("decimals round half to even") << std::optional<QString>("2.5") << 2 << false;
        QTest::addRow("exponent") << std::optional<QString>("1e3") << 1000 << false;
        QTest::addRow("blanks around") << std::optional<QString>(" 40 ") << 40 << false;
        QTest::addRow("not a number") << std::optional<QString>("abc") << 7 << true;
        QTest::addRow("past 32 bits") << std::optional<QString>("3000000000") << 7 << true;
        QTest::addRow("empty") << std::optional<QString>("") << 7 << false;
        QTest::addRow("cancel") << std::optional<QString>() << 7 << false;
    }
    void dialogoRetardo()
    {
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(int, retardo);
        QFETCH(bool, mensaje);
        Banco m;
        // The current delay appears as the dialog's default answer, so setting it to 7 makes both
        // the default and the kept value visible.
        m.mandos.retardoInstrucciones = 7;
        m.dialogos.respondeEntrada(respuesta);
        m.dialogoRetardo();
        QCOMPARE(m.mandos.retardoInstrucciones, retardo);
        const auto& pregunta = m.dialogos.registros[0];
        QCOMPARE(pregunta.titulo, QString("Retardo de ejecución"));
        QCOMPARE(pregunta.texto, QString("Indique en milisegundos la cantidad de retardo\r\nque desea entre instrucciones"));
        QCOMPARE(pregunta.porDefecto, QString("7"));
        QCOMPARE(m.dialogos.registros.size(), mensaje ? 2 : 1);
        if (mensaje) {
            QCOMPARE(m.dialogos.registros[1].titulo, QString("Retardo invalido"));
            QCOMPARE(m.dialogos.registros[1].icono, IconoMensaje::Critico);
            QCOMPARE(m.dialogos.registros[1].texto, QString("El retardo introducido (%1) es inválido").arg(*respuesta));
        }
    }

    // One to four hex digits are upper-cased and padded to four, so "a" becomes 000A. A non-hex
    // answer or five digits keeps 1234 and adds a message with no icon. An empty answer or a
    // cancel keeps 1234 silently.
    void dialogoFin_data()
    {
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("mensaje");
        QTest::addRow("one digit") << std::optional<QString>("a") << "000A" << false;
        QTest::addRow("four digits") << std::optional<QString>("8000") << "8000" << false;
        QTest::addRow("lower case") << std::optional<QString>("00ff") << "00FF" << false;
        QTest::addRow("not hex") << std::optional<QString>("12g4") << "1234" << true;
        QTest::addRow("five digits") << std::optional<QString>("12345") << "1234" << true;
        QTest::addRow("empty") << std::optional<QString>("") << "1234" << false;
        QTest::addRow("cancel") << std::optional<QString>() << "1234" << false;
    }
    void dialogoFin()
    {
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(QString, fin);
        QFETCH(bool, mensaje);
        Banco m;
        // A known FIN of 1234 shows up both as the dialog's default and as the value kept after a
        // rejected answer.
        m.estado.set_FIN("1234");
        m.dialogos.respondeEntrada(respuesta);
        m.dialogoFin();
        QCOMPARE(m.estado.get_FIN(), fin);
        const auto& pregunta = m.dialogos.registros[0];
        QCOMPARE(pregunta.titulo, QString("Cambiar posición final de ejecución"));
        QCOMPARE(pregunta.texto, QString("Escriba la posición final hasta la que \r\ndesea ejecutar código."));
        QCOMPARE(pregunta.porDefecto, QString("1234"));
        QCOMPARE(m.dialogos.registros.size(), mensaje ? 2 : 1);
        if (mensaje) {
            QCOMPARE(m.dialogos.registros[1].texto, QString("Error en la imputación de la posición final"));
            QCOMPARE(m.dialogos.registros[1].icono, IconoMensaje::Ninguno);
            QCOMPARE(m.dialogos.registros[1].titulo, QString("Vescora"));
        }
    }
};

// No widgets are needed, because every dialog goes through the recorded dialogos and never through
// a real window.
QTEST_GUILESS_MAIN(TstMandosMaquina)
#include "tst_mandos_maquina.moc"
