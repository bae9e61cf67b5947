#pragma once

// The machine the executor's benchmarks run: a real SQLite memory image and
// a screen, with a loop program in memory. Each benchmark gives the
// machine's executor the step hooks it measures.
#include "core/BancoMemoria.h"
#include "core/Maquina.h"
#include "core/PantallaModelo.h"

#include <QElapsedTimer>

#include <cstdio>
#include <initializer_list>
#include <memory>

class MaquinaBucle
{
public:
    /// What a timed run gives back.
    struct Vuelta {
        double segundos; ///< time taken, up to the end or the failed step
        bool completa;   ///< false when a step failed (reported on stdout)
    };

    /// A machine on the blank image at `ruta`, cleared.
    explicit MaquinaBucle(const QString& ruta)
    {
        maquina.fijaPantalla(&pantalla);
        maquina.baseDatosMemoria.abre(ruta);
        maquina.baseDatosMemoria.borraTodo();
    }

    /// Places the loop and puts the PC at its start, 0100h: an outer loop
    /// over an inner one of 256 rounds, each round calling a routine with a
    /// push and a pop, arithmetic, a compare and a STAX. With `cambiaA`, A
    /// is incremented in every inner round, so the stores change memory;
    /// otherwise only the outer loop changes it.
    void cargaBucle(bool cambiaA)
    {
        carga(0x0100, {0x65, 0x00, 0x20, // MVI 2000h, SP
                       0x64, 0x10,       // MVI 10h, A
                       0x60, 0x01,       // MVI 01h, B
                       0x62, 0x30,       // MVI 30h, D
                       0x63, 0x00});     // MVI 00h, E
        carga(0x010B, {0x61, 0x00});     // outer: MVI 00h, C
        carga(0x010D, {0x7A, 0x1F, 0x02, // inner: CALL [0220h]
                       0x2D,             // INR C
                       0x72, 0x17, 0x01, // JZ [0118h]
                       cambiaA ? 0x4B : 0xFF, // INR A, or NOP
                       0x74, 0x0C, 0x01}); // JMP [010Dh]
        carga(0x0118, {0x4B,             // INR A
                       0x2F,             // INR E
                       0x74, 0x0A, 0x01}); // JMP [010Bh]
        carga(0x0220, {0x55,             // PUSH A
                       0x30,             // ADD B
                       0x35, 0x05,       // ADI 05h
                       0x1C,             // CMP B
                       0x90,             // STAX
                       0x5A,             // POP A
                       0x7B});           // RET
        estado.reinicia(QStringLiteral("0100"));
    }

    /// Runs `instrucciones` steps of `ejecutor`, timed; stops at a failed
    /// step and reports it.
    Vuelta ejecuta(Ejecutor& ejecutor, int instrucciones)
    {
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < instrucciones; ++i)
            if (!ejecutor.ejecutaInstruccion()) {
                std::printf("step %d failed: %s\n", i, qPrintable(ejecutor.error()));
                return {reloj.nsecsElapsed() / 1e9, false};
            }
        return {reloj.nsecsElapsed() / 1e9, true};
    }

    PantallaModelo pantalla;
    Maquina maquina;
    EstadoMaquina& estado = maquina.estado;

private:
    void carga(quint16 desde, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            maquina.escribeMemoria(desde++, quint8(b));
    }
};
