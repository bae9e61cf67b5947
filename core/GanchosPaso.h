#pragma once

#include <QString>

/// What runs around one machine step besides the instruction itself: the
/// execution trace and the next-instruction panel. The executor calls the
/// hooks in this order within every step:
///   antesDeCaptar()            before the opcode fetch (the trace root)
///   instruccionEjecutada(...)  after the instruction was carried out
///   despuesDelPaso()           last (the next instruction is shown)
class GanchosPaso
{
public:
    virtual ~GanchosPaso() = default;

    /// Before the opcode is fetched; the readouts still show the state
    /// before the step.
    virtual void antesDeCaptar() = 0;
    /// After the instruction: its text and class (1-21) as the executor
    /// gives them; the readouts show the state after the instruction.
    virtual void instruccionEjecutada(const QString& textoInstruccion, int claseInstruccion) = 0;
    /// The last step of an instruction.
    virtual void despuesDelPaso() = 0;
};
